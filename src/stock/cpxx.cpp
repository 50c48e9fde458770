/*
 * Edits one product and, for a kit, its parts. PrepareAdd or PrepareEdit must fill the window
 * before it is shown. The parts are edited in a scratch table seen through the shared dataset
 * parts(), while KitQtyTotal and KitValueTotal are kept in step by each part action instead of
 * being summed again. BitBtn1Click checks the boxes and passes a record to SaveProduct, which
 * copies the scratch parts to the saved kit. The dataset is closed around direct changes to the
 * scratch table and when the window closes.
 */
#include "stock/cpxx.h"
#include "ui_cpxx.h"

#include "core/data/autonumber.h"
#include "core/data/datamodule.h"
#include "core/services.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/numberbox.h"
#include "stock/data/products.h"
#include "stock/data/refusal.h"
#include "stock/stocklists.h"
#include "stock/tzzhcp.h"
#include "stock/xgcpsl.h"

namespace {
db::DataSet& parts() { return dorvexDMForm->ADODS_tmptzcp; }
db::Connection& conn() { return dorvexDMForm->mainADOC; }

void selectText(QComboBox* box, const QString& text)
{
    // The match ignores case. A text that is not in the list gives index -1, which leaves the box
    // without a selection.
    box->setCurrentIndex(box->findText(text, Qt::MatchFixedString));
}
}

TcpxxForm::TcpxxForm(TtzzhcpForm* picker, TxgcpslForm* quantity, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TcpxxForm>()), picker_(picker), quantity_(quantity)
{
    ui_->setupUi(this);
    for (QLineEdit* box : {ui_->CurrencyEdit1, ui_->CurrencyEdit2, ui_->CurrencyEdit3}) ui::makeMoneyBox(box);
    ui_->DBGrid1->setRowSelect(true);
    ui_->CheckBox2->setChecked(true);
    ui::installEnterAsTab(this);
    connect(ui_->CheckBox1, &QCheckBox::clicked, this, &TcpxxForm::CheckBox1Click);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, [this] { ui::guarded([this] { BitBtn1Click(); }); });
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TcpxxForm::reject);
    connect(ui_->SpeedButton1, &QPushButton::clicked, this, [this] { ui::guarded([this] { SpeedButton1Click(); }); });
    connect(ui_->SpeedButton2, &QPushButton::clicked, this, [this] { ui::guarded([this] { SpeedButton2Click(); }); });
    connect(ui_->DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this] { ui::guarded([this] { SpeedButton2Click(); }); });
    connect(ui_->SpeedButton3, &QPushButton::clicked, this, [this] { ui::guarded([this] { SpeedButton3Click(); }); });
    connect(ui_->SpeedButton4, &QPushButton::clicked, this, &TcpxxForm::SpeedButton4Click);
    connect(ui_->SpeedButton5, &QPushButton::clicked, this, &TcpxxForm::SpeedButton5Click);
}

TcpxxForm::~TcpxxForm() = default;

QString TcpxxForm::code() const { return text::trimmed(ui_->Edit1->text()); }

void TcpxxForm::showKitGroup(bool on)
{
    ui_->GroupBox2->setVisible(on);
    // Lets the window shrink or grow with the part group just hidden or shown.
    adjustSize();
}

void TcpxxForm::refreshSummary()
{
    ui_->Panel1->setText(stock::kitSummary({KitQtyTotal, KitValueTotal}));
}

void TcpxxForm::reopenParts()
{
    ui::reopenInGrid(ui_->DBGrid1, parts());
    ui::LayoutGridColumns(ui_->DBGrid1, QList<int>{70, 120, 60, 70});
}

// Empties the scratch parts and brings grid, totals and summary back to zero together. The dataset
// is closed first and reopened after the delete, so the grid shows the emptied table.
void TcpxxForm::resetParts()
{
    parts().close();
    stock::ClearKitParts(conn());
    reopenParts();
    KitQtyTotal = 0;
    KitValueTotal = 0;
    refreshSummary();
}

void TcpxxForm::PrepareAdd()
{
    // Fetched before any box is changed, so a database error here leaves the window as it was.
    const QString proposal = NextAutoNumber(AutoNumberKind::Product, AutoNumberOccasion::AddMode);
    stock::fillProductCategories(ui_->ComboBox1);
    stock::fillUnits(ui_->ComboBox2);
    ui_->Edit1->setText(proposal);
    for (QLineEdit* box : {ui_->Edit2, ui_->Edit3, ui_->Edit4, ui_->Edit5}) box->clear();
    for (QLineEdit* box : {ui_->CurrencyEdit1, ui_->CurrencyEdit2, ui_->CurrencyEdit3}) box->setText("0");
    ui_->CheckBox1->setChecked(false);
    ui_->CheckBox2->show();
    // Drops parts left in the scratch table by a product edited earlier.
    resetParts();
    showKitGroup(false);
    setWindowTitle(QStringLiteral("添加产品"));
    AddMode = true;
    ui_->Edit1->setEnabled(true);
    ui_->Edit1->setFocus();
}

bool TcpxxForm::PrepareEdit(const QString& productCode)
{
    db::DataSet& p = dorvexDMForm->ADOQ_cpbhxx;
    // The query is shared, so it is closed before it gets the new code and runs again.
    p.close();
    p.setParam("cpbh", productCode);
    p.open();
    // Leaves before any box is filled, so the caller must not show the window on false.
    if (p.isEmpty()) return false;
    stock::fillProductCategories(ui_->ComboBox1);
    stock::fillUnits(ui_->ComboBox2);
    selectText(ui_->ComboBox1, p.asString("类别"));
    selectText(ui_->ComboBox2, p.asString("单位"));
    ui_->Edit1->setText(p.asString("产品编号"));
    ui_->Edit2->setText(p.asString("产品名称"));
    ui_->Edit3->setText(p.asString("条码"));
    ui_->Edit4->setText(p.asString("规格"));
    ui_->Edit5->setText(p.asString("备注"));
    ui_->CurrencyEdit1->setText(text::formatNumber(p.asFloat("进价")));
    ui_->CurrencyEdit2->setText(text::formatNumber(p.asFloat("售价")));
    ui_->CurrencyEdit3->setText(text::formatNumber(p.asFloat("底价")));
    // Read while the product row is still open; the close on the next line ends access to it.
    const bool kit = p.asBool("套装组合");
    p.close();
    // setChecked does not emit clicked, so CheckBox1Click does not run and the part group is set
    // explicitly further down.
    ui_->CheckBox1->setChecked(kit);
    ui_->CheckBox2->hide();
    // LoadKitParts refills the table behind this dataset, so it is closed first and reopened
    // afterwards.
    parts().close();
    if (kit) {
        const stock::KitTotals t = stock::LoadKitParts(conn(), productCode);
        KitQtyTotal = t.quantity;
        KitValueTotal = t.value;
        reopenParts();
        refreshSummary();
    } else {
        resetParts();
    }
    showKitGroup(kit);
    setWindowTitle(QStringLiteral("修改产品"));
    AddMode = false;
    // The code is the key SaveProduct updates by; a changed one would miss the product being
    // edited.
    ui_->Edit1->setEnabled(false);
    ui_->Edit2->setFocus();
    return true;
}

void TcpxxForm::CheckBox1Click() { showKitGroup(ui_->CheckBox1->isChecked()); }

// Stops at the first failed check with the focus on the box concerned, where there is one. After a
// save the window either starts the next product or closes.
void TcpxxForm::BitBtn1Click()
{
    if (code().isEmpty()) {
        ui::showError(QStringLiteral("产品编号不能为空！"));
        ui_->Edit1->setFocus();
        return;
    }
    if (text::trimmed(ui_->Edit2->text()).isEmpty()) {
        ui::showError(QStringLiteral("产品名称不能为空！"));
        ui_->Edit2->setFocus();
        return;
    }
    for (QLineEdit* box : {ui_->CurrencyEdit1, ui_->CurrencyEdit2, ui_->CurrencyEdit3})
        if (!ui::moneyOk(box)) {
            ui::showNotice(QStringLiteral("请输入正确的价格！"));
            box->setFocus();
            return;
        }
    const bool kit = ui_->CheckBox1->isChecked();
    // Parts count only while the kit box is ticked. With the box clear they may stay in the
    // scratch table, and SaveProduct does not copy them.
    if (kit && parts().isEmpty()) {
        ui::showNotice(QStringLiteral("您勾选了套装组合，请添加套装组合产品！"));
        return;
    }
    stock::ProductRecord r;
    r.code = code();
    r.name = text::trimmed(ui_->Edit2->text());
    r.category = ui_->ComboBox1->currentText();
    r.barcode = text::trimmed(ui_->Edit3->text());
    r.unit = ui_->ComboBox2->currentText();
    r.packSize = text::trimmed(ui_->Edit4->text());
    r.note = text::trimmed(ui_->Edit5->text());
    r.purchasePrice = ui::boxNumber(ui_->CurrencyEdit1);
    r.salePrice = ui::boxNumber(ui_->CurrencyEdit2);
    r.floorPrice = ui::boxNumber(ui_->CurrencyEdit3);
    r.kit = kit;
    try {
        stock::SaveProduct(conn(), r, AddMode);
    } catch (const stock::Refused& refused) {
        ui::showError(refused.text());
        ui_->Edit1->setFocus();
        return;
    }
    // Emitted for each product saved, also when the window stays open for the next one.
    emit saved();
    // Continues with a fresh code based on the one just saved. Category, unit and the kit tick
    // keep their state, while texts, prices and parts are cleared.
    if (AddMode && ui_->CheckBox2->isChecked()) {
        ui_->Edit1->setText(NextAutoNumber(AutoNumberKind::Product, AutoNumberOccasion::SaveMode, r.code));
        for (QLineEdit* box : {ui_->Edit2, ui_->Edit3, ui_->Edit4, ui_->Edit5}) box->clear();
        for (QLineEdit* box : {ui_->CurrencyEdit1, ui_->CurrencyEdit2, ui_->CurrencyEdit3}) box->setText("0");
        resetParts();
        ui_->Edit1->setFocus();
        return;
    }
    parts().close();
    QDialog::accept();
}

void TcpxxForm::SpeedButton1Click()
{
    // When editing, the picker gets the product's own code; when adding, the code in the box is
    // only a proposal, so NoMatchKey stands in for it.
    if (!picker_->Prepare(AddMode ? ui::NoMatchKey : code())) return;
    ui::showModal(picker_);
    if (!picker_->Confirmed) return;
    const TtzzhcpForm::Pick& pick = picker_->Picked;
    // AddKitPart inserts through the connection, not through this dataset, so the dataset is
    // closed first and reopened on both outcomes to show the current rows.
    parts().close();
    if (!stock::AddKitPart(conn(), pick.code, pick.name, pick.quantity, pick.salePrice)) {
        reopenParts();
        ui::showError(QStringLiteral("该产品已存在！"));
        return;
    }
    reopenParts();
    parts().locate(QStringLiteral("产品编号"), pick.code, true);
    // Must add what AddKitPart stored: 2 pieces at 15 raise the quantity by 2 and the value by 30.
    KitQtyTotal += pick.quantity;
    KitValueTotal += stock::partValue(pick.salePrice, pick.quantity);
    refreshSummary();
}

// Changes the quantity of the current part, from the button or a double click in the grid. Without
// rows it does nothing.
void TcpxxForm::SpeedButton2Click()
{
    if (!ui::hasRows(parts())) return;
    quantity_->Prepare(parts().asString("产品编号"), parts().asString("产品名称"), parts().asFloat("数量"));
    ui::showModal(quantity_);
    if (!quantity_->Confirmed) return;
    const double q = quantity_->NewQty;
    parts().edit();
    parts().setValue(QStringLiteral("数量"), q);
    parts().setValue(QStringLiteral("价值"), stock::partValue(quantity_->PartPrice, q));
    parts().post();
    // Only the difference goes into the totals: with PartQty 2, PartPrice 10 and a new quantity of
    // 5, the quantity rises by 3 and the value by 30.
    KitQtyTotal = KitQtyTotal - quantity_->PartQty + q;
    KitValueTotal += stock::partValue(quantity_->PartPrice, q - quantity_->PartQty);
    refreshSummary();
}

void TcpxxForm::SpeedButton3Click()
{
    if (!ui::hasRows(parts())) return;
    if (!ui::confirm(QStringLiteral("是否要从套装组合中删除该产品？"))) return;
    // Both figures come from the current row, so they are subtracted before the row is removed.
    KitQtyTotal -= parts().asFloat("数量");
    KitValueTotal -= parts().asFloat("价值");
    refreshSummary();
    parts().remove();
}

void TcpxxForm::SpeedButton4Click()
{
    // The list editor is an optional hook; while none is set the button does nothing.
    if (const auto& edit = services::entries().editLookupList) edit(services::ProductCategoryList, ui_->ComboBox1);
}

void TcpxxForm::SpeedButton5Click()
{
    if (const auto& edit = services::entries().editLookupList) edit(services::UnitList, ui_->ComboBox2);
}

// Also reached by Escape and the window's close button. The scratch rows stay until the next
// Prepare call replaces or clears them.
void TcpxxForm::reject()
{
    parts().close();
    QDialog::reject();
}
