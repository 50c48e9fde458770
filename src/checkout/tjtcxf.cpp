#include "checkout/tjtcxf.h"
#include "ui_tjtcxf.h"
#include "checkout/basket.h"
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

TtjtcxfForm::TtjtcxfForm(QWidget* parent) : QDialog(parent), ui(new Ui::TtjtcxfForm)
{
    ui->setupUi(this);
    ui->DBGrid1->setDataSet(&dm().ADODS_tmpygtc1);
    ui->DBGrid1->setRowSelect(true);
    ui::installDigitFilter(ui->Edit1);
    connect(ui->Edit1, &QLineEdit::editingFinished, this, &TtjtcxfForm::Edit1Exit);
    connect(ui->SpeedButton1, &QPushButton::clicked, this, [this] {
        checkout::addLineStaff(checkout::ServiceKind, ui->Label5->text(), UnitPrice,
                               QStringLiteral("该服务项目没有提成策略，不参与提成！"));
        ui::LayoutGridColumns(ui->DBGrid1, StaffWidths);
    });
    auto modify = [this] {
        checkout::modifyLineStaff(checkout::ServiceKind, ui->Label5->text(), UnitPrice);
        ui::LayoutGridColumns(ui->DBGrid1, StaffWidths);
    };
    connect(ui->SpeedButton2, &QPushButton::clicked, this, modify);
    connect(ui->DBGrid1, &ui::DataGrid::cellDoubleClicked, this, modify);
    connect(ui->SpeedButton3, &QPushButton::clicked, this, [] { checkout::removeLineStaff(); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TtjtcxfForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TtjtcxfForm::reject);
}

TtjtcxfForm::~TtjtcxfForm() = default;

bool TtjtcxfForm::Prepare()
{
    const db::DataSet& b = dm().ADODS_tmpxftc;
    if (!ui::hasRows(b)) return false;
    ui->Label5->setText(b.asString("项目编号"));
    ui->Label6->setText(b.asString("项目名称"));
    UnitPrice = b.asFloat("单价");
    RemainingCount = int(b.asInt("卡内剩余次数"));
    UseCount = int(b.asInt("本次消费次数"));
    ui->Label7->setText(text::moneyYuan(UnitPrice));
    ui->Label8->setText(QString::number(RemainingCount) + QStringLiteral("次"));
    const qint64 minutes = b.asInt("服务时间");
    ui->Label13->setText(minutes != 0 ? QStringLiteral("本次服务需要") + QString::number(minutes) + QStringLiteral("分钟")
                                      : QString());
    const int uses = UseCount != 0 ? UseCount : 1;
    ui->Edit1->setText(QString::number(uses));
    ui->Label9->setText(QString::number(RemainingCount - uses) + QStringLiteral("次"));
    ui->ComboBox1->clear();
    db::DataSet beds(&dm().mainADOC, "select [座号] from [床位信息] order by [座号]");
    beds.open();
    for (beds.first(); !beds.eof(); beds.next()) ui->ComboBox1->addItem(beds.asString("座号"));
    ui->ComboBox1->setCurrentIndex(ui->ComboBox1->findText(b.asString("床位")));
    RowId = b.asInt("编号");
    LineNo = checkout::lineKey(b);
    checkout::loadWorkingStaff(checkout::PackageKind, LineNo);
    ui::LayoutGridColumns(ui->DBGrid1, StaffWidths);
    LineSaved = false;
    return true;
}

void TtjtcxfForm::Edit1Exit()
{
    if (ui->Edit1->text().trimmed().isEmpty()) ui->Edit1->setText("0");
    ui->Label9->setText(QString::number(RemainingCount - ui::boxInt(ui->Edit1)) + QStringLiteral("次"));
}

void TtjtcxfForm::BitBtn1Click()
{
    if (ui->Edit1->text().trimmed().isEmpty()) ui->Edit1->setText("0");
    const int uses = int(ui::boxInt(ui->Edit1));
    if (uses > RemainingCount) {
        ui::showNotice(QStringLiteral("此次消费次数不能超过剩余次数！"));
        ui->Edit1->setFocus();
        return;
    }
    db::Connection& c = dm().mainADOC;
    {
        db::Transaction t(c);
        const QString staff = checkout::saveWorkingStaff(checkout::PackageKind, LineNo);
        c.exec("update [临时消费套餐] set [本次消费次数]=:cs,[床位]=:cw,[员工]=:yg where [编号]=:bh",
               {{"cs", uses}, {"cw", ui->ComboBox1->currentText()}, {"yg", staff}, {"bh", RowId}});
        t.commit();
    }
    NewUseCount = uses;
    LineSaved = true;
    accept();
}

void TtjtcxfForm::done(int r)
{
    dm().ADODS_tmpygtc1.close();
    QDialog::done(r);
}
