#include "checkout/tjfwxf.h"
#include "ui_tjfwxf.h"
#include "checkout/basket.h"
#include "checkout/lineprice.h"
#include "checkout/tjygtc.h"
#include "core/data/datamodule.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"

namespace {
TdorvexDMForm& dm() { return *dorvexDMForm; }
const QList<int> StaffWidths{60, 60, ui::Hidden, 92, 60, 70, 60};
}

TtjfwxfForm::TtjfwxfForm(QWidget* parent) : QDialog(parent), ui(new Ui::TtjfwxfForm)
{
    ui->setupUi(this);
    boxes = new checkout::LinePriceBoxes(ui->CurrencyEdit1, ui->Edit1, ui->CurrencyEdit2, ui->Edit2,
                                         ui->CurrencyEdit3, this);
    ui->DBGrid1->setDataSet(&dm().ADODS_tmpygtc1);
    ui->DBGrid1->setRowSelect(true);
    ui::installEnterAsTab(this);
    auto unitPrice = [this] { return boxes->price(); };
    connect(ui->SpeedButton1, &QPushButton::clicked, this, [this, unitPrice] {
        checkout::addLineStaff(checkout::ServiceKind, ui->Label5->text(), unitPrice(),
                               QStringLiteral("该服务项目没有提成策略，不参与提成！"));
        ui::LayoutGridColumns(ui->DBGrid1, StaffWidths);
    });
    auto modify = [this, unitPrice] {
        checkout::modifyLineStaff(checkout::ServiceKind, ui->Label5->text(), unitPrice());
        ui::LayoutGridColumns(ui->DBGrid1, StaffWidths);
    };
    connect(ui->SpeedButton2, &QPushButton::clicked, this, modify);
    connect(ui->DBGrid1, &ui::DataGrid::cellDoubleClicked, this, modify);
    connect(ui->SpeedButton3, &QPushButton::clicked, this, [] { checkout::removeLineStaff(); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TtjfwxfForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TtjfwxfForm::reject);
}

TtjfwxfForm::~TtjfwxfForm() = default;

void TtjfwxfForm::fillBeds(const QString& selected)
{
    ui->ComboBox1->clear();
    db::DataSet beds(&dm().mainADOC, "select [座号] from [床位信息] order by [座号]");
    beds.open();
    for (beds.first(); !beds.eof(); beds.next()) ui->ComboBox1->addItem(beds.asString("座号"));
    ui->ComboBox1->setCurrentIndex(selected.isEmpty() ? -1 : ui->ComboBox1->findText(selected));
}

void TtjfwxfForm::PrepareAdd(qint64 rowId, const db::DataSet& s, const checkout::ItemPrice& price)
{
    ui->Label5->setText(s.asString("项目编号"));
    ui->Label6->setText(s.asString("项目名称"));
    ui->Label7->setText(price.promotion == QStringLiteral("无") ? QString() : price.promotion);
    ui->Label13->setText(QStringLiteral("本次服务需要") + QString::number(s.asInt("服务时间(分钟)")) +
                         QStringLiteral("分钟"));
    boxes->set(s.asFloat("单价"), text::formatNumber(price.rate), price.price, 1);
    FloorPrice = s.asFloat("底价");
    fillBeds({});
    checkout::loadWorkingStaff(checkout::ServiceKind, 0);
    ui::LayoutGridColumns(ui->DBGrid1, StaffWidths);
    AddMode = true;
    RowId = rowId;
    LineNo = rowId;
    OldLineTotal = 0;
    LineSaved = false;
}

bool TtjfwxfForm::PrepareEdit()
{
    const db::DataSet& b = dm().ADODS_tmpxffw;
    if (!ui::hasRows(b)) return false;
    ui->Label5->setText(b.asString("项目编号"));
    ui->Label6->setText(b.asString("项目名称"));
    ui->Label7->setText(b.asString("促销方案"));
    ui->Label13->setText(b.asString("服务时间"));
    boxes->set(b.asFloat("原价"), text::formatNumber(b.asFloat("折扣")), b.asFloat("优惠价"), b.asInt("次数"));
    ui->CurrencyEdit3->setText(text::formatMoney(b.asFloat("合计")));
    fillBeds(b.asString("床位"));
    RowId = b.asInt("编号");
    LineNo = checkout::lineKey(b);
    checkout::loadWorkingStaff(checkout::ServiceKind, LineNo);
    ui::LayoutGridColumns(ui->DBGrid1, StaffWidths);
    AddMode = false;
    OldLineTotal = b.asFloat("合计");
    FloorPrice = b.asFloat("底价");
    LineSaved = false;
    return true;
}

void TtjfwxfForm::BitBtn1Click()
{
    boxes->settleEmpty();
    if (const QString refused = checkout::floorPriceRefusal(boxes->price(), FloorPrice); !refused.isEmpty()) {
        ui::showNotice(refused);
        ui->CurrencyEdit2->setFocus();
        return;
    }
    db::Connection& c = dm().mainADOC;
    {
        db::Transaction t(c);
        const QString staff = checkout::saveWorkingStaff(checkout::ServiceKind, LineNo);
        const qint64 unitPoints =
            c.scalar("select [单位积分] from [临时消费服务] where [编号]=:bh", {{"bh", RowId}}).toLongLong();
        c.exec("update [临时消费服务] set [折扣]=:zk,[优惠价]=:yhj,[次数]=:cs,[合计]=:hj,[积分]=:jf,[床位]=:cw,"
               "[促销方案]=:cxfa,[服务时间]=:fwsj,[员工]=:yg where [编号]=:bh",
               {{"zk", boxes->rate()}, {"yhj", boxes->price()}, {"cs", boxes->count()}, {"hj", boxes->total()},
                {"jf", unitPoints * boxes->count()}, {"cw", ui->ComboBox1->currentText()},
                {"cxfa", ui->Label7->text().isEmpty() ? QStringLiteral("无") : ui->Label7->text()},
                {"fwsj", ui->Label13->text()}, {"yg", staff}, {"bh", RowId}});
        t.commit();
    }
    LineTotal = boxes->total();
    LineSaved = true;
    accept();
}

void TtjfwxfForm::done(int r)
{
    dm().ADODS_tmpygtc1.close();
    if (AddMode && !LineSaved)
        dm().mainADOC.exec("delete from [临时消费服务] where [编号]=:bh", {{"bh", RowId}});
    QDialog::done(r);
}
