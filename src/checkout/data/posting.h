// The checkout posting: a basket of the sale window turned into a posted
// bill with its lines, commission, follow-up and nursing rows, stock and
// package uses, points, the member's figures and the member ledgers. The
// sale window collects the payment first and hands in the figures; the
// posting checks again what may have changed since the lines were made,
// writes everything in one transaction and returns what it wrote, from
// which the window updates the front desk.
#pragma once
#include "core/data/settings.h"

#include <QDate>
#include <QString>
#include <stdexcept>

namespace db { class Connection; class DataSet; }

namespace checkout {

inline const QString WalkInCard = QStringLiteral("00000");

// Payment per means, as the payment dialogs leave it.
struct Payment {
    double cash = 0;        // 现金
    double storedValue = 0; // 储值卡
    double alipay = 0;      // 支付宝
    double wechat = 0;      // 微信
    double creditCard = 0;  // 信用卡
    double voucher = 0;     // 代金券
    double debt = 0;        // 欠款金额
};

// What the sale window hands the posting besides its basket tables.
struct SaleBill {
    QString cardNo;
    QString memberName;
    double grandTotal = 0;      // sum of the service and product lines
    int packageUseCount = 0;
    double amountDue = 0;       // the amount due as shown (rounded)
    double signOff = 0;         // sign-bill discount
    double toCollect = 0;       // amount to collect (as the debt dialog left it)
    QString remark;
    bool isNewBill = true;
    QString heldBillNo;         // a resumed held bill keeps its number
    Payment paid;
};

// The member as the posting found it, before the sale.
struct MemberBefore {
    bool exists = false;
    double balance = 0;         // 卡内余额
    double consumed = 0;        // 已消费金额
    qint64 points = 0;          // 积分
    QString birthday = QStringLiteral("00-00");
    double remainder = 0;       // 余额累计
    QString password;           // 会员密码
};
MemberBefore readMember(db::Connection& c, const QString& cardNo);

// The 消费明细 row of a bill for one row of the service, product or
// package-use basket, with the line's staff text and line key.
void insertServiceBillLine(db::Connection& c, const QString& billNo, const db::DataSet& serviceRow);
void insertProductBillLine(db::Connection& c, const QString& billNo, const db::DataSet& productRow);
void insertPackageBillLine(db::Connection& c, const QString& billNo, const db::DataSet& packageRow);

// The sums the points are worked from.
struct PointSums {
    qint64 linePoints = 0;      // L: points of the lines that carry points of their own
    double serviceBase = 0;     // Bs: totals of the service lines without
    double productBase = 0;     // Bp: totals of the product lines without
};
struct Points {
    qint64 points = 0;
    double remainder = 0;       // what is carried to the next sale
    bool doubled = false;
};
// Whether points earned today count double: on the member's birthday
// ("mm-dd") or within the period set, as the rules switch them on.
bool pointsDoubled(const settings::PointsRules& rules, const QString& birthday, const QDate& today);
// The points of one bill under the rules, for the card, its birthday
// ("mm-dd"), its carried remainder and the day of the sale.
Points computePoints(const settings::PointsRules& rules, const PointSums& sums, const QString& cardNo,
                     const QString& birthday, double remainder, const QDate& today);

// Thrown when the posting refuses the basket; nothing has been written.
class PostingRefused : public std::runtime_error {
public:
    explicit PostingRefused(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }
private:
    QString text_;
};

struct PostedSale {
    QString billNo;
    MemberBefore before;
    Points points;
    double newBalance = 0;
    double newConsumed = 0;
    qint64 newPoints = 0;
    double newDebt = 0;         // the member's debt over all bills after the sale
};

// Posts the basket of 临时消费服务, 临时消费产品 and 临时消费套餐 as one
// bill, all or nothing. Throws PostingRefused (the stored value, a
// package's uses left, the stock or the sign-off no longer allow it) or
// db::Error (rolled back).
PostedSale PostSale(db::Connection& c, const SaleBill& bill);

// The SMS notice text of a posted sale.
QString saleNoticeText(const SaleBill& bill, const PostedSale& posted, const QString& operatorName);

} // namespace checkout
