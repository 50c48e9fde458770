#include "catalogue/qtsz.h"
#include "core/datamodule.h"
#include "core/registry.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include <algorithm>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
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

// Paste goes past the key filters; the validator refuses any pasted
// text with a character the key filter would have dropped.
void acceptOnly(QLineEdit* box, const char* pattern, int maxLength)
{
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(pattern)), box));
    box->setMaxLength(maxLength);
    box->setProperty("typingLimit", maxLength);
}

// A stored value is shown whole, even one longer than what may be typed:
// cut, the next save would write back a value nobody typed.
void showStored(QLineEdit* box, const QString& value)
{
    const int limit = box->property("typingLimit").toInt();
    box->setMaxLength(std::max(limit > 0 ? limit : box->maxLength(), int(value.size())));
    box->setText(value);
}

// Whole-number boxes hold at most 9 digits, so they always fit the
// integer columns and their readers. A code width stays below 100: a
// wider proposal would only build absurd codes.
QLineEdit* digitBox(QWidget* parent, const char* name, int x, int y, int maxLength = 9)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(x, y, 60, 24);
    ui::installDigitFilter(e);
    acceptOnly(e, "[0-9]*", maxLength);
    return e;
}

QLineEdit* decimalBox(QWidget* parent, const char* name, int x, int y)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(x, y, 70, 24);
    ui::installDecimalFilter(e);
    acceptOnly(e, "[0-9.]*", 15);
    return e;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, int x, int y, int w)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    l->setGeometry(x, y, w, 24);
    return l;
}

QCheckBox* box(QWidget* parent, const char* name, const QString& caption, int x, int y, int w)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    c->setGeometry(x, y, w, 24);
    return c;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int x, int y, int w = 90)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(x, y, w, 30);
    b->setAutoDefault(false);
    return b;
}

QDateEdit* dateBox(QWidget* parent, const char* name, int x, int y)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setDisplayFormat("yyyy-MM-dd");
    d->setCalendarPopup(true);
    d->setGeometry(x, y, 120, 24);
    return d;
}

void setEmptyTo(QLineEdit* e, const char* value)
{
    if (e->text().trimmed().isEmpty()) e->setText(QString::fromLatin1(value));
}
} // namespace

TqtszForm::TqtszForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("qtszForm");
    setWindowTitle(QStringLiteral("其它设置"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(520, 380);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setGeometry(8, 8, 504, 364);
    PageControl1->addTab(buildSystemTab(), QStringLiteral("系统参数"));
    PageControl1->addTab(buildPointsTab(), QStringLiteral("积分设置"));
    PageControl1->addTab(buildReminderTab(), QStringLiteral("提醒设置"));

    ui::installEnterAsTab(this);
}

QWidget* TqtszForm::buildSystemTab()
{
    auto* t = new QWidget;
    t->setObjectName("TabSheet1");

    struct Line { QCheckBox*& box; const char* boxName; const char* caption; QLineEdit*& edit; const char* editName;
                  QLabel*& before; const char* beforeName; QLabel*& after; const char* afterName; };
    const Line lines[] = {
        {CheckBox1, "CheckBox1", "服务项目自动编号", Edit1, "Edit1", Label1, "Label1", Label2, "Label2"},
        {CheckBox2, "CheckBox2", "产品自动编号", Edit2, "Edit2", Label3, "Label3", Label4, "Label4"},
        {CheckBox3, "CheckBox3", "套餐自动编号", Edit3, "Edit3", Label5, "Label5", Label6, "Label6"},
        {CheckBox4, "CheckBox4", "会员自动编号", Edit4, "Edit4", Label7, "Label7", Label8, "Label8"},
    };
    int y = 20;
    for (const Line& l : lines) {
        l.box = box(t, l.boxName, QString::fromUtf8(l.caption), 30, y, 170);
        l.before = label(t, l.beforeName, QStringLiteral("最小长度"), 210, y, 70);
        l.edit = digitBox(t, l.editName, 282, y, 2);
        l.after = label(t, l.afterName, QStringLiteral("位(至少3位)"), 350, y, 110);
        new WidthExitFilter(l.edit);
        connect(l.box, &QCheckBox::toggled, this, &TqtszForm::NumberingClick);
        y += 36;
    }

    CheckBox5 = box(t, "CheckBox5", QStringLiteral("应收金额直接取整"), 30, 176, 170);
    CheckBox6 = box(t, "CheckBox6", QStringLiteral("应收金额四舍五入取整"), 210, 176, 200);
    CheckBox7 = box(t, "CheckBox7", QStringLiteral("产品套装计算库存"), 30, 212, 150);
    SpeedButton1 = new QToolButton(t);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setText(QStringLiteral("?"));
    SpeedButton1->setToolTip(QStringLiteral("提示"));
    SpeedButton1->setGeometry(182, 212, 24, 24);
    CheckBox8 = box(t, "CheckBox8", QStringLiteral("允许产生负库存"), 30, 248, 170);

    BitBtn1 = button(t, "BitBtn1", QStringLiteral("保存"), 290, 290);
    BitBtn2 = button(t, "BitBtn2", QStringLiteral("关闭"), 390, 290);

    connect(CheckBox5, &QCheckBox::toggled, this, &TqtszForm::CheckBox5Click);
    connect(CheckBox6, &QCheckBox::toggled, this, &TqtszForm::CheckBox6Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TqtszForm::SpeedButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TqtszForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TqtszForm::CloseClick);
    return t;
}

QWidget* TqtszForm::buildPointsTab()
{
    auto* t = new QWidget;
    t->setObjectName("TabSheet2");
    CheckBox9 = box(t, "CheckBox9", QStringLiteral("启用会员积分"), 30, 16, 170);

    struct Line { QLabel*& head; const char* headName; const char* caption; QLineEdit*& step; const char* stepName;
                  QLabel*& mid; const char* midName; QLineEdit*& points; const char* pointsName;
                  QLabel*& tail; const char* tailName; };
    const Line lines[] = {
        {Label9, "Label9", "消费服务满", Edit5, "Edit5", Label10, "Label10", Edit6, "Edit6", Label11, "Label11"},
        {Label12, "Label12", "消费产品满", Edit7, "Edit7", Label13, "Label13", Edit8, "Edit8", Label14, "Label14"},
        {Label15, "Label15", "套餐充值满", Edit9, "Edit9", Label16, "Label16", Edit10, "Edit10", Label17, "Label17"},
    };
    int y = 52;
    for (const Line& l : lines) {
        l.head = label(t, l.headName, QString::fromUtf8(l.caption), 50, y, 80);
        l.step = decimalBox(t, l.stepName, 132, y);
        l.mid = label(t, l.midName, QStringLiteral("元积"), 208, y, 36);
        l.points = digitBox(t, l.pointsName, 246, y);
        l.tail = label(t, l.tailName, QStringLiteral("分"), 312, y, 24);
        ui::installEmptyBecomesZero(l.step);
        ui::installEmptyBecomesZero(l.points);
        y += 34;
    }

    CheckBox10 = box(t, "CheckBox10", QStringLiteral("积分余额累计到下次"), 50, 158, 200);
    CheckBox11 = box(t, "CheckBox11", QStringLiteral("会员生日当天双倍积分"), 50, 188, 200);
    CheckBox12 = box(t, "CheckBox12", QStringLiteral("指定日期双倍积分"), 50, 218, 150);
    DateTimePicker1 = dateBox(t, "DateTimePicker1", 204, 218);
    Label18 = label(t, "Label18", QStringLiteral("至"), 330, 218, 20);
    Label18->setAlignment(Qt::AlignCenter);
    DateTimePicker2 = dateBox(t, "DateTimePicker2", 352, 218);
    Label19 = label(t, "Label19", QStringLiteral("指定服务或产品按数量积分"), 50, 252, 190);
    BitBtn3 = button(t, "BitBtn3", QStringLiteral("设置"), 244, 249, 70);
    BitBtn3->setFixedHeight(28);

    BitBtn4 = button(t, "BitBtn4", QStringLiteral("保存"), 290, 290);
    BitBtn5 = button(t, "BitBtn5", QStringLiteral("关闭"), 390, 290);

    connect(CheckBox9, &QCheckBox::toggled, this, &TqtszForm::CheckBox9Click);
    connect(CheckBox12, &QCheckBox::toggled, this, &TqtszForm::CheckBox12Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TqtszForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TqtszForm::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TqtszForm::CloseClick);
    return t;
}

QWidget* TqtszForm::buildReminderTab()
{
    auto* t = new QWidget;
    t->setObjectName("TabSheet3");
    struct Line { const char* headName; const char* caption; QLineEdit*& edit; const char* editName;
                  const char* tailName; const char* tail; };
    const Line lines[] = {
        {"Label20", "会员生日提前", Edit11, "Edit11", "Label21", "天提醒"},
        {"Label22", "会员到期提前", Edit12, "Edit12", "Label23", "天提醒"},
        {"Label24", "会员回访提前", Edit13, "Edit13", "Label25", "天提醒"},
        {"Label26", "会员护理提前", Edit14, "Edit14", "Label27", "天提醒"},
        {"Label28", "会员预约提前", Edit15, "Edit15", "Label29", "分钟提醒"},
    };
    int y = 20;
    for (const Line& l : lines) {
        label(t, l.headName, QString::fromUtf8(l.caption), 50, y, 96);
        l.edit = digitBox(t, l.editName, 150, y);
        label(t, l.tailName, QString::fromUtf8(l.tail), 216, y, 80);
        ui::installEmptyBecomesZero(l.edit);
        y += 36;
    }
    CheckBox13 = box(t, "CheckBox13", QStringLiteral("软件启动显示每日提醒窗口"), 50, 206, 240);

    BitBtn6 = button(t, "BitBtn6", QStringLiteral("保存"), 290, 290);
    BitBtn7 = button(t, "BitBtn7", QStringLiteral("关闭"), 390, 290);
    connect(BitBtn6, &QPushButton::clicked, this, &TqtszForm::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TqtszForm::CloseClick);
    return t;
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
    for (QLineEdit* e : {Edit5, Edit6, Edit7, Edit8, Edit9, Edit10}) setEmptyTo(e, "0");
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
    for (QLineEdit* e : {Edit11, Edit12, Edit13, Edit14, Edit15}) setEmptyTo(e, "0");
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
