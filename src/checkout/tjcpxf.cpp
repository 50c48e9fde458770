#include "checkout/tjcpxf.h"
#include "ui_tjcpxf.h"
#include "checkout/basket.h"
#include "checkout/lineprice.h"
#include "checkout/tjygtc.h"
#include "core/data/datamodule.h"
#include "core/data/settings.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"

namespace {
TdorvexDMForm& dm() { return *dorvexDMForm; }
const QList<int> StaffWidths{60, 60, ui::Hidden, 92, 60, 70, 60};
}

TtjcpxfForm::TtjcpxfForm(QWidget* parent) : QDialog(parent), ui(new Ui::TtjcpxfForm)
{
    ui->setupUi(this);
    boxes = new checkout::LinePriceBoxes(ui->CurrencyEdit1, ui->Edit1, ui->CurrencyEdit2, ui->Edit2,
                                         ui->CurrencyEdit3, this);
    ui->DBGrid1->setDataSet(&dm().ADODS_tmpygtc1);
    ui->DBGrid1->setRowSelect(true);
    ui::installEnterAsTab(this);
    connect(ui->SpeedButton1, &QPushButton::clicked, this, [this] {
        checkout::addLineStaff(checkout::ProductKind, ui->Label5->text(), boxes->price(),
                               QStringLiteral("该产品没有提成策略，不参与提成！"));
        ui::LayoutGridColumns(ui->DBGrid1, StaffWidths);
    });
    auto modify = [this] {
        checkout::modifyLineStaff(checkout::ProductKind, ui->Label5->text(), boxes->price());
        ui::LayoutGridColumns(ui->DBGrid1, StaffWidths);
    };
    connect(ui->SpeedButton2, &QPushButton::clicked, this, modify);
    connect(ui->DBGrid1, &ui::DataGrid::cellDoubleClicked, this, modify);
    connect(ui->SpeedButton3, &QPushButton::clicked, this, [] { checkout::removeLineStaff(); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TtjcpxfForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TtjcpxfForm::reject);
}

TtjcpxfForm::~TtjcpxfForm() = default;

void TtjcpxfForm::countOtherLines()
{
    OtherLinesQty = dm().mainADOC.scalar("select sum([数量]) from [临时消费产品] where [产品编号]=:cpbh and [编号]<>:bh",
                                         {{"cpbh", ui->Label5->text()}, {"bh", RowId}}).toDouble();
}

void TtjcpxfForm::PrepareAdd(qint64 rowId, const db::DataSet& p, const checkout::ItemPrice& price)
{
    ui->Label5->setText(p.asString("产品编号"));
    ui->Label6->setText(p.asString("产品名称"));
    ui->Label7->setText(price.promotion == QStringLiteral("无") ? QString() : price.promotion);
    boxes->set(p.asFloat("售价"), text::formatNumber(price.rate), price.price, 1);
    StockQty = p.asFloat("库存数量");
    FloorPrice = p.asFloat("底价");
    checkout::loadWorkingStaff(checkout::ProductKind, 0);
    ui::LayoutGridColumns(ui->DBGrid1, StaffWidths);
    AddMode = true;
    RowId = LineNo = rowId;
    OldLineTotal = 0;
    LineSaved = false;
    countOtherLines();
}

bool TtjcpxfForm::PrepareEdit()
{
    const db::DataSet& b = dm().ADODS_tmpxfcp;
    if (!ui::hasRows(b)) return false;
    ui->Label5->setText(b.asString("产品编号"));
    ui->Label6->setText(b.asString("产品名称"));
    ui->Label7->setText(b.asString("促销方案"));
    boxes->set(b.asFloat("原价"), text::formatNumber(b.asFloat("折扣")), b.asFloat("优惠价"), b.asInt("数量"));
    ui->CurrencyEdit3->setText(text::formatMoney(b.asFloat("合计")));
    RowId = b.asInt("编号");
    LineNo = checkout::lineKey(b);
    checkout::loadWorkingStaff(checkout::ProductKind, LineNo);
    ui::LayoutGridColumns(ui->DBGrid1, StaffWidths);
    AddMode = false;
    OldLineTotal = b.asFloat("合计");
    StockQty = b.asFloat("库存数量");
    FloorPrice = b.asFloat("底价");
    LineSaved = false;
    countOtherLines();
    return true;
}

void TtjcpxfForm::BitBtn1Click()
{
    boxes->settleEmpty();
    // Other lines of the same product count against the stock too, or two
    // lines could sell what is there once.
    if (!settings::readSystemParams().allowNegativeStock && double(boxes->count()) + OtherLinesQty > StockQty) {
        ui::showNotice(QStringLiteral("产品库存不足！"));
        ui->Edit2->setFocus();
        return;
    }
    if (const QString refused = checkout::floorPriceRefusal(boxes->price(), FloorPrice); !refused.isEmpty()) {
        ui::showNotice(refused);
        ui->CurrencyEdit2->setFocus();
        return;
    }
    db::Connection& c = dm().mainADOC;
    {
        db::Transaction t(c);
        const QString staff = checkout::saveWorkingStaff(checkout::ProductKind, LineNo);
        const qint64 unitPoints =
            c.scalar("select [单位积分] from [临时消费产品] where [编号]=:bh", {{"bh", RowId}}).toLongLong();
        c.exec("update [临时消费产品] set [折扣]=:zk,[优惠价]=:yhj,[数量]=:sl,[合计]=:hj,[积分]=:jf,[促销方案]=:cxfa,"
               "[员工]=:yg where [编号]=:bh",
               {{"zk", boxes->rate()}, {"yhj", boxes->price()}, {"sl", boxes->count()}, {"hj", boxes->total()},
                {"jf", unitPoints * boxes->count()},
                {"cxfa", ui->Label7->text().isEmpty() ? QStringLiteral("无") : ui->Label7->text()},
                {"yg", staff}, {"bh", RowId}});
        t.commit();
    }
    LineTotal = boxes->total();
    LineSaved = true;
    accept();
}

void TtjcpxfForm::done(int r)
{
    dm().ADODS_tmpygtc1.close();
    if (AddMode && !LineSaved)
        dm().mainADOC.exec("delete from [临时消费产品] where [编号]=:bh", {{"bh", RowId}});
    QDialog::done(r);
}
