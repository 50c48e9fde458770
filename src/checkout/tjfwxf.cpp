/*
 * Settles one service line of the sale basket, with price or rate, count, bed and serving staff.
 * PrepareAdd takes a row already appended and the picker's current row, PrepareEdit the values of
 * an existing line; both load the staff rows into the shared data set ADODS_tmpygtc1. The staff
 * buttons work on that list, BitBtn1Click writes the line and sets LineSaved, and done closes the
 * list and drops an appended row that was not saved.
 */
#include "checkout/tjfwxf.h"
#include "ui_tjfwxf.h"
#include "checkout/data/basket.h"
#include "checkout/data/lineprice.h"
#include "checkout/linepriceboxes.h"
#include "checkout/tjygtc.h"
#include "core/data/datamodule.h"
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

TtjfwxfForm::TtjfwxfForm(QWidget* parent) : QDialog(parent), ui_(new Ui::TtjfwxfForm)
{
    ui_->setupUi(this);
    boxes_ = new checkout::LinePriceBoxes(ui_->CurrencyEdit1, ui_->Edit1, ui_->CurrencyEdit2, ui_->Edit2,
                                          ui_->CurrencyEdit3, this);
    ui_->DBGrid1->setDataSet(&dm().ADODS_tmpygtc1);
    ui_->DBGrid1->setRowSelect(true);
    ui::installEnterAsTab(this);
    connect(ui_->SpeedButton1, &QPushButton::clicked, this, [this] {
        ui::guarded([&] {
            checkout::addLineStaff(checkout::ServiceKind, ui_->Label5->text(), boxes_->price(),
                                   QStringLiteral("该服务项目没有提成策略，不参与提成！"));
            ui::LayoutGridColumns(ui_->DBGrid1, StaffWidths);
        });
    });
    // Shared by the button and a double click on a staff row. The price is read from the boxes at
    // that moment, so a price changed in the dialog counts before the line is saved.
    auto modify = [this] {
        ui::guarded([&] {
            checkout::modifyLineStaff(checkout::ServiceKind, ui_->Label5->text(), boxes_->price());
            ui::LayoutGridColumns(ui_->DBGrid1, StaffWidths);
        });
    };
    connect(ui_->SpeedButton2, &QPushButton::clicked, this, modify);
    connect(ui_->DBGrid1, &ui::DataGrid::cellDoubleClicked, this, modify);
    connect(ui_->SpeedButton3, &QPushButton::clicked, this, [] { ui::guarded([] { checkout::removeLineStaff(); }); });
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TtjfwxfForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TtjfwxfForm::reject);
}

TtjfwxfForm::~TtjfwxfForm() = default;

void TtjfwxfForm::fillBeds(const QString& selected)
{
    ui_->ComboBox1->clear();
    ui_->ComboBox1->addItems(checkout::bedNumbers());
    // No bed is selected, index -1, for a new line and also when the line's bed is not in the
    // list, as findText then returns -1.
    ui_->ComboBox1->setCurrentIndex(selected.isEmpty() ? -1 : ui_->ComboBox1->findText(selected));
}

void TtjfwxfForm::PrepareAdd(qint64 rowId, const db::DataSet& s, const checkout::ItemPrice& price)
{
    ui_->Label5->setText(s.asString("项目编号"));
    ui_->Label6->setText(s.asString("项目名称"));
    // The name 无 stands for no promotion; it is shown, and later saved, as an empty text.
    ui_->Label7->setText(price.promotion == QStringLiteral("无") ? QString() : price.promotion);
    ui_->Label13->setText(QStringLiteral("本次服务需要") + QString::number(s.asInt("服务时间(分钟)")) +
                          QStringLiteral("分钟"));
    boxes_->set(s.asFloat("单价"), text::formatNumber(price.rate), price.price, 1);
    FloorPrice = s.asFloat("底价");
    fillBeds({});
    checkout::loadWorkingStaff(checkout::ServiceKind, 0);
    ui::LayoutGridColumns(ui_->DBGrid1, StaffWidths);
    AddMode = true;
    RowId = rowId;
    // A new line's row id is also the key of its staff rows; an edited line brings a key of its
    // own in PrepareEdit.
    LineNo = rowId;
    OldLineTotal = 0;
    LineSaved = false;
}

void TtjfwxfForm::PrepareEdit(const checkout::ServiceLine& b)
{
    ui_->Label5->setText(b.itemNo);
    ui_->Label6->setText(b.itemName);
    ui_->Label7->setText(b.promotion);
    ui_->Label13->setText(b.serviceTime);
    boxes_->set(b.listPrice, text::formatNumber(b.rate), b.price, b.count);
    ui_->CurrencyEdit3->setText(text::formatMoney(b.total));
    fillBeds(b.bed);
    RowId = b.rowId;
    LineNo = b.key;
    checkout::loadWorkingStaff(checkout::ServiceKind, LineNo);
    ui::LayoutGridColumns(ui_->DBGrid1, StaffWidths);
    AddMode = false;
    OldLineTotal = b.total;
    FloorPrice = b.floorPrice;
    LineSaved = false;
}

// settleEmpty comes first, so the floor check and the save work on the same figures. A refusal or
// a failed save returns with the dialog open and LineSaved false.
void TtjfwxfForm::BitBtn1Click()
{
    boxes_->settleEmpty();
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
    s.bed = ui_->ComboBox1->currentText();
    s.serviceTime = ui_->Label13->text();
    if (!ui::guarded([&] { checkout::saveServiceLine(s); })) return;
    LineTotal = s.total;
    LineSaved = true;
    accept();
}

void TtjfwxfForm::done(int r)
{
    ui::guarded([&] {
        dm().ADODS_tmpygtc1.close();
        if (AddMode && !LineSaved) checkout::discardServiceLine(RowId);
    });
    QDialog::done(r);
}
