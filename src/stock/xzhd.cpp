/*
 * Collects product lines for a stock note before they are moved onto it. A product comes from the
 * filtered list or a barcode, goes through the line dialog and is appended to a working table.
 * Saving moves that table onto the note and returns the amount added; cancelling leaves the note
 * alone. Prepare must run first, since it empties the working table and sets the direction and
 * title.
 */
#include "stock/xzhd.h"
#include "ui_xzhd.h"

#include "core/data/datamodule.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "stock/cprkxx.h"

namespace {
db::DataSet& products() { return dorvexDMForm->ADODS_cpjckxx; }
db::DataSet& picked() { return dorvexDMForm->ADODS_tmpxzhd; }
}

TxzhdForm::TxzhdForm(TcprkxxForm* line, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TxzhdForm>()), line_(line)
{
    ui_->setupUi(this);
    ui_->DBGrid1->setRowSelect(true);
    ui_->DBGrid2->setRowSelect(true);
    connect(ui_->Edit1, &QLineEdit::textChanged, this, &TxzhdForm::Edit1Change);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, [this] { ui::guarded([this] { BitBtn1Click(); }); });
    // A double click on a product does the same as the add button.
    connect(ui_->DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this] { ui::guarded([this] { BitBtn1Click(); }); });
    connect(ui_->Edit2, &QLineEdit::returnPressed, this, [this] { ui::guarded([this] { Edit2Enter(); }); });
    connect(ui_->BitBtn2, &QPushButton::clicked, this, [this] { ui::guarded([this] { BitBtn2Click(); }); });
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &TxzhdForm::BitBtn3Click);
}

TxzhdForm::~TxzhdForm() = default;

void TxzhdForm::layoutPicked()
{
    // Hidden columns still belong to the data set, so addLine can fill them.
    const int H = ui::Hidden;
    ui::LayoutGridColumns(ui_->DBGrid2, QList<int>{H, 70, 100, 50, H, 55, 55, 60, H});
}

bool TxzhdForm::Prepare(stock::NoteKind kind)
{
    Confirmed = false;
    AddedAmount = 0;
    products().setFiltered(false);
    ui::reopenInGrid(ui_->DBGrid1, products());
    ui::LayoutGridColumns(ui_->DBGrid1, QList<int>{70, 100, 55, 45, 60, 55});
    // Closed before its rows are deleted through the connection, then reopened on the empty table.
    picked().close();
    stock::ClearPickedLines(dorvexDMForm->mainADOC);
    ui::reopenInGrid(ui_->DBGrid2, picked());
    layoutPicked();
    {
        // Keeps the clearing from firing Edit1Change on the list just opened.
        const QSignalBlocker quiet(ui_->Edit1);
        ui_->Edit1->clear();
    }
    ui_->Edit2->clear();
    NoteKind = kind == stock::NoteKind::In ? 1 : 2;
    setWindowTitle(kind == stock::NoteKind::In ? QStringLiteral("添加入库产品") : QStringLiteral("添加出库产品"));
    return true;
}

void TxzhdForm::Edit1Change()
{
    ui::ApplyTextFilter(products(), {QStringLiteral("产品编号"), QStringLiteral("产品名称")}, ui_->Edit1);
}

void TxzhdForm::addLine(const QString& code, const QString& name, const QString& unit, const QString& packSize,
                        double price)
{
    // The dialog gets this window's title, which Prepare set for stock-in or stock-out.
    line_->Prepare({code, name, unit, packSize, QString(), price, 1, 0}, 1, 0, windowTitle());
    ui::showModal(line_);
    // A dismissed line dialog leaves the working table as it was.
    if (!line_->Confirmed) return;
    const TcprkxxForm::Line& l = line_->Result;
    // Counted before append so the new row is not included: with two lines already picked, the
    // next one gets 序号 3.
    const int n = picked().recordCount();
    picked().append();
    picked().setValue(QStringLiteral("序号"), n + 1);
    picked().setValue(QStringLiteral("产品编号"), l.code);
    picked().setValue(QStringLiteral("产品名称"), l.name);
    picked().setValue(QStringLiteral("单位"), l.unit);
    picked().setValue(QStringLiteral("规格"), l.packSize);
    picked().setValue(QStringLiteral("单价"), l.price);
    picked().setValue(QStringLiteral("数量"), l.quantity);
    picked().setValue(QStringLiteral("金额"), l.amount);
    picked().setValue(QStringLiteral("备注"), l.note);
    picked().post();
}

void TxzhdForm::BitBtn1Click()
{
    if (!ui::hasRows(products())) return;
    addLine(products().asString("产品编号"), products().asString("产品名称"), products().asString("单位"),
            products().asString("规格"), products().asFloat("进价"));
}

void TxzhdForm::Edit2Enter()
{
    const QString code = text::trimmed(ui_->Edit2->text());
    if (code.isEmpty()) return;
    db::DataSet& byBarcode = dorvexDMForm->ADOQ_cptmxx;
    // The set stays open on no path out of this lookup; closing it here also makes open run with
    // the new barcode.
    byBarcode.close();
    byBarcode.setParam("tm", code);
    byBarcode.open();
    if (byBarcode.isEmpty()) {
        byBarcode.close();
        ui::showNotice(QStringLiteral("没有找到与该条码相匹配的产品，请检查！"));
        ui_->Edit2->clear();
        ui_->Edit2->setFocus();
        return;
    }
    // If several products share the barcode, the first row is taken.
    byBarcode.first();
    // Copied into locals because the set is closed before the line dialog opens.
    const QString no = byBarcode.asString("产品编号"), name = byBarcode.asString("产品名称"),
                  unit = byBarcode.asString("单位"), packSize = byBarcode.asString("规格");
    const double price = byBarcode.asFloat("进价");
    byBarcode.close();
    addLine(no, name, unit, packSize, price);
    // Cleared and focused again so the next barcode can be entered straight away, even if the line
    // was dismissed.
    ui_->Edit2->clear();
    ui_->Edit2->setFocus();
}

void TxzhdForm::BitBtn2Click()
{
    // Released before the lines are moved through the connection.
    picked().close();
    AddedAmount = stock::AddPickedLinesToNote(dorvexDMForm->mainADOC);
    // Set only after the call returns, so an exception leaves the note unconfirmed for the caller.
    Confirmed = true;
    // The save also ends through reject for its clean-up, so callers test Confirmed, not the
    // dialog result.
    reject();
}

void TxzhdForm::BitBtn3Click()
{
    // Asks only if lines have been picked; an empty list closes at once.
    if (ui::hasRows(picked()) && !ui::confirm(QStringLiteral("取消后您添加的商品将删除，确定吗？"))) return;
    reject();
}

void TxzhdForm::reject()
{
    products().setFiltered(false);
    products().close();
    picked().close();
    QDialog::reject();
}
