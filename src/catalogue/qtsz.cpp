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

class WidthExitFilter : public QObject {
public:
    explicit WidthExitFilter(QLineEdit* box) : QObject(box), box_(box) { box->installEventFilter(this); }
protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut) TqtszForm::WidthExit(box_);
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

TqtszForm::TqtszForm(QWidget* parent) : QDialog(parent)
{
    Ui::TqtszForm form;
    form.setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    PageControl1 = form.PageControl1;
    CheckBox1 = form.CheckBox1;
    CheckBox2 = form.CheckBox2;
    CheckBox3 = form.CheckBox3;
    CheckBox4 = form.CheckBox4;
    CheckBox5 = form.CheckBox5;
    CheckBox6 = form.CheckBox6;
    CheckBox7 = form.CheckBox7;
    CheckBox8 = form.CheckBox8;
    CheckBox9 = form.CheckBox9;
    CheckBox10 = form.CheckBox10;
    CheckBox11 = form.CheckBox11;
    CheckBox12 = form.CheckBox12;
    CheckBox13 = form.CheckBox13;
    Edit1 = form.Edit1;
    Edit2 = form.Edit2;
    Edit3 = form.Edit3;
    Edit4 = form.Edit4;
    Edit5 = form.Edit5;
    Edit6 = form.Edit6;
    Edit7 = form.Edit7;
    Edit8 = form.Edit8;
    Edit9 = form.Edit9;
    Edit10 = form.Edit10;
    Edit11 = form.Edit11;
    Edit12 = form.Edit12;
    Edit13 = form.Edit13;
    Edit14 = form.Edit14;
    Edit15 = form.Edit15;
    Label1 = form.Label1;
    Label2 = form.Label2;
    Label3 = form.Label3;
    Label4 = form.Label4;
    Label5 = form.Label5;
    Label6 = form.Label6;
    Label7 = form.Label7;
    Label8 = form.Label8;
    Label9 = form.Label9;
    Label10 = form.Label10;
    Label11 = form.Label11;
    Label12 = form.Label12;
    Label13 = form.Label13;
    Label14 = form.Label14;
    Label15 = form.Label15;
    Label16 = form.Label16;
    Label17 = form.Label17;
    Label18 = form.Label18;
    Label19 = form.Label19;
    SpeedButton1 = form.SpeedButton1;
    DateTimePicker1 = form.DateTimePicker1;
    DateTimePicker2 = form.DateTimePicker2;
    BitBtn1 = form.BitBtn1;
    BitBtn2 = form.BitBtn2;
    BitBtn3 = form.BitBtn3;
    BitBtn4 = form.BitBtn4;
    BitBtn5 = form.BitBtn5;
    BitBtn6 = form.BitBtn6;
    BitBtn7 = form.BitBtn7;

    // Tab "系统参数"
    for (QLineEdit* width : {Edit1, Edit2, Edit3, Edit4}) {
        ui::makeCountBox(width, 2);
        new WidthExitFilter(width);
    }
    for (QCheckBox* numbering : {CheckBox1, CheckBox2, CheckBox3, CheckBox4})
        connect(numbering, &QCheckBox::toggled, this, &TqtszForm::NumberingClick);
    connect(CheckBox5, &QCheckBox::toggled, this, &TqtszForm::CheckBox5Click);
    connect(CheckBox6, &QCheckBox::toggled, this, &TqtszForm::CheckBox6Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TqtszForm::SpeedButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TqtszForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TqtszForm::CloseClick);

    // Tab "积分设置"
    for (QLineEdit* step : {Edit5, Edit7, Edit9}) ui::makeMoneyBox(step);
    for (QLineEdit* points : {Edit6, Edit8, Edit10}) ui::makeCountBox(points);
    connect(CheckBox9, &QCheckBox::toggled, this, &TqtszForm::CheckBox9Click);
    connect(CheckBox12, &QCheckBox::toggled, this, &TqtszForm::CheckBox12Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TqtszForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TqtszForm::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TqtszForm::CloseClick);

    // Tab "提醒设置"
    for (QLineEdit* e : {Edit11, Edit12, Edit13, Edit14, Edit15}) ui::makeCountBox(e);
    connect(BitBtn6, &QPushButton::clicked, this, &TqtszForm::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TqtszForm::CloseClick);

    ui::installEnterAsTab(this);
}

void TqtszForm::LoadSettings()
{
    using namespace settings;
    const SystemParams sp = readSystemParams();
    const PointsRules pr = readPointsRules();
    const ReminderLeads rl = readReminderLeads();

    // Filled in this order on purpose: with both rounding switches stored
    // on, ticking the second unticks the first, so the window shows (and
    // saves) only "四舍五入".
    CheckBox1->setChecked(sp.serviceNumbering);
    CheckBox2->setChecked(sp.productNumbering);
    CheckBox3->setChecked(sp.packageNumbering);
    CheckBox4->setChecked(sp.memberNumbering);
    CheckBox5->setChecked(sp.truncateDue);
    CheckBox6->setChecked(sp.roundDue);
    CheckBox7->setChecked(sp.kitKeepsStock);
    CheckBox8->setChecked(sp.allowNegativeStock);
    showStored(Edit1, QString::number(sp.serviceWidth));
    showStored(Edit2, QString::number(sp.productWidth));
    showStored(Edit3, QString::number(sp.packageWidth));
    showStored(Edit4, QString::number(sp.memberWidth));
    NumberingClick();

    showStored(Edit5, text::formatNumber(pr.serviceStep));
    showStored(Edit7, text::formatNumber(pr.productStep));
    showStored(Edit9, text::formatNumber(pr.topUpStep));
    showStored(Edit6, QString::number(pr.servicePoints));
    showStored(Edit8, QString::number(pr.productPoints));
    showStored(Edit10, QString::number(pr.topUpPoints));
    CheckBox9->setChecked(pr.enabled);
    CheckBox10->setChecked(pr.carryRemainder);
    CheckBox11->setChecked(pr.birthdayDouble);
    CheckBox12->setChecked(pr.periodDouble);
    const QDate today = text::today();
    DateTimePicker1->setDate(pr.periodDouble && pr.periodFrom.isValid() ? pr.periodFrom : today);
    DateTimePicker2->setDate(pr.periodDouble && pr.periodTo.isValid() ? pr.periodTo : today);
    pointsItemsAvailable_ = registry::hasOpener("TjfspszForm");
    CheckBox9Click();

    showStored(Edit11, QString::number(rl.birthdayDays));
    showStored(Edit12, QString::number(rl.expiryDays));
    showStored(Edit13, QString::number(rl.followUpDays));
    showStored(Edit14, QString::number(rl.nursingDays));
    showStored(Edit15, QString::number(rl.appointmentMinutes));
    CheckBox13->setChecked(rl.daily);

    PageControl1->setCurrentIndex(0);
}

void TqtszForm::NumberingClick()
{
    const std::pair<QCheckBox*, std::tuple<QLineEdit*, QLabel*, QLabel*>> lines[] = {
        {CheckBox1, {Edit1, Label1, Label2}}, {CheckBox2, {Edit2, Label3, Label4}},
        {CheckBox3, {Edit3, Label5, Label6}}, {CheckBox4, {Edit4, Label7, Label8}}};
    for (const auto& [box, parts] : lines) {
        const bool on = box->isChecked();
        std::get<0>(parts)->setEnabled(on);
        setLabelActive(std::get<1>(parts), on);
        setLabelActive(std::get<2>(parts), on);
    }
}

void TqtszForm::CheckBox5Click(bool on)
{
    if (on) CheckBox6->setChecked(false);
}

void TqtszForm::CheckBox6Click(bool on)
{
    if (on) CheckBox5->setChecked(false);
}

void TqtszForm::CheckBox9Click()
{
    const bool on = CheckBox9->isChecked();
    for (QLineEdit* e : {Edit5, Edit6, Edit7, Edit8, Edit9, Edit10}) e->setEnabled(on);
    for (QCheckBox* c : {CheckBox10, CheckBox11, CheckBox12}) c->setEnabled(on);
    BitBtn3->setEnabled(on && pointsItemsAvailable_);
    for (QLabel* l : {Label9, Label10, Label11, Label12, Label13, Label14, Label15, Label16, Label17, Label19})
        setLabelActive(l, on);
    CheckBox12Click();
}

void TqtszForm::CheckBox12Click()
{
    const bool on = CheckBox9->isChecked() && CheckBox12->isChecked();
    DateTimePicker1->setEnabled(on);
    DateTimePicker2->setEnabled(on);
    setLabelActive(Label18, on);
}

void TqtszForm::SpeedButton1Click()
{
    ui::messageBox(QStringLiteral("套装参与计算库存，就表示套装看作一个商品，只扣减套装的库存，不扣减组合产品的库存；\n"
                                  "套装不计算库存，表示是临时组合的，将扣减组合产品的库存，不扣减套装的库存。"),
                   ui::MB_EXCLAMATION);
}

void TqtszForm::WidthExit(QLineEdit* box)
{
    bool ok = false;
    const qint64 v = text::toInt(box->text(), &ok);
    if (box->text().trimmed().isEmpty() || (ok && v < 3)) box->setText(QStringLiteral("3"));
}

bool TqtszForm::checkNumbers(std::initializer_list<QLineEdit*> boxes, bool integers)
{
    for (QLineEdit* e : boxes) {
        bool ok = false;
        if (integers) text::toInt(e->text(), &ok);
        else text::toDouble(e->text(), &ok);
        if (!ok) {
            ui::messageBox(QStringLiteral("“%1”不是有效的数值！").arg(e->text()), ui::MB_ERROR);
            PageControl1->setCurrentWidget(e->parentWidget());
            e->setFocus();
            return false;
        }
    }
    return true;
}

void TqtszForm::reportSaved(int rows)
{
    if (rows > 0) ui::messageBox(QStringLiteral("设置保存成功！"), ui::MB_EXCLAMATION);
    else ui::messageBox(QStringLiteral("设置保存失败：没有找到设置记录！"), ui::MB_ERROR);
}

void TqtszForm::BitBtn1Click()
{
    // The box being typed in may not have been left yet.
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4}) WidthExit(e);
    if (!checkNumbers({Edit1, Edit2, Edit3, Edit4}, true)) return;
    settings::SystemParams p;
    p.serviceNumbering = CheckBox1->isChecked();
    p.serviceWidth = int(ui::boxInt(Edit1));
    p.productNumbering = CheckBox2->isChecked();
    p.productWidth = int(ui::boxInt(Edit2));
    p.packageNumbering = CheckBox3->isChecked();
    p.packageWidth = int(ui::boxInt(Edit3));
    p.memberNumbering = CheckBox4->isChecked();
    p.memberWidth = int(ui::boxInt(Edit4));
    p.truncateDue = CheckBox5->isChecked();
    p.roundDue = CheckBox6->isChecked();
    p.kitKeepsStock = CheckBox7->isChecked();
    p.allowNegativeStock = CheckBox8->isChecked();
    try {
        reportSaved(settings::writeSystemParams(p));
    } catch (const db::Error& e) {
        ui::messageBox(QStringLiteral("设置保存失败：") + e.text(), ui::MB_ERROR);
    }
}

void TqtszForm::BitBtn3Click()
{
    registry::open("TjfspszForm");
}

void TqtszForm::BitBtn4Click()
{
    for (QLineEdit* e : {Edit5, Edit6, Edit7, Edit8, Edit9, Edit10}) ui::setEmptyTo(e);
    if (!checkNumbers({Edit5, Edit7, Edit9}, false) || !checkNumbers({Edit6, Edit8, Edit10}, true)) return;
    settings::PointsRules p;
    p.enabled = CheckBox9->isChecked();
    p.serviceStep = ui::boxNumber(Edit5);
    p.servicePoints = ui::boxInt(Edit6);
    p.productStep = ui::boxNumber(Edit7);
    p.productPoints = ui::boxInt(Edit8);
    p.topUpStep = ui::boxNumber(Edit9);
    p.topUpPoints = ui::boxInt(Edit10);
    p.carryRemainder = CheckBox10->isChecked();
    p.birthdayDouble = CheckBox11->isChecked();
    p.periodDouble = CheckBox12->isChecked();
    p.periodFrom = DateTimePicker1->date();
    p.periodTo = DateTimePicker2->date();
    try {
        reportSaved(settings::writePointsRules(p));
    } catch (const db::Error& e) {
        ui::messageBox(QStringLiteral("设置保存失败：") + e.text(), ui::MB_ERROR);
    }
}

void TqtszForm::BitBtn6Click()
{
    for (QLineEdit* e : {Edit11, Edit12, Edit13, Edit14, Edit15}) ui::setEmptyTo(e);
    if (!checkNumbers({Edit11, Edit12, Edit13, Edit14, Edit15}, true)) return;
    settings::ReminderLeads r;
    r.birthdayDays = ui::boxInt(Edit11);
    r.expiryDays = ui::boxInt(Edit12);
    r.followUpDays = ui::boxInt(Edit13);
    r.nursingDays = ui::boxInt(Edit14);
    r.appointmentMinutes = ui::boxInt(Edit15);
    r.daily = CheckBox13->isChecked();
    try {
        reportSaved(settings::writeReminderLeads(r));
    } catch (const db::Error& e) {
        ui::messageBox(QStringLiteral("设置保存失败：") + e.text(), ui::MB_ERROR);
    }
}

void TqtszForm::CloseClick()
{
    reject();
}
