/*
 * Finds the next daily number by taking the greater of two text maxima, one from the documents'
 * own table and one from 已发单号, and adding one. Proposing a number only reads; issuing repeats that
 * search and then inserts the result, so a number proposed earlier may differ from the one finally
 * issued.
 */
#include "core/data/docnumber.h"
#include "platform/db/db.h"
#include "platform/text/clock.h"

namespace docnumber {
namespace {
constexpr int MaxCounter = 9999;

// The day's largest number of the prefix among its own documents.
QString largestDocument(db::Connection& c, const QString& prefix, const QDate& day)
{
    const QString d = day.toString("yyyy-MM-dd");
    if (prefix == "RK" || prefix == "CK") {
        const QString table = prefix == "RK" ? QStringLiteral("入库单号") : QStringLiteral("出库单号");
        return c.scalar("select max([单据号]) from [" + table + "] where [日期]=:rq",
                        {{"rq", d + " 00:00:00"}}).toString();
    }
    // These kinds carry a time of day, so the whole day is matched as a range, while the stock
    // documents above are matched on midnight exactly.
    const QHash<QString, QVariant> range{{"time1", d + " 00:00:00"}, {"time2", d + " 23:59:59"}};
    if (prefix == "XF")
        return c.scalar("select max([消费单号]) from [会员消费] where [消费日期]>=:time1 and [消费日期]<=:time2",
                        range).toString();
    if (prefix == "JC")
        return c.scalar("select max([寄存单号]) from [商品寄存] where [寄存时间]>=:time1 and [寄存时间]<=:time2",
                        range).toString();
    throw db::Error(QStringLiteral("未知的单据类型：") + prefix);
}

// Skips the ten characters of prefix and day: "RK202401050012" gives 12. The empty text of a day
// without documents fails the conversion and counts as 0, so the day starts at 0001.
int counterOf(const QString& number)
{
    bool ok = false;
    const int n = number.mid(10, 4).toInt(&ok);
    return ok ? n : 0;
}
}

QString exhaustedText(const QString& prefix)
{
    return QStringLiteral("今天的单号已用完（") + prefix + QStringLiteral("，每天最多9999张），请明天再开单！");
}

QString NextDocumentNumber(db::Connection& c, const QString& prefix)
{
    const QDate today = text::today();
    const QString head = prefix + today.toString("yyyyMMdd");
    int n = counterOf(largestDocument(c, prefix, today));
    const QString issued =
        c.scalar("select max([单据号]) from [已发单号] where [单据号] like :head || '%'", {{"head", head}}).toString();
    n = std::max(n, counterOf(issued));
    // The maxima compare as text, which follows the numeric order only while counters have four
    // digits: a 10000 would sort below 9999.
    if (n >= MaxCounter) throw db::Error(exhaustedText(prefix));
    return head + QString::number(n + 1).rightJustified(4, '0');
}

QString IssueDocumentNumber(db::Connection& c, const QString& prefix)
{
    const QString number = NextDocumentNumber(c, prefix);
    c.exec("insert into [已发单号]([单据号]) values(:djh)", {{"djh", number}});
    return number;
}

} // namespace docnumber
