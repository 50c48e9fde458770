#include "checkout/tjygtc.h"
#include "ui_tjygtc.h"
#include "checkout/basket.h"
#include "core/data/commission.h"
#include "core/data/datamodule.h"
#include "core/registry.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"

namespace {
TdorvexDMForm& dm() { return *dorvexDMForm; }
const QString NoType = QStringLiteral("XXXYYYZZZ");
}

TtjygtcForm::TtjygtcForm(QWidget* parent) : QDialog(parent), ui(new Ui::TtjygtcForm)
{
    ui->setupUi(this);
    CommissionMode = commission::NoCommission;
    ui->DBGrid1->setDataSet(&dm().ADODS_tmpxstc3);
    ui->DBGrid2->setDataSet(&dm().ADODS_xzjs);
    ui->DBGrid2->setRowSelect(true);
    ui->Panel1->hide();
    ui::installDecimalFilter(ui->Edit2);
    ui::installDecimalFilter(ui->CurrencyEdit1);
    ui::installEnterAsTab(this);
    connect(ui->Edit1, &QLineEdit::textEdited, this, &TtjygtcForm::Edit1Change);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TtjygtcForm::SpeedButton1Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TtjygtcForm::BitBtn3Click);
    connect(ui->DBGrid2, &ui::DataGrid::cellDoubleClicked, this, [this] { BitBtn3Click(); });
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TtjygtcForm::BitBtn4Click);
    for (QRadioButton* r : {ui->RadioButton1, ui->RadioButton2, ui->RadioButton3})
        connect(r, &QRadioButton::clicked, this, &TtjygtcForm::OrderKindClick);
    connect(ui->Edit2, &QLineEdit::editingFinished, this, &TtjygtcForm::Edit2Exit);
    connect(ui->CurrencyEdit1, &QLineEdit::textChanged, this, &TtjygtcForm::CurrencyEdit1Change);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TtjygtcForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TtjygtcForm::reject);
}

TtjygtcForm::~TtjygtcForm() = default;

void TtjygtcForm::rebuildRules()
{
    auto& rules = dm().ADODS_tmpxstc3;
    rules.close();
    db::Connection& c = dm().mainADOC;
    db::Transaction t(c);
    c.exec("delete from [临时销售提成3]");
    db::DataSet types(&c, "select [类型名称] from [员工类型] order by [编号]");
    types.open();
    int n = 0;
    for (types.first(); !types.eof(); types.next(), ++n) {
        const auto rule = commission::readRule(ItemKind, ItemNo, types.asString("类型名称"));
        const commission::Rule r = rule.value_or(commission::Rule{});
        c.exec("insert into [临时销售提成3] values(:n,:lx,:fs,:dj,:a,:b,:c,:d,:e,:f)",
               {{"n", n}, {"lx", types.asString("类型名称")}, {"fs", r.method}, {"dj", UnitPrice},
                {"a", r.percent[0]}, {"b", r.amount[0]}, {"c", r.percent[1]}, {"d", r.amount[1]},
                {"e", r.percent[2]}, {"f", r.amount[2]}});
    }
    t.commit();
    rules.open();
    ui::LayoutGridColumns(ui->DBGrid1, {ui::Hidden, 65, 86, 66, 95, 86, 95, 86, 95, 86});
}

void TtjygtcForm::PrepareAdd(const QString& itemKind, const QString& itemNo, double unitPrice)
{
    ItemKind = itemKind;
    ItemNo = itemNo;
    UnitPrice = unitPrice;
    rebuildRules();
    for (QLabel* l : {ui->Label5, ui->Label6, ui->Label7, ui->Label8}) l->clear();
    ui->Edit1->clear();
    ui->Edit1->show();
    ui->SpeedButton1->show();
    ui->Label5->hide();
    ui->Edit2->setText("0.00");
    ui->CurrencyEdit1->setText("0");
    ui->Edit2->setEnabled(true);
    ui->CurrencyEdit1->setEnabled(true);
    ui->RadioButton1->setChecked(true);
    ui->Panel1->hide();
    EmployeeNo.clear();
    CommissionMode = commission::NoCommission;
    RotationRate = RotationAmount = RequestRate = RequestAmount = OtherRate = OtherAmount = 0;
    AddMode = true;
}

void TtjygtcForm::PrepareModify(const QString& itemKind, const QString& itemNo, double unitPrice)
{
    ItemKind = itemKind;
    ItemNo = itemNo;
    UnitPrice = unitPrice;
    rebuildRules();
    auto& list = dm().ADODS_tmpygtc1;
    readRule(list.asString("员工类型"));
    ui->Label5->setText(list.asString("员工编号"));
    ui->Label6->setText(list.asString("员工姓名"));
    ui->Label7->setText(list.asString("员工类型"));
    ui->Label8->setText(list.asString("提成方式"));
    ui->Edit1->hide();
    ui->SpeedButton1->hide();
    ui->Label5->show();
    const QString kind = list.asString("点单方式");
    (kind == QStringLiteral("轮单") ? ui->RadioButton1 : kind == QStringLiteral("点单") ? ui->RadioButton2
                                                                                       : ui->RadioButton3)
        ->setChecked(true);
    updatingAmount_ = true;
    ui->Edit2->setText(text::formatMoney(list.asFloat("提成比例(%)")));
    ui->CurrencyEdit1->setText(text::formatNumber(list.asFloat("提成金额")));
    updatingAmount_ = false;
    const QString mode = list.asString("提成方式");
    ui->Edit2->setEnabled(mode == commission::ByPercent);
    ui->CurrencyEdit1->setEnabled(mode == commission::ByAmount);
    ui->Panel1->hide();
    EmployeeNo = list.asString("员工编号");
    AddMode = false;
}

void TtjygtcForm::readRule(const QString& employeeType)
{
    CommissionMode = commission::NoCommission;
    RotationRate = RotationAmount = RequestRate = RequestAmount = OtherRate = OtherAmount = 0;
    const auto rule = commission::readRule(ItemKind, ItemNo, employeeType.isEmpty() ? NoType : employeeType);
    if (!rule) return;
    CommissionMode = rule->method;
    RotationRate = rule->percent[0];
    RotationAmount = rule->amount[0];
    RequestRate = rule->percent[1];
    RequestAmount = rule->amount[1];
    OtherRate = rule->percent[2];
    OtherAmount = rule->amount[2];
}

QString TtjygtcForm::orderKind() const
{
    if (ui->RadioButton2->isChecked()) return QStringLiteral("点单");
    if (ui->RadioButton3->isChecked()) return QStringLiteral("其它");
    return QStringLiteral("轮单");
}

void TtjygtcForm::setAmount(double amount)
{
    ui->CurrencyEdit1->setText(text::formatNumber(amount));   // rewrites the rate
}

void TtjygtcForm::applyOrderKind()
{
    const int i = commission::orderKindIndex(orderKind());
    const double rate[3] = {RotationRate, RequestRate, OtherRate};
    const double amount[3] = {RotationAmount, RequestAmount, OtherAmount};
    if (CommissionMode == commission::ByPercent) {
        ui->Edit2->setEnabled(true);
        setAmount(commission::amountForPercent(rate[i], UnitPrice));
    } else if (CommissionMode == commission::ByAmount) {
        ui->CurrencyEdit1->setEnabled(true);
        setAmount(amount[i]);
    }
}

void TtjygtcForm::Edit1Change()
{
    auto& e = dm().ADODS_xzjs;
    if (!e.isOpen()) e.open();
    ui::ApplyTextFilter(e, {QStringLiteral("技师编号"), QStringLiteral("技师姓名")}, ui->Edit1);
    ui::LayoutGridColumns(ui->DBGrid2, {91, 91, 91});
    ui->Panel1->show();
}

void TtjygtcForm::SpeedButton1Click()
{
    auto& e = dm().ADODS_xzjs;
    e.close();
    e.setFiltered(false);
    e.open();
    ui::LayoutGridColumns(ui->DBGrid2, {91, 91, 91});
    ui->Panel1->show();
}

void TtjygtcForm::BitBtn3Click()
{
    auto& e = dm().ADODS_xzjs;
    if (!ui::hasRows(e)) return;
    EmployeeNo = e.asString("技师编号");
    ui->Edit1->blockSignals(true);
    ui->Edit1->setText(EmployeeNo);
    ui->Edit1->blockSignals(false);
    ui->Label6->setText(e.asString("技师姓名"));
    ui->Label7->setText(e.asString("技师类型"));
    updatingAmount_ = true;
    ui->Edit2->setText("0.00");
    ui->CurrencyEdit1->setText("0");
    updatingAmount_ = false;
    ui->Edit2->setEnabled(false);
    ui->CurrencyEdit1->setEnabled(false);
    readRule(e.asString("技师类型"));
    ui->Label8->setText(CommissionMode);
    applyOrderKind();
    BitBtn4Click();
}

void TtjygtcForm::BitBtn4Click()
{
    auto& e = dm().ADODS_xzjs;
    e.setFiltered(false);
    e.close();
    ui->Panel1->hide();
}

void TtjygtcForm::OrderKindClick() { applyOrderKind(); }

void TtjygtcForm::Edit2Exit()
{
    if (ui->Edit2->text().trimmed().isEmpty()) ui->Edit2->setText("0.00");
    setAmount(commission::amountForPercent(ui::boxNumber(ui->Edit2), UnitPrice));
}

void TtjygtcForm::CurrencyEdit1Change()
{
    if (updatingAmount_) return;
    // The rate shown and stored is always the one that belongs to the amount.
    ui->Edit2->setText(text::formatMoney(commission::percentForAmount(ui::boxNumber(ui->CurrencyEdit1), UnitPrice)));
}

void TtjygtcForm::BitBtn1Click()
{
    if (ui->Label6->text().isEmpty()) {
        ui::showNotice(QStringLiteral("请选择提成员工！"));
        ui->Edit1->setFocus();
        return;
    }
    if (ui->Label8->text() == commission::NoCommission) {
        ui::showNotice(QStringLiteral("所选员工类型不参与提成，请重新选择！"));
        return;
    }
    if (ui->Edit2->text().trimmed().isEmpty()) ui->Edit2->setText("0.00");
    auto& list = dm().ADODS_tmpygtc1;
    if (AddMode) {
        for (int i = 0; i < list.recordCount(); ++i)
            if (db::asText(list.valueAt(i, list.fieldIndex("员工编号"))) == EmployeeNo) {
                ui::showNotice(QStringLiteral("所选员工已存在提成！"));
                return;
            }
        list.append();
        list.setValue("员工编号", EmployeeNo);
        list.setValue("员工姓名", ui->Label6->text());
        list.setValue("员工类型", ui->Label7->text());
        list.setValue("提成方式", ui->Label8->text());
    } else {
        list.edit();
    }
    list.setValue("点单方式", orderKind());
    list.setValue("提成比例(%)", ui::boxNumber(ui->Edit2));
    list.setValue("提成金额", ui::boxNumber(ui->CurrencyEdit1));
    list.post();
    closeAll();
    accept();
}

void TtjygtcForm::closeAll()
{
    BitBtn4Click();
    dm().ADODS_tmpxstc3.close();
}

void TtjygtcForm::reject()
{
    closeAll();
    QDialog::reject();
}

namespace checkout {
namespace {
TtjygtcForm* staffDialog() { return registry::form<TtjygtcForm>("TtjygtcForm"); }
}

void addLineStaff(const QString& ruleKind, const QString& itemNo, double unitPrice, const QString& planMessage)
{
    if (!hasCommissionPlan(ruleKind, itemNo)) {
        ui::showNotice(planMessage);
        return;
    }
    TtjygtcForm* d = staffDialog();
    d->PrepareAdd(ruleKind, itemNo, unitPrice);
    ui::showModal(d);
}

void modifyLineStaff(const QString& ruleKind, const QString& itemNo, double unitPrice)
{
    if (!ui::hasRows(dorvexDMForm->ADODS_tmpygtc1)) return;
    TtjygtcForm* d = staffDialog();
    d->PrepareModify(ruleKind, itemNo, unitPrice);
    ui::showModal(d);
}

void removeLineStaff()
{
    auto& list = dorvexDMForm->ADODS_tmpygtc1;
    if (!ui::hasRows(list)) return;
    if (!ui::confirm(QStringLiteral("是否要从列表中删除该员工提成？"))) return;
    list.remove();
}
}
