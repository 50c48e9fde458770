/*
 * Edits one line of three baskets: the package lines, the renewal basket and the return basket. A
 * Prepare method chooses the mode, fills the fields and takes the caller's running totals; the
 * operator picks a service or changes the current line; BitBtn1Click writes the row and adjusts
 * the totals, which are read back when Confirmed is true. The datasets belong to the data module
 * and are shared, and a change is written to the row the cursor stands on, so the cursor must stay
 * put between Prepare and the confirmation.
 */
#include "checkout/tcxftjxm.h"
#include "ui_tcxftjxm.h"
#include "core/data/datamodule.h"
#include "platform/text/text.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/formkit.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/numberbox.h"


namespace {
db::DataSet& services() { return dorvexDMForm->ADODS_fwxmxz; }
db::DataSet& packageLines() { return dorvexDMForm->ADODS_tmptcmx; }
db::DataSet& renewalBasket() { return dorvexDMForm->ADODS_tmptcxf; }
db::DataSet& returnBasket() { return dorvexDMForm->ADODS_tmpttc; }

int count(const QLineEdit* box) { return int(ui::boxInt(box)); }
}

TtcxftjxmForm::TtcxftjxmForm(QWidget* parent) : QDialog(parent), ui_(new Ui::TtcxftjxmForm)
{
    ui_->setupUi(this);
    ui::fitSmallButton(ui_->SpeedButton1, {28, 26});

    // The service list drops down under the item box, over the fields.
    layout()->activate();
    // The layout is activated first because the dialog has not been shown yet and its geometry is
    // not settled. With the box ending at 40 and a height of 300, the list starts at 43 and is 300
    // - 43 - 12 = 245 high.
    const int top = ui_->Edit1->geometry().bottom() + 3;
    ui_->Panel1->setGeometry(10, top, width() - 20, height() - top - 12);
    ui_->DBGrid1->setRowSelect(true);
    ui_->DBGrid1->setBoolColumns({QStringLiteral("启用积分")});
    ui_->Panel1->hide();

    // Otherwise Qt would let Enter press one of these buttons, while here Enter moves to the next
    // field.
    for (QPushButton* b : {ui_->SpeedButton1, ui_->BitBtn1, ui_->BitBtn2, ui_->BitBtn3, ui_->BitBtn4}) b->setAutoDefault(false);
    ui::makeCountBox(ui_->Edit2);
    ui::makeCountBox(ui_->Edit3);
    ui::makeMoneyBox(ui_->CurrencyEdit1);
    ui::makeMoneyBox(ui_->CurrencyEdit2);
    ui::installEnterAsTab(this);

    // textEdited reports typing only, so the setText calls in the presets and the pick do not wipe
    // EditedItemNo.
    connect(ui_->Edit1, &QLineEdit::textEdited, this, &TtcxftjxmForm::Edit1Change);
    connect(ui_->SpeedButton1, &QPushButton::clicked, this, &TtcxftjxmForm::SpeedButton1Click);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &TtcxftjxmForm::BitBtn3Click);
    connect(ui_->BitBtn4, &QPushButton::clicked, this, &TtcxftjxmForm::BitBtn4Click);
    connect(ui_->DBGrid1, &ui::DataGrid::cellDoubleClicked, this, &TtcxftjxmForm::BitBtn3Click);
    connect(ui_->Edit2, &QLineEdit::editingFinished, this, &TtcxftjxmForm::Edit2Exit);
    connect(ui_->Edit3, &QLineEdit::editingFinished, this, &TtcxftjxmForm::Edit3Exit);
    connect(ui_->CurrencyEdit1, &QLineEdit::textEdited, this, &TtcxftjxmForm::CurrencyEdit1Change);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TtcxftjxmForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TtcxftjxmForm::reject);
}

TtcxftjxmForm::~TtcxftjxmForm() = default;

// ------------------------------------------------------------- presets

void TtcxftjxmForm::presetCommon(int mode, bool add, const QString& title, const QString& countLabel,
                                 const QString& amountLabel)
{
    // 1 is the package lines, 2 the renewal basket, 3 the return basket; BitBtn1Click selects the
    // writer by it.
    PickerMode = mode;
    AddMode = add;
    Confirmed = false;
    setWindowTitle(title);
    ui_->Label9->setText(countLabel);
    ui_->Label11->setText(amountLabel);
    ui_->Panel1->hide();
}

// Starts a new line with one use, cycle 0 and no service; the empty EditedItemNo makes the
// confirmation refuse until a service is picked from the list.
void TtcxftjxmForm::presetAdd()
{
    ui_->Edit1->clear();
    ui_->Edit1->setEnabled(true);
    ui_->Edit1->show();
    ui_->SpeedButton1->show();
    ui_->Label5->clear();
    ui_->Label5->hide();
    ui_->Edit2->setText("1");
    ui_->Edit3->setText("0");
    ui_->Edit4->clear();
    ui_->CurrencyEdit1->setText(text::formatMoney(0));
    ui_->CurrencyEdit2->setText(text::formatMoney(0));
    ui_->Label6->clear();
    ui_->Label7->clear();
    ui_->Label8->clear();
    listPrice_ = 0;
    EditedItemNo.clear();
    OldLineTotal = 0;
    OldRenewalLineTotal = 0;
    ui_->Edit1->setFocus();
}

// Loads the cursor row. The item number is shown as a label with the box hidden, because the
// service of an existing line cannot be changed; countField and amountField name the columns that
// differ between baskets.
void TtcxftjxmForm::presetEdit(const db::DataSet& basket, const QString& countField, const QString& amountField)
{
    EditedItemNo = basket.asString("项目编号");
    ui_->Edit1->setText(EditedItemNo);
    ui_->Edit1->setEnabled(false);
    ui_->Edit1->hide();
    ui_->SpeedButton1->hide();
    ui_->Label5->setText(EditedItemNo);
    ui_->Label5->show();
    ui_->Label6->setText(basket.asString("项目名称"));
    ui_->Label7->setText(basket.asString("所属类别"));
    listPrice_ = basket.asFloat("原价");
    ui_->Label8->setText(text::formatMoney(listPrice_));
    ui_->Edit2->setText(QString::number(basket.asInt(countField)));
    ui_->Edit3->setText(QString::number(basket.asInt("周期")));
    ui_->Edit4->setText(basket.asString("备注"));
    ui_->CurrencyEdit1->setText(text::formatMoney(basket.asFloat("优惠价")));
    ui_->CurrencyEdit2->setText(text::formatMoney(basket.asFloat(amountField)));
    // Remembered so the writer can take the old line out of the running total.
    OldLineTotal = basket.asFloat("合计");
    OldRenewalLineTotal = 0;
    ui_->Edit2->setFocus();
}

void TtcxftjxmForm::PreparePackageAdd(int itemCount, double totalValue)
{
    presetCommon(1, true, QStringLiteral("添加套餐包含服务项目"), QStringLiteral("服务次数："),
                 QStringLiteral("实收金额："));
    presetAdd();
    ItemCount = itemCount;
    TotalValue = totalValue;
}

// Returns false before anything is changed when there is no line to edit; the dialog must then not
// be shown.
bool TtcxftjxmForm::PreparePackageChange(int itemCount, double totalValue)
{
    db::DataSet& lines = packageLines();
    if (!lines.isOpen() || lines.isEmpty()) return false;
    presetCommon(1, false, QStringLiteral("修改套餐包含服务项目"), QStringLiteral("服务次数："),
                 QStringLiteral("合计金额："));
    presetEdit(lines, QStringLiteral("服务次数"), QStringLiteral("合计"));
    ItemCount = itemCount;
    TotalValue = totalValue;
    return true;
}

void TtcxftjxmForm::PrepareRenewalAdd(double renewalTotal, double renewalTotalSaved)
{
    presetCommon(2, true, QStringLiteral("添加服务项目"), QStringLiteral("服务次数："), QStringLiteral("实收金额："));
    presetAdd();
    RenewalTotal = renewalTotal;
    RenewalTotalSaved = renewalTotalSaved;
}

bool TtcxftjxmForm::PrepareRenewalChange(double renewalTotal, double renewalTotalSaved)
{
    db::DataSet& basket = renewalBasket();
    if (!basket.isOpen() || basket.isEmpty()) return false;
    presetCommon(2, false, QStringLiteral("套餐充值"), QStringLiteral("服务次数："), QStringLiteral("实收金额："));
    presetEdit(basket, QStringLiteral("本次(次)"), QStringLiteral("实收"));
    // Must follow presetEdit, which sets it to 0. The renewal total counts 实收, not the 合计 held in
    // OldLineTotal.
    OldRenewalLineTotal = basket.asFloat("实收");
    RenewalTotal = renewalTotal;
    RenewalTotalSaved = renewalTotalSaved;
    return true;
}

bool TtcxftjxmForm::PrepareReturnChange(double returnTotal)
{
    db::DataSet& basket = returnBasket();
    if (!basket.isOpen() || basket.isEmpty()) return false;
    presetCommon(3, false, QStringLiteral("修改服务项目数量"), QStringLiteral("所退次数："),
                 QStringLiteral("合计金额："));
    presetEdit(basket, QStringLiteral("本次所退次数"), QStringLiteral("合计"));
    ReturnTotal = returnTotal;
    return true;
}

// -------------------------------------------------------- service list

void TtcxftjxmForm::showList(bool filtered)
{
    db::DataSet& ds = services();
    if (!ds.isOpen()) ds.open();
    if (filtered) ui::ApplyTextFilter(ds, {QStringLiteral("项目编号"), QStringLiteral("项目名称")}, ui_->Edit1);
    else ds.setFiltered(false);
    if (ui_->DBGrid1->dataSet() != &ds) ui_->DBGrid1->setDataSet(&ds);
    const int H = ui::Hidden;
    ui::LayoutGridColumns(ui_->DBGrid1, QList<int>{60, 70, 55, 50, 90, 80, H, H, H, H});
    ui_->Panel1->show();
    ui_->Panel1->raise();
}

// Leaves the shared service dataset unfiltered and closed for its next user; runs after a
// confirmation and on cancel.
void TtcxftjxmForm::closeList()
{
    services().setFiltered(false);
    services().close();
    ui_->Panel1->hide();
}

void TtcxftjxmForm::Edit1Change()
{
    // What is typed replaces the pick: a line is only written for a
    // service picked from the list, never for a code half typed over it.
    EditedItemNo.clear();
    listPrice_ = 0;
    ui_->Label6->clear();
    ui_->Label7->clear();
    ui_->Label8->clear();
    ui::guarded([&] { showList(true); });
}

void TtcxftjxmForm::SpeedButton1Click()
{
    ui::guarded([&] { showList(false); });
}

// Takes the list's current row, from the button or a double click. The list price is also proposed
// as the price to charge, overwriting one typed before.
void TtcxftjxmForm::BitBtn3Click()
{
    db::DataSet& ds = services();
    if (!ds.isOpen() || ds.isEmpty() || ds.recNo() < 0) return;
    EditedItemNo = ds.asString("项目编号");
    ui_->Edit1->setText(EditedItemNo);
    ui_->Label6->setText(ds.asString("项目名称"));
    ui_->Label7->setText(ds.asString("所属类别"));
    const double price = ds.asFloat("单价");
    listPrice_ = price;
    ui_->Label8->setText(text::formatMoney(price));
    ui_->CurrencyEdit1->setText(text::formatMoney(price));
    recomputeAmount();
    ui_->Panel1->hide();
    ui_->Edit2->setFocus();
}

void TtcxftjxmForm::BitBtn4Click() { ui_->Panel1->hide(); }

// ------------------------------------------------------ count and price

void TtcxftjxmForm::recomputeAmount()
{
    // Price times uses, e.g. 25.50 * 4 = 102.00. It overwrites an amount typed by hand, so such an
    // amount holds only until the count box finishes editing, the price is edited or a service is
    // picked.
    ui_->CurrencyEdit2->setText(text::formatMoney(ui::boxNumber(ui_->CurrencyEdit1) * count(ui_->Edit2)));
}

void TtcxftjxmForm::Edit2Exit()
{
    ui::setEmptyTo(ui_->Edit2);
    recomputeAmount();
}

void TtcxftjxmForm::Edit3Exit() { ui::setEmptyTo(ui_->Edit3); }

void TtcxftjxmForm::CurrencyEdit1Change() { recomputeAmount(); }

// ------------------------------------------------------------- confirm

void TtcxftjxmForm::BitBtn1Click()
{
    // Typing over the item box clears both, so a code that was typed but not picked stops here.
    if (EditedItemNo.isEmpty() || ui_->Label6->text().isEmpty()) {
        ui::messageBox(QStringLiteral("请选择服务项目！"), ui::MB_EXCLAMATION);
        return;
    }
    ui::setEmptyTo(ui_->Edit2);
    ui::setEmptyTo(ui_->Edit3);
    const int n = count(ui_->Edit2);
    const int cycle = count(ui_->Edit3);
    const double price = ui::boxNumber(ui_->CurrencyEdit1);
    // Read from the box rather than computed, so an amount the operator rounded by hand reaches
    // the writer.
    const double amount = ui::boxNumber(ui_->CurrencyEdit2);
    const QString remark = text::trimmed(ui_->Edit4->text());

    // Turns true only after a writer has finished; a refused return count or an unknown mode
    // leaves the dialog open with its entries.
    bool written = false;
    ui::guarded([&] {
        switch (PickerMode) {
        case 1: writePackageLine(n, cycle, price, amount, remark); break;
        case 2: writeRenewalLine(n, cycle, price, amount, remark); break;
        case 3:
            if (!writeReturnLine(n, cycle, price, amount, remark)) return;
            break;
        default: return;
        }
        written = true;
    });
    if (!written) return;
    closeList();
    Confirmed = true;
    accept();
}

// Three cases: adding a service already in the package merges into its row, adding another appends
// a row, and a change overwrites the cursor row.
void TtcxftjxmForm::writePackageLine(int n, int cycle, double price, double amount, const QString& remark)
{
    db::DataSet& lines = packageLines();
    // A successful locate also moves the cursor to that row, which the edit below relies on.
    if (AddMode && lines.locate("项目编号", EditedItemNo, true)) {
        const int c = int(lines.asInt("服务次数"));
        const double t = lines.asFloat("合计");
        // All uses take the new price: 3 uses totalling 270 plus 2 at 100 give 100 * 5 = 500, and
        // the amount box is not used. A TotalValue of 1000 becomes 500 + 1000 - 270 = 1230.
        const double merged = price * (n + c);
        lines.edit();
        lines.setValue("服务次数", n + c);
        lines.setValue("优惠价", price);
        lines.setValue("合计", merged);
        lines.setValue("周期", cycle);
        lines.setValue("备注", remark);
        lines.post();
        TotalValue = merged + TotalValue - t;
    } else if (AddMode) {
        lines.append();
        lines.setValue("项目编号", EditedItemNo);
        lines.setValue("项目名称", ui_->Label6->text());
        lines.setValue("所属类别", ui_->Label7->text());
        lines.setValue("原价", listPrice_);
        lines.setValue("服务次数", n);
        lines.setValue("优惠价", price);
        lines.setValue("合计", amount);
        lines.setValue("周期", cycle);
        lines.setValue("备注", remark);
        lines.post();
        // Only a new row raises the count; merging and changing keep it.
        ItemCount += 1;
        TotalValue += amount;
    } else {
        lines.edit();
        lines.setValue("服务次数", n);
        lines.setValue("优惠价", price);
        lines.setValue("合计", amount);
        lines.setValue("周期", cycle);
        lines.setValue("备注", remark);
        lines.post();
        TotalValue = amount + TotalValue - OldLineTotal;
    }
}

void TtcxftjxmForm::writeRenewalLine(int n, int cycle, double price, double amount, const QString& remark)
{
    db::DataSet& basket = renewalBasket();
    // Counts on from the saved total, which holds added packages at their line totals: with 350 to
    // pay and 400 saved, adding a line of 50 makes both 450.
    RenewalTotal = RenewalTotalSaved;
    if (AddMode && basket.locate("项目编号", EditedItemNo, true)) {
        const int u = int(basket.asInt("本次(次)"));
        const double r = basket.asFloat("实收");
        basket.edit();
        basket.setValue("本次(次)", n + u);
        basket.setValue("优惠价", price);
        basket.setValue("周期", cycle);
        basket.setValue("合计", price * (n + u));
        // 实收 is added up while 合计 is repriced: 3 uses with 270 received plus 2 at 100 with an
        // amount of 200 store 合计 500 and 实收 470, and the total to pay grows by 200 only.
        basket.setValue("实收", amount + r);
        basket.setValue("备注", remark);
        basket.post();
        RenewalTotal += amount;
    } else if (AddMode) {
        basket.append();
        basket.setValue("项目编号", EditedItemNo);
        basket.setValue("项目名称", ui_->Label6->text());
        basket.setValue("所属类别", ui_->Label7->text());
        basket.setValue("剩余次数", 0);
        basket.setValue("原价", listPrice_);
        basket.setValue("本次(次)", n);
        basket.setValue("优惠价", price);
        basket.setValue("周期", cycle);
        basket.setValue("合计", price * n);
        basket.setValue("实收", amount);
        basket.setValue("备注", remark);
        basket.post();
        RenewalTotal += amount;
    } else {
        basket.edit();
        basket.setValue("本次(次)", n);
        basket.setValue("优惠价", price);
        basket.setValue("周期", cycle);
        basket.setValue("合计", price * n);
        basket.setValue("实收", amount);
        basket.setValue("备注", remark);
        basket.post();
        // Exchanges the old received sum for the new: 400 saved, 90 before and 120 now give 120 +
        // 400 - 90 = 430.
        RenewalTotal = amount + RenewalTotal - OldRenewalLineTotal;
    }
    RenewalTotalSaved = RenewalTotal;
}

// Returns false, with a message and nothing written, when more uses are returned than remain; with
// 5 left, 5 passes and 6 does not. The cursor row is changed in place, as this mode has no adding.
bool TtcxftjxmForm::writeReturnLine(int n, int cycle, double price, double amount, const QString& remark)
{
    db::DataSet& basket = returnBasket();
    if (n > basket.asInt("剩余次数")) {
        ui::messageBox(QStringLiteral("所退次数不能大于项目剩余次数！"), ui::MB_EXCLAMATION);
        ui_->Edit2->setFocus();
        return false;
    }
    basket.edit();
    basket.setValue("本次所退次数", n);
    basket.setValue("优惠价", price);
    basket.setValue("合计", amount);
    basket.setValue("周期", cycle);
    basket.setValue("备注", remark);
    basket.post();
    ReturnTotal = amount + ReturnTotal - OldLineTotal;
    return true;
}

// Covers Escape and the close button as well, so the service list is not left open or filtered.
void TtcxftjxmForm::reject()
{
    closeList();
    QDialog::reject();
}
