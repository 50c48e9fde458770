/*
 * Lets a repayment through only when the tendered sum covers the whole amount and, for stored
 * value, the card check passes. PaidBy and Confirmed are then set together, before the dialog
 * closes, for the caller to read.
 */
#include "checkout/fk1.h"
#include "core/data/datamodule.h"
#include "platform/ui/guard.h"
#include "platform/ui/msgbox.h"

Tfk1Form::Tfk1Form(QWidget* parent) : TpayDialog(QStringLiteral("欠款金额"), parent)
{
    setObjectName("Tfk1Form");
}

void Tfk1Form::Prepare(double amount, const QString& cardNo, const QString& billNo)
{
    PrepareAmount(amount);
    MemberCardNo = cardNo;
    BillNo = billNo;
    PaidBy = checkout::Means::Cash;
}

void Tfk1Form::BitBtn1Click()
{
    using checkout::toCents;
    if (toCents(tendered()) < toCents(amount())) {
        ui::showNotice(QStringLiteral("付款金额小于欠款金额，请重新输入！"));
        focusTendered();
        return;
    }
    ui::guarded([&] {
        const checkout::Means means = chosenMeans();
        if (means == checkout::Means::StoredValue) {
            // Checks the amount to repay, not the sum tendered: 100.00 tendered for 80.00 needs
            // only 80.00 on the card.
            const CardCheck check = checkStoredValue(MemberCardNo, amount());
            if (check == CardCheck::Short) {
                ui::showNotice(QStringLiteral("储值卡余额不足！"));
                focusTendered();
                return;
            }
            if (check == CardCheck::Refused) return;
        }
        PaidBy = means;
        Confirmed = true;
        accept();
    });
}
