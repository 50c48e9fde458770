/*
 * Takes points off a member or gives them back, changing the balance in 会员信息 and adding a log row
 * through ledgers::addPointsChange. The window first calls checkRedemption on the typed text and
 * the shown balance; redeemPoints then repeats the limit test on the stored balance.
 */
#include "members/data/pointsredemption.h"
#include "core/data/ledgers.h"
#include "platform/db/db.h"
#include "platform/text/text.h"

#include <limits>

namespace members {
namespace {
qint64 memberPoints(db::Connection& c, const QString& cardNo)
{
    return c.scalar(QStringLiteral("select [积分] from [会员信息] where [会员卡号]=:hykh"), {{"hykh", cardNo}})
        .toLongLong();
}

void setMemberPoints(db::Connection& c, const QString& cardNo, qint64 points)
{
    c.exec(QStringLiteral("update [会员信息] set [积分]=:jf where [会员卡号]=:hykh"), {{"jf", points}, {"hykh", cardNo}});
}
} // namespace

bool parsePoints(const QString& typed, qint64* points)
{
    const QString t = text::trimmed(typed);
    qint64 v = 0;
    for (QChar ch : t) {
        if (ch < u'0' || ch > u'9') return false;
        const int d = ch.unicode() - u'0';
        // The test runs before the multiplication, which could overflow. At v = 922337203685477580
        // a digit 7 still fits and gives the maximum, while an 8 sets v to the maximum. Further
        // digits leave it there.
        if (v > (std::numeric_limits<qint64>::max() - d) / 10) v = std::numeric_limits<qint64>::max();
        else v = v * 10 + d;
    }
    *points = v;
    return true;
}

RedemptionFault checkRedemption(const QString& typed, qint64 shownPoints, qint64* points)
{
    qint64 n = 0;
    if (!parsePoints(typed, &n)) return RedemptionFault::NotWhole;
    if (n == 0) return RedemptionFault::Zero;
    if (n > shownPoints) return RedemptionFault::Exceeds;
    *points = n;
    return RedemptionFault::None;
}

RedemptionFault redeemPoints(db::Connection& c, const QString& cardNo, qint64 n, const QString& note,
                             qint64* remaining)
{
    // A negative n would pass the limit test below and raise the balance, so it is refused here.
    if (n <= 0) return RedemptionFault::Zero;
    db::Transaction tx(c);
    const qint64 p = memberPoints(c, cardNo);
    if (n > p) return RedemptionFault::Exceeds;
    setMemberPoints(c, cardNo, p - n);
    ledgers::PointsChange row;
    row.cardNo = cardNo;
    row.kind = ledgers::PointsRedemption;
    row.taken = n;
    row.remaining = p - n;
    row.note = text::trimmed(note);
    ledgers::addPointsChange(c, row);
    tx.commit();
    if (remaining) *remaining = p - n;
    return RedemptionFault::None;
}

UndoFault undoRedemption(db::Connection& c, const QString& cardNo, qint64 rowKey, qint64* remaining)
{
    db::Transaction tx(c);
    db::DataSet r(&c, QStringLiteral("select [会员卡号],[变动类型],[积分减少] from [会员积分管理] where rowid=:k"));
    r.setParam("k", rowKey);
    r.open();
    // The key alone is not enough: the row must be a redemption and belong to this card, compared
    // without regard to case.
    if (r.isEmpty() || r.asString("变动类型") != ledgers::PointsRedemption
        || r.asString("会员卡号").compare(cardNo, Qt::CaseInsensitive) != 0)
        return UndoFault::NotRedemption;
    // The amount comes from the logged row, and is read before that row is deleted. A row that
    // took 50 from a member now at 70 brings the balance to 120.
    const qint64 n = r.asInt("积分减少");
    r.close();
    const qint64 p = memberPoints(c, cardNo);
    setMemberPoints(c, cardNo, p + n);
    c.exec(QStringLiteral("delete from [会员积分管理] where rowid=:k"), {{"k", rowKey}});
    ledgers::PointsChange row;
    row.cardNo = cardNo;
    row.kind = ledgers::RedemptionUndone;
    row.added = n;
    row.remaining = p + n;
    row.note = QStringLiteral("删除会员兑换积分，积分增加");
    ledgers::addPointsChange(c, row);
    tx.commit();
    if (remaining) *remaining = p + n;
    return UndoFault::None;
}

} // namespace members
