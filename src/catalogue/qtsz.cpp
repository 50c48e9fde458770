/*
 * Runs a settings dialog of three tabs, each saved by its own button. LoadSettings fills the
 * controls from the stored rows and then calls the enabling handlers itself, because a tick that
 * does not change emits no signal. A save button first repairs empty boxes, lets checkNumbers stop
 * at the first bad one, and only then fills a settings struct and writes it. The row count of the
 * write goes to reportSaved and a db::Error becomes a message; the dialog stays open either way.
 */
#include "catalogue/qtsz.h"
#include "core/data/datamodule.h"
#include "core/registry.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/numberbox.h"
#include "ui_qtsz.h"
#include <algorithm>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>


namespace {
const QColor GreyText(128, 128, 128);

// A label that belongs to a switched field is black while the field is
// on, grey while it is off.
void setLabelActive(QLabel* l, bool on)
{
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, on ? QColor(Qt::black) : GreyText);
    l->setPalette(pal);
}

// Runs WidthExit when its box loses focus. It watches the event itself because QLineEdit holds
// back editingFinished while a validator finds the text unacceptable.
class WidthExitFilter : public QObject {
public:
    // The box is also the QObject parent, so Qt deletes the filter together with the box. That is
    // why the constructor below can create filters without keeping them.
    explicit WidthExitFilter(QLineEdit* box) : QObject(box), box_(box) { box->installEventFilter(this); }
protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut) TqtszForm::WidthExit(box_);
        // False passes the event on, so the box still does its own focus-out work; true would
        // swallow it.
        return false;
    }
private:
    QLineEdit* box_;
};

// A stored value is shown whole, even one longer than what may be typed
// (the number boxes limit typing by their pattern, not by a length): cut,
// the next save would write back a value nobody typed.
void showStored(QLineEdit* box, const QString& value) { box->setText(value); }
} // namespace

TqtszForm::TqtszForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TqtszForm>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    // Tab "系统参数"
    for (QLineEdit* width : {ui_->Edit1, ui_->Edit2, ui_->Edit3, ui_->Edit4}) {
        ui::makeCountBox(width, 2);
        new WidthExitFilter(width);
    }
    // toggled also fires when code changes a tick, so the setChecked calls in LoadSettings run
    // these handlers too.
    for (QCheckBox* numbering : {ui_->CheckBox1, ui_->CheckBox2, ui_->CheckBox3, ui_->CheckBox4})
        connect(numbering, &QCheckBox::toggled, this, &TqtszForm::NumberingClick);
    connect(ui_->CheckBox5, &QCheckBox::toggled, this, &TqtszForm::CheckBox5Click);
    connect(ui_->CheckBox6, &QCheckBox::toggled, this, &TqtszForm::CheckBox6Click);
    connect(ui_->SpeedButton1, &QToolButton::clicked, this, &TqtszForm::SpeedButton1Click);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TqtszForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TqtszForm::CloseClick);

    // Tab "积分设置"
    for (QLineEdit* step : {ui_->Edit5, ui_->Edit7, ui_->Edit9}) ui::makeMoneyBox(step);
    for (QLineEdit* points : {ui_->Edit6, ui_->Edit8, ui_->Edit10}) ui::makeCountBox(points);
    connect(ui_->CheckBox9, &QCheckBox::toggled, this, &TqtszForm::CheckBox9Click);
    connect(ui_->CheckBox12, &QCheckBox::toggled, this, &TqtszForm::CheckBox12Click);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &TqtszForm::BitBtn3Click);
    connect(ui_->BitBtn4, &QPushButton::clicked, this, &TqtszForm::BitBtn4Click);
    connect(ui_->BitBtn5, &QPushButton::clicked, this, &TqtszForm::CloseClick);

    // Tab "提醒设置"
    for (QLineEdit* e : {ui_->Edit11, ui_->Edit12, ui_->Edit13, ui_->Edit14, ui_->Edit15}) ui::makeCountBox(e);
    connect(ui_->BitBtn6, &QPushButton::clicked, this, &TqtszForm::BitBtn6Click);
    connect(ui_->BitBtn7, &QPushButton::clicked, this, &TqtszForm::CloseClick);

    ui::installEnterAsTab(this);
}

// Defined here, where ui_qtsz.h makes Ui::TqtszForm complete; unique_ptr cannot delete an
// incomplete type.
TqtszForm::~TqtszForm() = default;

void TqtszForm::LoadSettings()
{
    using namespace settings;
    // All three reads come before the first change to a control, so if one of them throws, the
    // controls keep what they showed.
    const SystemParams sp = readSystemParams();
    const PointsRules pr = readPointsRules();
    const ReminderLeads rl = readReminderLeads();

    // Filled in this order on purpose: with both rounding switches stored
    // on, ticking the second unticks the first, so the window shows (and
    // saves) only "四舍五入".
    ui_->CheckBox1->setChecked(sp.serviceNumbering);
    ui_->CheckBox2->setChecked(sp.productNumbering);
    ui_->CheckBox3->setChecked(sp.packageNumbering);
    ui_->CheckBox4->setChecked(sp.memberNumbering);
    ui_->CheckBox5->setChecked(sp.truncateDue);
    ui_->CheckBox6->setChecked(sp.roundDue);
    ui_->CheckBox7->setChecked(sp.kitKeepsStock);
    ui_->CheckBox8->setChecked(sp.allowNegativeStock);
    showStored(ui_->Edit1, QString::number(sp.serviceWidth));
    showStored(ui_->Edit2, QString::number(sp.productWidth));
    showStored(ui_->Edit3, QString::number(sp.packageWidth));
    showStored(ui_->Edit4, QString::number(sp.memberWidth));
    // Called outright because toggled stays silent when a stored switch equals the tick already
    // shown, as on a first load with a switch off.
    NumberingClick();

    showStored(ui_->Edit5, text::formatNumber(pr.serviceStep));
    showStored(ui_->Edit7, text::formatNumber(pr.productStep));
    showStored(ui_->Edit9, text::formatNumber(pr.topUpStep));
    showStored(ui_->Edit6, QString::number(pr.servicePoints));
    showStored(ui_->Edit8, QString::number(pr.productPoints));
    showStored(ui_->Edit10, QString::number(pr.topUpPoints));
    ui_->CheckBox9->setChecked(pr.enabled);
    ui_->CheckBox10->setChecked(pr.carryRemainder);
    ui_->CheckBox11->setChecked(pr.birthdayDouble);
    ui_->CheckBox12->setChecked(pr.periodDouble);
    const QDate today = text::today();
    // The stored dates are shown only while doubling is on and the date is valid; otherwise the
    // picker shows today. Saving the points tab writes whatever the pickers show, so a period
    // stored with doubling off is replaced by today's date.
    ui_->DateTimePicker1->setDate(pr.periodDouble && pr.periodFrom.isValid() ? pr.periodFrom : today);
    ui_->DateTimePicker2->setDate(pr.periodDouble && pr.periodTo.isValid() ? pr.periodTo : today);
    // Asked at each load, so an opener registered after this dialog was created still counts. It
    // has to precede CheckBox9Click, which reads the flag to enable BitBtn3.
    pointsItemsAvailable_ = registry::hasOpener("TjfspszForm");
    CheckBox9Click();

    showStored(ui_->Edit11, QString::number(rl.birthdayDays));
    showStored(ui_->Edit12, QString::number(rl.expiryDays));
    showStored(ui_->Edit13, QString::number(rl.followUpDays));
    showStored(ui_->Edit14, QString::number(rl.nursingDays));
    showStored(ui_->Edit15, QString::number(rl.appointmentMinutes));
    ui_->CheckBox13->setChecked(rl.daily);

    ui_->PageControl1->setCurrentIndex(0);
}

void TqtszForm::NumberingClick()
{
    // Each entry ties a switch to its width box and the two labels around it. All four are
    // refreshed whichever one changed, so the handler needs no sender. A disabled width box keeps
    // its text, and BitBtn1Click still checks and saves it.
    const std::pair<QCheckBox*, std::tuple<QLineEdit*, QLabel*, QLabel*>> lines[] = {
        {ui_->CheckBox1, {ui_->Edit1, ui_->Label1, ui_->Label2}}, {ui_->CheckBox2, {ui_->Edit2, ui_->Label3, ui_->Label4}},
        {ui_->CheckBox3, {ui_->Edit3, ui_->Label5, ui_->Label6}}, {ui_->CheckBox4, {ui_->Edit4, ui_->Label7, ui_->Label8}}};
    for (const auto& [box, parts] : lines) {
        const bool on = box->isChecked();
        std::get<0>(parts)->setEnabled(on);
        setLabelActive(std::get<1>(parts), on);
        setLabelActive(std::get<2>(parts), on);
    }
}

// Unticking the other box emits its toggled with false, which its handler ignores, so the pair
// cannot call each other endlessly. Both may be off at once.
void TqtszForm::CheckBox5Click(bool on)
{
    if (on) ui_->CheckBox6->setChecked(false);
}

void TqtszForm::CheckBox6Click(bool on)
{
    if (on) ui_->CheckBox5->setChecked(false);
}

// The master switch of the points tab. It only enables or greys, so ticks and texts survive
// switching off and on again, and BitBtn4Click saves them in either state.
void TqtszForm::CheckBox9Click()
{
    const bool on = ui_->CheckBox9->isChecked();
    for (QLineEdit* e : {ui_->Edit5, ui_->Edit6, ui_->Edit7, ui_->Edit8, ui_->Edit9, ui_->Edit10}) e->setEnabled(on);
    for (QCheckBox* c : {ui_->CheckBox10, ui_->CheckBox11, ui_->CheckBox12}) c->setEnabled(on);
    ui_->BitBtn3->setEnabled(on && pointsItemsAvailable_);
    for (QLabel* l : {ui_->Label9, ui_->Label10, ui_->Label11, ui_->Label12, ui_->Label13, ui_->Label14, ui_->Label15, ui_->Label16, ui_->Label17, ui_->Label19})
        setLabelActive(l, on);
    // The date pickers depend on this switch as well as on CheckBox12, so they have to be worked
    // out again here.
    CheckBox12Click();
}

void TqtszForm::CheckBox12Click()
{
    // With CheckBox12 ticked but CheckBox9 off, the dates stay grey; ticking CheckBox9 brings them
    // back.
    const bool on = ui_->CheckBox9->isChecked() && ui_->CheckBox12->isChecked();
    ui_->DateTimePicker1->setEnabled(on);
    ui_->DateTimePicker2->setEnabled(on);
    setLabelActive(ui_->Label18, on);
}

void TqtszForm::SpeedButton1Click()
{
    ui::messageBox(QStringLiteral("套装参与计算库存，就表示套装看作一个商品，只扣减套装的库存，不扣减组合产品的库存；\n"
                                  "套装不计算库存，表示是临时组合的，将扣减组合产品的库存，不扣减套装的库存。"),
                   ui::MB_EXCLAMATION);
}

// An empty box or "2" becomes "3", while "5" stays. Text that toInt refuses is left alone, so that
// checkNumbers can name it to the user.
void TqtszForm::WidthExit(QLineEdit* box)
{
    bool ok = false;
    const qint64 v = text::toInt(box->text(), &ok);
    if (box->text().trimmed().isEmpty() || (ok && v < 3)) box->setText(QStringLiteral("3"));
}

// Stops at the first box that does not parse, so the user gets one message at a time. The integers
// flag chooses between whole numbers and decimals.
bool TqtszForm::checkNumbers(std::initializer_list<QLineEdit*> boxes, bool integers)
{
    for (QLineEdit* e : boxes) {
        bool ok = false;
        if (integers) text::toInt(e->text(), &ok);
        else text::toDouble(e->text(), &ok);
        if (!ok) {
            ui::messageBox(QStringLiteral("“%1”不是有效的数值！").arg(e->text()), ui::MB_ERROR);
            // The tab has to come forward before the focus can be seen there. setCurrentWidget
            // expects a page of the tab control, so each box must sit directly on its page and not
            // in a group box.
            ui_->PageControl1->setCurrentWidget(e->parentWidget());
            e->setFocus();
            return false;
        }
    }
    return true;
}

// rows is the count returned by the write. Zero raises no exception, so without this test a save
// that changed nothing would be reported as a success.
void TqtszForm::reportSaved(int rows)
{
    if (rows > 0) ui::messageBox(QStringLiteral("设置保存成功！"), ui::MB_EXCLAMATION);
    else ui::messageBox(QStringLiteral("设置保存失败：没有找到设置记录！"), ui::MB_ERROR);
}

void TqtszForm::BitBtn1Click()
{
    // The box being typed in may not have been left yet.
    for (QLineEdit* e : {ui_->Edit1, ui_->Edit2, ui_->Edit3, ui_->Edit4}) WidthExit(e);
    // All four widths must parse, even those whose numbering is off, because all four are written
    // below.
    if (!checkNumbers({ui_->Edit1, ui_->Edit2, ui_->Edit3, ui_->Edit4}, true)) return;
    settings::SystemParams p;
    p.serviceNumbering = ui_->CheckBox1->isChecked();
    p.serviceWidth = int(ui::boxInt(ui_->Edit1));
    p.productNumbering = ui_->CheckBox2->isChecked();
    p.productWidth = int(ui::boxInt(ui_->Edit2));
    p.packageNumbering = ui_->CheckBox3->isChecked();
    p.packageWidth = int(ui::boxInt(ui_->Edit3));
    p.memberNumbering = ui_->CheckBox4->isChecked();
    p.memberWidth = int(ui::boxInt(ui_->Edit4));
    p.truncateDue = ui_->CheckBox5->isChecked();
    p.roundDue = ui_->CheckBox6->isChecked();
    p.kitKeepsStock = ui_->CheckBox7->isChecked();
    p.allowNegativeStock = ui_->CheckBox8->isChecked();
    try {
        reportSaved(settings::writeSystemParams(p));
    } catch (const db::Error& e) {
        ui::messageBox(QStringLiteral("设置保存失败：") + e.text(), ui::MB_ERROR);
    }
}

void TqtszForm::BitBtn3Click()
{
    // The button is enabled only if this form had an opener at the last load.
    registry::open("TjfspszForm");
}

void TqtszForm::BitBtn4Click()
{
    // Empty boxes are filled before the check, so leaving one blank is not reported as a bad
    // number.
    for (QLineEdit* e : {ui_->Edit5, ui_->Edit6, ui_->Edit7, ui_->Edit8, ui_->Edit9, ui_->Edit10}) ui::setEmptyTo(e);
    // Steps may have decimals while points must be whole, hence two calls. The second runs only if
    // the first passes, so at most one message appears.
    if (!checkNumbers({ui_->Edit5, ui_->Edit7, ui_->Edit9}, false) || !checkNumbers({ui_->Edit6, ui_->Edit8, ui_->Edit10}, true)) return;
    settings::PointsRules p;
    p.enabled = ui_->CheckBox9->isChecked();
    p.serviceStep = ui::boxNumber(ui_->Edit5);
    p.servicePoints = ui::boxInt(ui_->Edit6);
    p.productStep = ui::boxNumber(ui_->Edit7);
    p.productPoints = ui::boxInt(ui_->Edit8);
    p.topUpStep = ui::boxNumber(ui_->Edit9);
    p.topUpPoints = ui::boxInt(ui_->Edit10);
    p.carryRemainder = ui_->CheckBox10->isChecked();
    p.birthdayDouble = ui_->CheckBox11->isChecked();
    p.periodDouble = ui_->CheckBox12->isChecked();
    p.periodFrom = ui_->DateTimePicker1->date();
    p.periodTo = ui_->DateTimePicker2->date();
    try {
        reportSaved(settings::writePointsRules(p));
    } catch (const db::Error& e) {
        ui::messageBox(QStringLiteral("设置保存失败：") + e.text(), ui::MB_ERROR);
    }
}

void TqtszForm::BitBtn6Click()
{
    for (QLineEdit* e : {ui_->Edit11, ui_->Edit12, ui_->Edit13, ui_->Edit14, ui_->Edit15}) ui::setEmptyTo(e);
    // Unlike the points tab, every value here is a whole number, so one call covers all five
    // boxes.
    if (!checkNumbers({ui_->Edit11, ui_->Edit12, ui_->Edit13, ui_->Edit14, ui_->Edit15}, true)) return;
    settings::ReminderLeads r;
    r.birthdayDays = ui::boxInt(ui_->Edit11);
    r.expiryDays = ui::boxInt(ui_->Edit12);
    r.followUpDays = ui::boxInt(ui_->Edit13);
    r.nursingDays = ui::boxInt(ui_->Edit14);
    r.appointmentMinutes = ui::boxInt(ui_->Edit15);
    r.daily = ui_->CheckBox13->isChecked();
    try {
        reportSaved(settings::writeReminderLeads(r));
    } catch (const db::Error& e) {
        ui::messageBox(QStringLiteral("设置保存失败：") + e.text(), ui::MB_ERROR);
    }
}

void TqtszForm::CloseClick()
{
    // Nothing is written. What was typed stays in the controls only until LoadSettings fills them
    // again.
    reject();
}
