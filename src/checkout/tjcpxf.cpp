/*
 * Settles one product line of the sale basket: price or rate, quantity and the staff who share in
 * it. The caller runs PrepareAdd for a row it has just appended, or PrepareEdit for an existing
 * one, then shows the dialog and reads LineSaved, LineTotal and OldLineTotal. BitBtn1Click checks
 * stock and floor price before saving, and done closes the staff list on each way out and removes
 * an appended row that was not saved. The staff list is the shared data set ADODS_tmpygtc1, loaded
 * by both Prepare functions.
 */
#include "checkout/tjcpxf.h"
#include "ui_tjcpxf.h"
#include "checkout/data/basket.h"
#include "checkout/data/lineprice.h"
#include "checkout/linepriceboxes.h"
#include "checkout/tjygtc.h"
#include "core/data/datamodule.h"
#include "core/data/settings.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"

namespace {
TdorvexDMForm& dm() { return *dorvexDMForm; }
const QList<int> StaffWidths{60, 60, ui::Hidden, 92, 60, 70, 60};
}

TtjcpxfForm::TtjcpxfForm(QWidget* parent) : QDialog(parent), ui_(new Ui::TtjcpxfForm)
{
    ui_->setupUi(this);
    boxes_ = new checkout::LinePriceBoxes(ui_->CurrencyEdit1, ui_->Edit1, ui_->CurrencyEdit2, ui_->Edit2,
                                          ui_->CurrencyEdit3, this);
    ui_->DBGrid1->setDataSet(&dm().ADODS_tmpygtc1);
    ui_->DBGrid1->setRowSelect(true);
    ui::installEnterAsTab(this);
    connect(ui_->SpeedButton1, &QPushButton::clicked, this, [this] {
        ui::guarded([&] {
            checkout::addLineStaff(checkout::ProductKind, ui_->Label5->text(), boxes_->price(),
                                   QStringLiteral("该产品没有提成策略，不参与提成！"));
            ui::LayoutGridColumns(ui_->DBGrid1, StaffWidths);
        });
    });
    auto modify = [this] {
        ui::guarded([&] {
            checkout::modifyLineStaff(checkout::ProductKind, ui_->Label5->text(), boxes_->price());
            ui::LayoutGridColumns(ui_->DBGrid1, StaffWidths);
        });
    };
    connect(ui_->SpeedButton2, &QPushButton::clicked, this, modify);
    connect(ui_->DBGrid1, &ui::DataGrid::cellDoubleClicked, this, modify);
    connect(ui_->SpeedButton3, &QPushButton::clicked, this, [] { ui::guarded([] { checkout::removeLineStaff(); }); });
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TtjcpxfForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TtjcpxfForm::reject);
}

TtjcpxfForm::~TtjcpxfForm() = default;

// The row must already be in the basket, as its id serves here as both RowId and LineNo.
// OldLineTotal is 0, so the caller adds the whole new total.
void TtjcpxfForm::PrepareAdd(qint64 rowId, const db::DataSet& p, const checkout::ItemPrice& price)
{
    ui_->Label5->setText(p.asString("产品编号"));
    ui_->Label6->setText(p.asString("产品名称"));
    ui_->Label7->setText(price.promotion == QStringLiteral("无") ? QString() : price.promotion);
    boxes_->set(p.asFloat("售价"), text::formatNumber(price.rate), price.price, 1);
    StockQty = p.asFloat("库存数量");
    FloorPrice = p.asFloat("底价");
    checkout::loadWorkingStaff(checkout::ProductKind, 0);
    ui::LayoutGridColumns(ui_->DBGrid1, StaffWidths);
    AddMode = true;
    RowId = LineNo = rowId;
    OldLineTotal = 0;
    LineSaved = false;
    OtherLinesQty = checkout::productQtyInBasket(ui_->Label5->text(), RowId);
}

void TtjcpxfForm::PrepareEdit(const checkout::ProductLine& b)
{
    ui_->Label5->setText(b.itemNo);
    ui_->Label6->setText(b.itemName);
    ui_->Label7->setText(b.promotion);
    boxes_->set(b.listPrice, text::formatNumber(b.rate), b.price, b.count);
    // Set after the boxes are filled, so the line's stored total is what the user sees first.
    ui_->CurrencyEdit3->setText(text::formatMoney(b.total));
    RowId = b.rowId;
    LineNo = b.key;
    checkout::loadWorkingStaff(checkout::ProductKind, LineNo);
    ui::LayoutGridColumns(ui_->DBGrid1, StaffWidths);
    AddMode = false;
    OldLineTotal = b.total;
    StockQty = b.stockQty;
    FloorPrice = b.floorPrice;
    LineSaved = false;
    OtherLinesQty = checkout::productQtyInBasket(b.itemNo, RowId);
}

// Nothing is written until both checks pass, and a failed save leaves the dialog open with its
// input. With 5 in stock and 3 on other lines, a count of 2 passes (5 is not more than 5) and a
// count of 3 is refused.
void TtjcpxfForm::BitBtn1Click()
{
    boxes_->settleEmpty();
    bool allowNegative = false;
    if (!ui::guarded([&] { allowNegative = settings::readSystemParams().allowNegativeStock; })) return;
    // Other lines of the same product count against the stock too, or two
    // lines could sell what is there once.
    if (!allowNegative && double(boxes_->count()) + OtherLinesQty > StockQty) {
        ui::showNotice(QStringLiteral("产品库存不足！"));
        ui_->Edit2->setFocus();
        return;
    }
    if (const QString refused = checkout::floorPriceRefusal(boxes_->price(), FloorPrice); !refused.isEmpty()) {
        ui::showNotice(refused);
        ui_->CurrencyEdit2->setFocus();
        return;
    }
    checkout::LineSettlement s;
    s.rowId = RowId;
    s.key = LineNo;
    s.rate = boxes_->rate();
    s.price = boxes_->price();
    s.count = boxes_->count();
    s.total = boxes_->total();
    s.promotion = ui_->Label7->text();
    if (!ui::guarded([&] { checkout::saveProductLine(s); })) return;
    LineTotal = s.total;
    LineSaved = true;
    accept();
}

// accept and reject both end here, so LineSaved has to be set before accept is called; otherwise
// the line just saved in add mode would be discarded. A database failure in the clean-up is shown
// and the dialog still closes.
void TtjcpxfForm::done(int r)
{
    ui::guarded([&] {
        dm().ADODS_tmpygtc1.close();
        if (AddMode && !LineSaved) checkout::discardProductLine(RowId);
    });
    QDialog::done(r);
}
