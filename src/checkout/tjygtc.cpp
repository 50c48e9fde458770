/*
 * Adds, changes and removes the commission rows of one basket line's staff list, ADODS_tmpygtc1. A
 * Prepare method stores the item key and unit price; picking an employee from ADODS_xzjs then
 * reads the rule of that employee's type, and the order kind chooses which of its three rate and
 * amount pairs fills the boxes. Rate and amount are converted into each other through the unit
 * price when the cashier edits either one. BitBtn1Click writes the row and closes the picker and
 * the rules grid, while the free functions at the end check for a plan or a row before they open
 * the dialog.
 */
#include "checkout/tjygtc.h"
#include "ui_tjygtc.h"
#include "checkout/data/basket.h"
#include "core/data/commission.h"
#include "core/data/datamodule.h"
#include "core/registry.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/numberbox.h"

namespace {
TdorvexDMForm& dm() { return *dorvexDMForm; }
// Looked up by readRule in place of an empty employee type.
const QString NoType = QStringLiteral("XXXYYYZZZ");
// A percentage as stored: two decimals at least, and every decimal the
// rule or the cashier gave it.
QString rateText(double percent)
{
    // 12.5 equals its rounded value and takes the money form; 12.345 does not, so it goes through
    // formatNumber and keeps its third decimal.
    return text::roundCents(percent) == percent ? text::formatMoney(percent) : text::formatNumber(percent);
}
}

TtjygtcForm::TtjygtcForm(QWidget* parent) : QDialog(parent), ui_(new Ui::TtjygtcForm)
{
    ui_->setupUi(this);
    CommissionMode = commission::NoCommission;
    ui_->DBGrid1->setDataSet(&dm().ADODS_tmpxstc3);
    ui_->DBGrid2->setDataSet(&dm().ADODS_xzjs);
    ui_->DBGrid2->setRowSelect(true);
    ui_->Panel1->hide();
    ui::makeRateBox(ui_->Edit2, 9, QStringLiteral("0.00"));
    ui::makeMoneyBox(ui_->CurrencyEdit1);
    ui::installEnterAsTab(this);
    connect(ui_->Edit1, &QLineEdit::textEdited, this, &TtjygtcForm::Edit1Change);
    connect(ui_->SpeedButton1, &QToolButton::clicked, this, &TtjygtcForm::SpeedButton1Click);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &TtjygtcForm::BitBtn3Click);
    connect(ui_->DBGrid2, &ui::DataGrid::cellDoubleClicked, this, [this] { BitBtn3Click(); });
    connect(ui_->BitBtn4, &QPushButton::clicked, this, &TtjygtcForm::BitBtn4Click);
    // Qt emits clicked for the cashier's own click but not for setChecked, so the Prepare methods
    // can select a button without applyOrderKind overwriting the boxes.
    for (QRadioButton* r : {ui_->RadioButton1, ui_->RadioButton2, ui_->RadioButton3})
        connect(r, &QRadioButton::clicked, this, &TtjygtcForm::OrderKindClick);
    // The rate is converted once editing ends, on Enter or loss of focus, whereas the amount below
    // is converted at each keystroke.
    connect(ui_->Edit2, &QLineEdit::editingFinished, this, &TtjygtcForm::Edit2Exit);
    connect(ui_->CurrencyEdit1, &QLineEdit::textEdited, this, &TtjygtcForm::CurrencyEdit1Change);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TtjygtcForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TtjygtcForm::reject);
}

TtjygtcForm::~TtjygtcForm() = default;

// Needs ItemKind, ItemNo and UnitPrice set beforehand. The widths go by column position, so the
// list has to follow the column order of the rules set.
void TtjygtcForm::rebuildRules()
{
    checkout::rebuildStaffRules(ItemKind, ItemNo, UnitPrice);
    ui::LayoutGridColumns(ui_->DBGrid1, {ui::Hidden, 65, 86, 66, 95, 86, 95, 86, 95, 86});
}

// Clears whatever an earlier opening left in the labels, boxes and rule fields. Label6 ends up
// empty, which is how BitBtn1Click recognises that no employee has been picked.
void TtjygtcForm::PrepareAdd(const QString& itemKind, const QString& itemNo, double unitPrice)
{
    ItemKind = itemKind;
    ItemNo = itemNo;
    UnitPrice = unitPrice;
    rebuildRules();
    for (QLabel* l : {ui_->Label5, ui_->Label6, ui_->Label7, ui_->Label8}) l->clear();
    ui_->Edit1->clear();
    ui_->Edit1->show();
    ui_->SpeedButton1->show();
    ui_->Label5->hide();
    ui_->Edit2->setText("0.00");
    ui_->CurrencyEdit1->setText("0");
    ui_->Edit2->setEnabled(true);
    ui_->CurrencyEdit1->setEnabled(true);
    ui_->RadioButton1->setChecked(true);
    ui_->Panel1->hide();
    EmployeeNo.clear();
    CommissionMode = commission::NoCommission;
    RotationRate = RotationAmount = RequestRate = RequestAmount = OtherRate = OtherAmount = 0;
    AddMode = true;
}

// Works on the current row of ADODS_tmpygtc1, so the list must have one; modifyLineStaff checks
// that. The boxes show the rate and amount saved in the row, not figures worked out again from the
// rule.
void TtjygtcForm::PrepareModify(const QString& itemKind, const QString& itemNo, double unitPrice)
{
    ItemKind = itemKind;
    ItemNo = itemNo;
    UnitPrice = unitPrice;
    rebuildRules();
    auto& list = dm().ADODS_tmpygtc1;
    // Loads today's rule for the row's employee type, so that a later click on another order kind
    // has rates and amounts to apply.
    readRule(list.asString("员工类型"));
    ui_->Label5->setText(list.asString("员工编号"));
    ui_->Label6->setText(list.asString("员工姓名"));
    ui_->Label7->setText(list.asString("员工类型"));
    ui_->Label8->setText(list.asString("提成方式"));
    // The employee of an existing row is fixed: the search box and picker button give way to a
    // plain label with the number.
    ui_->Edit1->hide();
    ui_->SpeedButton1->hide();
    ui_->Label5->show();
    // Any value other than the two named ones selects the third button, which orderKind reads back
    // as 其它.
    const QString kind = list.asString("点单方式");
    (kind == QStringLiteral("轮单") ? ui_->RadioButton1 : kind == QStringLiteral("点单") ? ui_->RadioButton2
                                                                                       : ui_->RadioButton3)
        ->setChecked(true);
    updatingAmount_ = true;
    ui_->Edit2->setText(rateText(list.asFloat("提成比例(%)")));
    ui_->CurrencyEdit1->setText(text::formatNumber(list.asFloat("提成金额")));
    updatingAmount_ = false;
    const QString mode = list.asString("提成方式");
    // The method saved in the row decides which box can be edited; with any other method both stay
    // disabled.
    ui_->Edit2->setEnabled(mode == commission::ByPercent);
    ui_->CurrencyEdit1->setEnabled(mode == commission::ByAmount);
    ui_->Panel1->hide();
    EmployeeNo = list.asString("员工编号");
    AddMode = false;
}

// Resets the fields before the lookup, so an employee type without a rule ends with NoCommission
// and zero figures instead of the previous employee's.
void TtjygtcForm::readRule(const QString& employeeType)
{
    CommissionMode = commission::NoCommission;
    RotationRate = RotationAmount = RequestRate = RequestAmount = OtherRate = OtherAmount = 0;
    const auto rule = commission::readRule(ItemKind, ItemNo, employeeType.isEmpty() ? NoType : employeeType);
    if (!rule) return;
    CommissionMode = rule->method;
    // Positions 0, 1 and 2 are 轮单, 点单 and 其它, the same order that commission::orderKindIndex
    // returns.
    RotationRate = rule->percent[0];
    RotationAmount = rule->amount[0];
    RequestRate = rule->percent[1];
    RequestAmount = rule->amount[1];
    OtherRate = rule->percent[2];
    OtherAmount = rule->amount[2];
}

// Falls back to 轮单 when neither of the other buttons is checked, so the result is always a kind
// that orderKindIndex knows and applyOrderKind never indexes with -1.
QString TtjygtcForm::orderKind() const
{
    if (ui_->RadioButton2->isChecked()) return QStringLiteral("点单");
    if (ui_->RadioButton3->isChecked()) return QStringLiteral("其它");
    return QStringLiteral("轮单");
}

void TtjygtcForm::setAmount(double amount)
{
    updatingAmount_ = true;
    ui_->CurrencyEdit1->setText(text::formatNumber(amount));
    updatingAmount_ = false;
}

// Fills both boxes from the loaded rule for the checked order kind, replacing anything typed
// there. Under NoCommission it changes nothing, so the boxes keep the state the caller gave them.
void TtjygtcForm::applyOrderKind()
{
    const int i = commission::orderKindIndex(orderKind());
    const double rate[3] = {RotationRate, RequestRate, OtherRate};
    const double amount[3] = {RotationAmount, RequestAmount, OtherAmount};
    // A percentage stays the rule's own; the amount shown is what it pays
    // on the unit price, which the posting books again from the same two.
    if (CommissionMode == commission::ByPercent) {
        ui_->Edit2->setEnabled(true);
        ui_->Edit2->setText(rateText(rate[i]));
        // With a rate of 12.5 on a unit price of 80 the amount becomes 10.
        setAmount(commission::amountForPercent(rate[i], UnitPrice));
    } else if (CommissionMode == commission::ByAmount) {
        ui_->CurrencyEdit1->setEnabled(true);
        setAmount(amount[i]);
        // The amount is the fixed side here: 10 on a price of 30 shows a rate of 33.33, and a
        // price of 0 shows a rate of 0 while the amount stays.
        ui_->Edit2->setText(text::formatMoney(commission::percentForAmount(amount[i], UnitPrice)));
    }
}

// Opens the employee set if it is closed and otherwise just filters it by number or name, so
// further typing does not reopen it.
void TtjygtcForm::Edit1Change()
{
    ui::guarded([&] {
        auto& e = dm().ADODS_xzjs;
        if (!e.isOpen()) e.open();
        ui::ApplyTextFilter(e, {QStringLiteral("技师编号"), QStringLiteral("技师姓名")}, ui_->Edit1);
        ui::LayoutGridColumns(ui_->DBGrid2, {91, 91, 91});
        ui_->Panel1->show();
    });
}

// Closing and reopening with the filter off lists the employees afresh, whatever is typed in
// Edit1.
void TtjygtcForm::SpeedButton1Click()
{
    ui::guarded([&] {
        auto& e = dm().ADODS_xzjs;
        e.close();
        e.setFiltered(false);
        e.open();
        ui::LayoutGridColumns(ui_->DBGrid2, {91, 91, 91});
        ui_->Panel1->show();
    });
}

// Takes the current picker row as the employee. The order matters: readRule needs the employee
// type, applyOrderKind needs the rule, and BitBtn4Click comes last because it closes the set these
// values are read from.
void TtjygtcForm::BitBtn3Click()
{
    ui::guarded([&] {
        auto& e = dm().ADODS_xzjs;
        if (!ui::hasRows(e)) return;
        EmployeeNo = e.asString("技师编号");
        ui_->Edit1->blockSignals(true);
        ui_->Edit1->setText(EmployeeNo);
        ui_->Edit1->blockSignals(false);
        ui_->Label6->setText(e.asString("技师姓名"));
        ui_->Label7->setText(e.asString("技师类型"));
        updatingAmount_ = true;
        ui_->Edit2->setText("0.00");
        ui_->CurrencyEdit1->setText("0");
        updatingAmount_ = false;
        // Both boxes are locked first and applyOrderKind unlocks the one the rule's method uses.
        // For a type without commission both stay locked at zero.
        ui_->Edit2->setEnabled(false);
        ui_->CurrencyEdit1->setEnabled(false);
        readRule(e.asString("技师类型"));
        ui_->Label8->setText(CommissionMode);
        applyOrderKind();
        BitBtn4Click();
    });
}

void TtjygtcForm::BitBtn4Click()
{
    ui::guarded([&] {
        auto& e = dm().ADODS_xzjs;
        e.setFiltered(false);
        e.close();
        ui_->Panel1->hide();
    });
}

void TtjygtcForm::OrderKindClick() { applyOrderKind(); }

// An emptied rate box counts as 0.00. A rate of 8 on a unit price of 150 sets the amount to 12.
void TtjygtcForm::Edit2Exit()
{
    ui::guarded([&] {
        if (ui_->Edit2->text().trimmed().isEmpty()) ui_->Edit2->setText("0.00");
        setAmount(commission::amountForPercent(ui::boxNumber(ui_->Edit2), UnitPrice));
    });
}

void TtjygtcForm::CurrencyEdit1Change()
{
    if (updatingAmount_) return;
    // The rate shown and stored is always the one that belongs to the amount.
    ui_->Edit2->setText(text::formatMoney(commission::percentForAmount(ui::boxNumber(ui_->CurrencyEdit1), UnitPrice)));
}

void TtjygtcForm::BitBtn1Click()
{
    ui::guarded([&] {
        // Label6 is filled by picking an employee or by PrepareModify, so empty text means nobody
        // has been chosen.
        if (ui_->Label6->text().isEmpty()) {
            ui::showNotice(QStringLiteral("请选择提成员工！"));
            ui_->Edit1->setFocus();
            return;
        }
        // Compares the label, not CommissionMode, because in modify mode the label holds the
        // method saved in the row while CommissionMode comes from the present rule.
        if (ui_->Label8->text() == commission::NoCommission) {
            ui::showNotice(QStringLiteral("所选员工类型不参与提成，请重新选择！"));
            return;
        }
        if (ui_->Edit2->text().trimmed().isEmpty()) ui_->Edit2->setText("0.00");
        auto& list = dm().ADODS_tmpygtc1;
        if (AddMode) {
            // An employee may appear once per list. The check runs before append, so a refusal
            // leaves the list unchanged and the dialog open.
            for (int i = 0; i < list.recordCount(); ++i)
                if (db::asText(list.valueAt(i, list.fieldIndex("员工编号"))) == EmployeeNo) {
                    ui::showNotice(QStringLiteral("所选员工已存在提成！"));
                    return;
                }
            list.append();
            list.setValue("员工编号", EmployeeNo);
            list.setValue("员工姓名", ui_->Label6->text());
            list.setValue("员工类型", ui_->Label7->text());
            list.setValue("提成方式", ui_->Label8->text());
        } else {
            // Number, name, type and method of an existing row stay as they are; the order kind,
            // rate and amount below are all that change.
            list.edit();
        }
        list.setValue("点单方式", orderKind());
        list.setValue("提成比例(%)", ui::boxNumber(ui_->Edit2));
        list.setValue("提成金额", ui::boxNumber(ui_->CurrencyEdit1));
        list.post();
        // Reached only after the post has gone through; an exception before this point skips both
        // calls.
        closeAll();
        accept();
    });
}

// ADODS_tmpygtc1 is left open, since it belongs to the line dialog that shows the staff list.
void TtjygtcForm::closeAll()
{
    BitBtn4Click();
    dm().ADODS_tmpxstc3.close();
}

// Escape and the window's close button also end here in Qt, so the sets are closed on these ways
// out too.
void TtjygtcForm::reject()
{
    closeAll();
    QDialog::reject();
}

namespace checkout {
namespace {
TtjygtcForm* staffDialog() { return registry::form<TtjygtcForm>("TtjygtcForm"); }
}

// Without a plan there are no rules to choose from, so planMessage is shown and the dialog is not
// opened.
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
