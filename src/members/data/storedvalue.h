// The stored-value postings outside a sale: the top-up, which credits the
// card with a stored amount that may exceed the payment and books the
// handling employee's commission, and the refund, which takes stored
// value off the card and pays money back in cash. Each writes all its
// rows in one transaction; receipts and notices follow the commit.
#pragma once
#include <QString>

namespace members {

// The means of a top-up payment, in the order the window offers them.
inline const QString CashMeans = QStringLiteral("现金");
inline const QString AlipayMeans = QStringLiteral("支付宝");
inline const QString WechatMeans = QStringLiteral("微信");

struct TopUp {
    QString cardNo;
    QString name;          // for the commission's 说明
    double paid = 0;       // 交费金额, above 0
    double stored = 0;     // 实际存入
    QString means = CashMeans;
    QString employee;      // 经办员工; empty for none
    QString note;          // trimmed
};

struct Refund {
    QString cardNo;
    double withdrawn = 0;  // 所退储值, above 0
    double paidBack = 0;   // 实退金额, not below 0
    QString employee;
    QString note;
};

// The member's figures around a posting.
struct StoredValueResult {
    double balanceBefore = 0, balanceAfter = 0;   // 卡内余额
    double totalBefore = 0, totalAfter = 0;       // 累计交费
    double cash = 0, alipay = 0, wechat = 0;      // the payment by means
};

// Why a posting was refused before anything was written.
enum class StoredValueFault {
    None,
    NoAmount,       // top-up: the payment is not above 0; refund: the stored value withdrawn
    NegativeCash,   // refund: the money paid back is below 0
    NoMember,       // no member row carries the card number
};

// Each returns the fault (nothing written) or None with the figures.
// Throws db::Error; a failing statement leaves nothing written.
StoredValueFault postTopUp(const TopUp& t, StoredValueResult* out);
StoredValueFault postRefund(const Refund& r, StoredValueResult* out);

// The SMS notice of a top-up, without the signature the sender adds.
QString topUpNoticeText(const TopUp& t, const QString& operatorName);

} // namespace members
