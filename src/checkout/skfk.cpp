/*
 * Posts a debt collection and then updates the front desk and the receipt. Prepare stores the
 * figures, and the collection window sets Remark and PrintReceipt after it; BitBtn1Click checks
 * the tendered sum, checks the card when stored value pays, and posts. Only a posting without
 * fault reaches afterCommit and sets Confirmed; other outcomes leave the dialog open.
 */
#include "checkout/skfk.h"
#include "checkout/data/repayment.h"
#include "checkout/qkfkreport.h"
#include "core/data/consoletext.h"
#include "core/data/datamodule.h"
#include "core/data/ledgers.h"
#include "core/data/session.h"
#include "core/services.h"
#include "platform/report/preview.h"
#include "platform/text/text.h"
#include "platform/ui/guard.h"
#include "platform/ui/msgbox.h"

TskfkForm::TskfkForm(QWidget* parent) : TpayDialog(QStringLiteral("欠款金额"), parent)
{
    setObjectName("TskfkForm");
}

void TskfkForm::Prepare(double debtTotal, double amount, double discount, const QString& cardNo, const QString& name)
{
    PrepareAmount(amount);
    DebtTotal = debtTotal;
    PayAmount = amount;
    DiscountAmount = discount;
    MemberCardNo = cardNo;
    MemberName = name;
}

void TskfkForm::BitBtn1Click()
{
    using checkout::toCents;
    // The tendered sum may exceed the collected amount but not fall below it: 100 tendered for 80
    // goes on, 79.99 stops here.
    if (toCents(tendered()) < toCents(PayAmount)) {
        ui::showNotice(QStringLiteral("付款金额小于收款金额，请重新输入！"));
        focusTendered();
        return;
    }
    const checkout::Means means = chosenMeans();
    db::Connection& c = dorvexDMForm->mainADOC;
    checkout::CollectionResult done;
    checkout::DebtFault fault = checkout::DebtFault::None;
    bool passwordRefused = false;
    // Results leave the lambda through the captured locals; when guarded returns false, neither
    // the refresh nor the receipt below is reached.
    const bool ran = ui::guarded([&] {
        // Only stored value needs the card check, and it comes before the posting so that a short
        // balance or a refused password posts nothing.
        if (means == checkout::Means::StoredValue) {
            const CardCheck check = checkStoredValue(MemberCardNo, PayAmount);
            if (check == CardCheck::Short) {
                fault = checkout::DebtFault::StoredValueShort;
                return;
            }
            if (check == CardCheck::Refused) {
                passwordRefused = true;
                return;
            }
        }
        fault = checkout::postCollection(c, {MemberCardNo, PayAmount, DiscountAmount, means}, &done);
        if (fault == checkout::DebtFault::NoDebt) ui::showNotice(QStringLiteral("该会员没有欠款，不需要进行收款！"));
        else if (fault == checkout::DebtFault::AboveDebt) ui::showNotice(QStringLiteral("收款金额不能大于欠款金额！"));
        else if (fault == checkout::DebtFault::NoAmount) ui::showNotice(QStringLiteral("收款金额不能为0！"));
        else if (fault == checkout::DebtFault::NegativeDiscount) ui::showNotice(QStringLiteral("优惠金额不能小于0！"));
    });
    if (!ran || passwordRefused) return;
    // Handled outside the chain of notices above, so it covers the check before posting as well as
    // this fault coming back from postCollection.
    if (fault == checkout::DebtFault::StoredValueShort) {
        ui::showNotice(QStringLiteral("会员储值不足，请选择其它付款方式！"));
        focusTendered();
        return;
    }
    if (fault != checkout::DebtFault::None) return;
    afterCommit(means, done.balanceAfter);
    Confirmed = true;
    accept();
}

// The refresh has its own guard and its early return leaves only the lambda, so the receipt is
// still previewed when another member is on the front desk.
void TskfkForm::afterCommit(checkout::Means means, double balanceAfter)
{
    // The collection is committed; the front desk shows its member only
    // when that is the member collected from.
    ui::guarded([&] {
        if (services::currentCard().compare(MemberCardNo, Qt::CaseInsensitive) != 0) return;
        services::setConsoleLabel(
            "Label22", console::debtNoticeText(ledgers::memberDebt(dorvexDMForm->mainADOC, MemberCardNo)));
        if (means == checkout::Means::StoredValue)
            services::setConsoleLabel("Label16", console::balanceText(balanceAfter));
        services::reopenMemberGrids(MemberCardNo);
    });
    if (!PrintReceipt) return;
    // Static, so the layout is built once and refilled for each receipt.
    static TqkfkreportForm receipt;
    report::ShowReportPreview(receipt.Prepare({
        QStringLiteral("会员卡号：") + MemberCardNo,
        QStringLiteral("会员姓名：") + MemberName,
        QStringLiteral("欠款余额：") + text::moneyYuan(DebtTotal),
        QStringLiteral("还款金额：") + text::moneyYuan(PayAmount),
        QStringLiteral("优惠金额：") + text::moneyYuan(DiscountAmount),
        QStringLiteral("付款方式：") + checkout::meansName(means) + text::moneyYuan(PayAmount),
        QStringLiteral("备注：") + text::trimmed(Remark),
        QStringLiteral("操作员：") + session::CurrentOperator(),
        QStringLiteral("打印时间：") + text::dateTimeText(text::now()),
    }));
}
