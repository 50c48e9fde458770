/*
 * Asks how a package refund is paid out and posts the return. Prepare must run before the dialog
 * is shown, as it stores the values that BitBtn1Click hands to postReturn. The caller learns the
 * outcome from Confirmed, which turns true only after a successful post.
 */
#include "checkout/tkfs.h"
#include "ui_tkfs.h"
#include "checkout/data/renewal.h"
#include "checkout/data/repayment.h"
#include "core/data/consoletext.h"
#include "core/data/datamodule.h"
#include "core/services.h"
#include "platform/text/text.h"
#include "platform/ui/guard.h"
#include "platform/ui/msgbox.h"

TtkfsForm::TtkfsForm(QWidget* parent) : QDialog(parent), ui_(new Ui::TtkfsForm)
{
    ui_->setupUi(this);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TtkfsForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TtkfsForm::~TtkfsForm() = default;

// Selects RadioButton1, so the refund is not credited to stored value unless the operator switches
// to RadioButton2.
void TtkfsForm::Prepare(double refund, const QString& cardNo, const QString& employee, const QString& remark)
{
    Confirmed = false;
    refund_ = refund;
    MemberCardNo = cardNo;
    Employee = employee;
    Remark = remark;
    ui_->Label2->setText(text::formatMoney(refund));
    ui_->RadioButton1->setChecked(true);
}

void TtkfsForm::BitBtn1Click()
{
    const bool stored = ui_->RadioButton2->isChecked();
    db::Connection& c = dorvexDMForm->mainADOC;
    checkout::ReturnFault fault = checkout::ReturnFault::None;
    // A failed post leaves the dialog open and Confirmed false.
    if (!ui::guarded([&] { fault = checkout::postReturn(c, {MemberCardNo, refund_, stored, Employee, Remark}); }))
        return;
    if (fault == checkout::ReturnFault::NegativeRefund) {
        ui::showNotice(QStringLiteral("实退金额不能小于0！"));
        return;
    }
    if (fault == checkout::ReturnFault::NothingReturned) {
        ui::showNotice(QStringLiteral("没有退还套餐次数，不能退款！"));
        return;
    }
    if (fault != checkout::ReturnFault::None) return;
    // Committed: the front desk follows when it shows this member.
    ui::guarded([&] {
        // Card numbers are compared without regard to case. If the front desk shows another
        // member, its labels and grids are left alone.
        if (services::currentCard().compare(MemberCardNo, Qt::CaseInsensitive) != 0) return;
        const checkout::Purse m = checkout::memberPurse(c, MemberCardNo);
        services::setConsoleLabel("Label15", console::balanceText(m.totalPaid));
        services::setConsoleLabel("Label16", console::balanceText(m.balance));
        services::reopenMemberGrids(MemberCardNo);
    });
    // Set whatever the refresh above returned: the return is already booked, and the caller must
    // not take it for cancelled.
    Confirmed = true;
    accept();
}
