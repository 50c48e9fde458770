/*
 * Edits how many uses of a package item a sale takes, together with the bed and the serving staff.
 * Prepare fills the dialog from a basket line, Edit1Exit keeps the count left in step with the
 * number typed, and BitBtn1Click checks and saves the uses and hands them back in NewUseCount. The
 * staff list is the shared data set ADODS_tmpygtc1, which Prepare loads and done closes.
 */
#include "checkout/tjtcxf.h"
#include "ui_tjtcxf.h"
#include "checkout/data/basket.h"
#include "checkout/tjygtc.h"
#include "core/data/datamodule.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/numberbox.h"

namespace {
TdorvexDMForm& dm() { return *dorvexDMForm; }
const QList<int> StaffWidths{60, 60, ui::Hidden, 92, 60, 70, 60};
}

TtjtcxfForm::TtjtcxfForm(QWidget* parent) : QDialog(parent), ui_(new Ui::TtjtcxfForm)
{
    ui_->setupUi(this);
    ui_->DBGrid1->setDataSet(&dm().ADODS_tmpygtc1);
    ui_->DBGrid1->setRowSelect(true);
    ui::makeCountBox(ui_->Edit1);
    connect(ui_->Edit1, &QLineEdit::editingFinished, this, &TtjtcxfForm::Edit1Exit);
    connect(ui_->SpeedButton1, &QPushButton::clicked, this, [this] {
        ui::guarded([&] {
            checkout::addLineStaff(checkout::ServiceKind, ui_->Label5->text(), UnitPrice,
                                   QStringLiteral("该服务项目没有提成策略，不参与提成！"));
            ui::LayoutGridColumns(ui_->DBGrid1, StaffWidths);
        });
    });
    auto modify = [this] {
        ui::guarded([&] {
            checkout::modifyLineStaff(checkout::ServiceKind, ui_->Label5->text(), UnitPrice);
            ui::LayoutGridColumns(ui_->DBGrid1, StaffWidths);
        });
    };
    connect(ui_->SpeedButton2, &QPushButton::clicked, this, modify);
    connect(ui_->DBGrid1, &ui::DataGrid::cellDoubleClicked, this, modify);
    connect(ui_->SpeedButton3, &QPushButton::clicked, this, [] { ui::guarded([] { checkout::removeLineStaff(); }); });
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TtjtcxfForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TtjtcxfForm::reject);
}

TtjtcxfForm::~TtjtcxfForm() = default;

void TtjtcxfForm::Prepare(const checkout::PackageUseLine& b)
{
    ui_->Label5->setText(b.itemNo);
    ui_->Label6->setText(b.itemName);
    UnitPrice = b.unitPrice;
    RemainingCount = b.remaining;
    UseCount = b.uses;
    ui_->Label7->setText(text::moneyYuan(UnitPrice));
    ui_->Label8->setText(QString::number(RemainingCount) + QStringLiteral("次"));
    ui_->Label13->setText(b.minutes != 0 ? QStringLiteral("本次服务需要") + QString::number(b.minutes) +
                                               QStringLiteral("分钟")
                                         : QString());
    // A line with no uses yet is offered with 1, while UseCount keeps the 0, since the caller adds
    // NewUseCount - UseCount to its count. With 10 remaining and 3 uses on the line, the box shows
    // 3 and Label9 shows 7.
    const int uses = UseCount != 0 ? UseCount : 1;
    ui_->Edit1->setText(QString::number(uses));
    ui_->Label9->setText(QString::number(RemainingCount - uses) + QStringLiteral("次"));
    ui_->ComboBox1->clear();
    ui_->ComboBox1->addItems(checkout::bedNumbers());
    ui_->ComboBox1->setCurrentIndex(ui_->ComboBox1->findText(b.bed));
    RowId = b.rowId;
    LineNo = b.key;
    checkout::loadWorkingStaff(checkout::PackageKind, LineNo);
    ui::LayoutGridColumns(ui_->DBGrid1, StaffWidths);
    LineSaved = false;
}

void TtjtcxfForm::Edit1Exit()
{
    if (ui_->Edit1->text().trimmed().isEmpty()) ui_->Edit1->setText("0");
    ui_->Label9->setText(QString::number(RemainingCount - ui::boxInt(ui_->Edit1)) + QStringLiteral("次"));
}

void TtjtcxfForm::BitBtn1Click()
{
    if (ui_->Edit1->text().trimmed().isEmpty()) ui_->Edit1->setText("0");
    const int uses = int(ui::boxInt(ui_->Edit1));
    // All remaining uses may be taken: with 10 remaining, 10 passes and 11 is refused. An empty
    // box counts as 0, and 0 is saved as well.
    if (uses > RemainingCount) {
        ui::showNotice(QStringLiteral("此次消费次数不能超过剩余次数！"));
        ui_->Edit1->setFocus();
        return;
    }
    if (!ui::guarded([&] { checkout::savePackageUse(RowId, LineNo, uses, ui_->ComboBox1->currentText()); })) return;
    // Set only after the save, because the caller adds the difference when LineSaved is true.
    NewUseCount = uses;
    LineSaved = true;
    accept();
}

// Unlike the dialogs for services and products, no row is removed on cancel: the line was in the
// basket before the dialog opened.
void TtjtcxfForm::done(int r)
{
    ui::guarded([] { dm().ADODS_tmpygtc1.close(); });
    QDialog::done(r);
}
