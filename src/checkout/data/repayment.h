// Debts paid later: the repayment of one bill's debt (会员消费) and the
// collection of a member's payment debts (会员交费), which a discount
// relieves first and the money then settles, oldest payment first. Each
// writes all its rows, the stored-value deduction and its log row
// included, in one transaction. The money goes into the old rows' means
// columns, so the statistics count it on the bill's or payment's own date.
#pragma once
#include "checkout/data/means.h"

#include <QString>

namespace db { class Connection; }

namespace checkout {

// The member's name, stored value and card password, read before a
// payment by stored value; exists false (and nothing else) for no row.
struct Purse {
    bool exists = false;
    QString name;
    double balance = 0;
    double totalPaid = 0;   // 累计交费
    QString password;
};
Purse memberPurse(db::Connection& c, const QString& cardNo);

// --- a bill's debt ---

struct Repayment {
    QString cardNo;
    QString billNo;        // 消费单号 of a posted bill of the card
    double amount = 0;     // above 0, at most the debt
    Means means = Means::Cash;
};

enum class DebtFault {
    None,
    NoAmount,          // the amount is not above 0
    AboveDebt,         // more than is owed
    NoDebt,            // the bill (or the member) owes nothing, or is gone
    StoredValueShort,  // the card holds less than the amount
    NegativeDiscount,  // a collection's discount below 0
};

struct RepaymentResult {
    double debtBefore = 0, debtAfter = 0;      // the bill's 欠款金额
    double balanceBefore = 0, balanceAfter = 0; // 卡内余额
};

// Adds the amount to the bill's means column and to 实收金额 and lowers
// its 欠款金额; by stored value also lowers the balance and logs it
// ("储值卡交费", "所还消费单号：" + bill number). Throws db::Error.
DebtFault postRepayment(db::Connection& c, const Repayment& r, RepaymentResult* out = nullptr);

// --- payment debts ---

// sum(欠款金额) and sum(优惠金额) of the member's 会员交费 rows.
struct PaymentDebt {
    double debt = 0;
    double discount = 0;
};
PaymentDebt paymentDebt(db::Connection& c, const QString& cardNo);

struct Collection {
    QString cardNo;
    double amount = 0;     // collected now, above 0
    double discount = 0;   // granted now, not below 0
    Means means = Means::Cash;
};

struct CollectionResult {
    double debtBefore = 0;          // the member's payment debt before
    double balanceBefore = 0, balanceAfter = 0;
    int rowsSettled = 0;            // payment rows written
};

// Walks the member's payment rows with a debt, oldest 交费日期 first: the
// discount relieves each row first (a discount larger than a row's debt
// clears it and goes on), then the money settles what is left, until the
// money runs out. Amount and discount together may not exceed the debt.
// By stored value the balance is lowered and logged ("储值卡交费",
// "欠款付款"). Throws db::Error.
DebtFault postCollection(db::Connection& c, const Collection& r, CollectionResult* out = nullptr);

} // namespace checkout
