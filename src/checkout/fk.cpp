/*
 * Takes the payment for a package renewal and posts it. The caller runs Prepare first; the confirm
 * button then gathers those fields and the entered sums into one Renewal, asks how a shortfall is
 * settled, checks the card for stored value and calls postRenewal. A fault or refusal leaves the
 * dialog open without setting Confirmed. After a successful posting the ticket is printed if
 * wanted, the front desk is refreshed from the RenewalResult and the dialog closes.
 */
#include "checkout/fk.h"
#include "checkout/cecl.h"
#include "checkout/data/repayment.h"
#include "checkout/tcxfreport.h"
#include "core/data/consoletext.h"
#include "core/data/datamodule.h"
#include "core/data/ledgers.h"
#include "core/data/session.h"
#include "core/registry.h"
#include "core/services.h"
#include "platform/report/preview.h"
#include "platform/text/text.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"

TfkForm::TfkForm(QWidget* parent) : TpayDialog(QStringLiteral("交费金额"), parent)
{
    setObjectName("TfkForm");
}

// PrintReceipt is not among the arguments and is not reset here, so it keeps the value last given
// to it.
void TfkForm::Prepare(double due, const QString& cardNo, const QString& name, const QString& birthday,
                      const QString& employee, int callerMode)
{
    PrepareAmount(due);
    MemberCardNo = cardNo;
    MemberName = name;
    MemberBirthday = birthday;
    Employee = employee;
    CallerMode = callerMode;
}

void TfkForm::BitBtn1Click()
{
    using checkout::toCents;
    checkout::Renewal r;
    r.cardNo = MemberCardNo;
    r.memberName = MemberName;
    r.birthday = MemberBirthday;
    r.employee = Employee;
    r.due = amount();
    r.tendered = tendered();
    r.means = chosenMeans();
    // Compared in cents so that a rounding trace in the doubles does not pass for a shortfall.
    // With 100.00 due and 80.00 tendered the question offers 20.00 as debt or as discount; when
    // the sum covers the due, shortfall stays None.
    if (toCents(r.tendered) < toCents(r.due)) {
        auto* settle = registry::form<TceclForm>(QStringLiteral("TceclForm"));
        if (!settle) return;
        const QString s = text::formatMoney(r.due - r.tendered);
        settle->Prepare(QStringLiteral("本次交费该会员欠款") + s + QStringLiteral("元"),
                        QStringLiteral("本次交费对该会员优惠") + s + QStringLiteral("元"));
        ui::showModal(settle);
        // Backing out of the question returns before anything is posted.
        if (!settle->Confirmed) return;
        r.shortfall = settle->FirstChosen() ? checkout::Shortfall::Debt : checkout::Shortfall::Discount;
    }

    db::Connection& c = dorvexDMForm->mainADOC;
    checkout::RenewalResult done;
    checkout::RenewalFault fault = checkout::RenewalFault::None;
    // A refused card check is not a RenewalFault, so it travels in its own flag; like a failed
    // guarded call it ends the click before the switch.
    bool stopped = false;
    if (!ui::guarded([&] {
            if (r.means == checkout::Means::StoredValue) {
                // The card needs to cover no more than the due, because change is not taken from
                // it: 100.00 tendered for 80.00 asks for 80.00.
                const CardCheck check = checkStoredValue(MemberCardNo, qMin(r.tendered, r.due));
                if (check == CardCheck::Short) {
                    fault = checkout::RenewalFault::StoredValueShort;
                    return;
                }
                if (check == CardCheck::Refused) {
                    stopped = true;
                    return;
                }
            }
            fault = checkout::postRenewal(c, r, &done);
        }) ||
        stopped)
        return;
    switch (fault) {
    case checkout::RenewalFault::None: break;
    case checkout::RenewalFault::StoredValueShort:
        ui::showNotice(QStringLiteral("会员储值不足，请选择其它付款方式！"));
        focusTendered();
        return;
    case checkout::RenewalFault::NegativeDue: ui::showNotice(QStringLiteral("交费金额不能小于0！")); return;
    case checkout::RenewalFault::NegativePaid:
        ui::showNotice(QStringLiteral("付款金额不能小于0！"));
        focusTendered();
        return;
    case checkout::RenewalFault::NoMember: return;
    }
    // The renewal is committed: the ticket and the front desk follow.
    if (PrintReceipt) printReceipt(done, r.means);
    // The posting is already committed, so an error here must not stop the lines below: a dialog
    // left open would let the button post the renewal again.
    ui::guarded([&] { refreshConsole(done); });
    Confirmed = true;
    accept();
}

void TfkForm::printReceipt(const checkout::RenewalResult& r, checkout::Means means)
{
    auto money = [](double x) { return text::moneyYuan(x); };
    auto by = [&](checkout::Means m) { return money(means == m ? r.paid : 0); };
    using checkout::Means;
    db::DataSet& lines = dorvexDMForm->ADODS_tmptcxf;
    ui::guarded([&] {
        if (!lines.isOpen()) lines.open();
        static TtcxfreportForm ticket;
        report::ShowReportPreview(ticket.Prepare(
            &lines, {
                        {"QRLabel1", QStringLiteral("会员卡号：") + MemberCardNo},
                        {"QRLabel2", QStringLiteral("会员姓名：") + MemberName},
                        {"QRLabel3", QStringLiteral("经办员工：") + Employee},
                        {"QRLabel4", QStringLiteral("合计金额：") + money(amount())},
                        {"QRLabel5", QStringLiteral("现金付款：") + by(Means::Cash)},
                        {"QRLabel6", QStringLiteral("支付宝付款：") + by(Means::Alipay)},
                        {"QRLabel7", QStringLiteral("微信付款：") + by(Means::WeChat)},
                        {"QRLabel8", QStringLiteral("信用卡付款：") + by(Means::CreditCard)},
                        {"QRLabel9", QStringLiteral("代金券付款：") + by(Means::Voucher)},
                        {"QRLabel10", QStringLiteral("储值卡付款：") + by(Means::StoredValue)},
                        {"QRLabel11", QStringLiteral("欠款金额：") + money(r.debt)},
                        {"QRLabel12", QStringLiteral("优惠金额：") + money(r.discount)},
                        {"QRLabel13", QStringLiteral("找零金额：") + money(r.change >= 0 ? r.change : 0)},
                        {"QRLabel14", QStringLiteral("操作员：") + session::CurrentOperator()},
                        {"QRLabel15", QString()},
                        {"QRLabel16", QStringLiteral("打印时间：") + text::now().toString("yyyy-MM-dd hh:mm")},
                    }));
    });
}

// Card numbers are compared without regard to case; with CallerMode 2 the result of the comparison
// does not matter.
void TfkForm::refreshConsole(const checkout::RenewalResult& r)
{
    // The front desk shows the member when it opened the renewal, or when
    // the member list renewed the member the front desk shows.
    if (CallerMode != 2 && services::currentCard().compare(MemberCardNo, Qt::CaseInsensitive) != 0) return;
    services::setConsoleLabel("Label15", console::balanceText(r.totalAfter));
    services::setConsoleLabel("Label16", console::balanceText(r.balanceAfter));
    services::setConsoleLabel("Label18", console::pointsLabelText(r.pointsAfter));
    // The result holds only the debt added by this renewal, so the member's debt is looked up by
    // card instead.
    services::setConsoleLabel("Label22",
                              console::debtNoticeText(ledgers::memberDebt(dorvexDMForm->mainADOC, MemberCardNo)));
    services::reopenMemberGrids(MemberCardNo);
}
