// The period sums of the statistics on a busy parlour: 100,000 members and
// 1,000,000 bills over three years with their lines and ledgers, in the
// delivered database made from schema/. Each case runs through the
// statistics' own data unit and again as the same statements straight on
// the SQLCipher C API; the output ends with a table of medians.
//
//   stats_bench [parlour folder]   (made once, then reused)
#include "core/data/dbmaker.h"
#include "core/data/paths.h"
#include "platform/db/db.h"
#include "stats/data/till.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// A smaller parlour for a quick look: STATS_BENCH_SCALE=0.01.
const double Scale = qEnvironmentVariableIsSet("STATS_BENCH_SCALE") ? qEnvironmentVariable("STATS_BENCH_SCALE").toDouble() : 1.0;
// int() cuts off the fraction: a scale of 0.01 gives 1,000 members, 10,000 bills and 3,000
// payments. Scale has to stay defined above these lines, because constants of one file are
// initialised in the order they are written.
const int Members = int(100000 * Scale);
const int Bills = int(1000000 * Scale);
const int Payments = int(300000 * Scale);
const QDate FirstDay(2024, 1, 1);
const QDate LastDay(2026, 12, 31);
const char* const Operators[] = {"超级用户", "收银甲", "收银乙", "收银丙"};

// Pads the number to six digits so that every card has the same length: 42 becomes HY000042.
QString cardNo(int i) { return QStringLiteral("HY%1").arg(i, 6, 10, QLatin1Char('0')); }

// Ends the program with the message and the statement when SQLite refuses the SQL, so callers use
// the result without a check. The caller owns the statement and must finalize it.
sqlite3_stmt* prepare(sqlite3* h, const QString& sql)
{
    sqlite3_stmt* s = nullptr;
    const QByteArray u = sql.toUtf8();
    if (sqlite3_prepare_v2(h, u.constData(), int(u.size()), &s, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n%s\n", sqlite3_errmsg(h), u.constData());
        std::exit(1);
    }
    return s;
}

// SQLITE_TRANSIENT makes SQLite take its own copy of the bytes. Callers pass temporaries that are
// gone before the statement is stepped, so a static binding would read freed memory.
void bindText(sqlite3_stmt* s, int i, const QByteArray& v) { sqlite3_bind_text(s, i, v.constData(), int(v.size()), SQLITE_TRANSIENT); }

// For statements that give no rows: a returned row would count as a failure too. The reset makes
// the statement ready for the next round but keeps its bound values, so a column that changes must
// be bound again each time.
void step(sqlite3_stmt* s)
{
    if (sqlite3_step(s) != SQLITE_DONE) {
        std::fprintf(stderr, "insert failed: %s\n", sqlite3_errmsg(sqlite3_db_handle(s)));
        std::exit(1);
    }
    sqlite3_reset(s);
}

// Builds the text form the date columns are compared in, where text order is also time order.
// secondOfDay must stay below 86,400, since QTime wraps at midnight without moving the date;
// 30,600 gives 08:30:00.
QByteArray stamp(const QDate& d, int secondOfDay)
{
    return (d.toString("yyyy-MM-dd") + QTime(0, 0).addSecs(secondOfDay).toString(" hh:mm:ss")).toUtf8();
}

// The parlour, written straight through the C API in one transaction.
void fill(db::Connection& c)
{
    sqlite3* h = c.handle();
    // The schema's indexes of the filled tables are made again after the
    // rows are in: one sorted build instead of a million scattered inserts.
    QStringList indexes;
    {
        // Indexes without SQL text are the ones SQLite makes itself for unique and primary keys.
        // They can't be dropped, so the query leaves them out.
        db::DataSet q(&c, "select [name],[sql] from sqlite_master where type='index' and sql is not null and tbl_name in "
                          "('会员信息','会员消费','消费明细','会员积分管理','会员余额变动','会员交费')");
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            // The text must be kept before the drop, as it is all that is left to make the index
            // again from.
            indexes << q.asString("sql");
            c.exec(QStringLiteral("drop index [%1]").arg(q.asString("name")));
        }
    }
    // A negative cache size counts in KiB, so this is about 1 GB for the load; the value set after
    // the commit is 64 MiB.
    c.exec("PRAGMA cache_size = -1000000");
    // One transaction around all rows saves a commit, and its wait for the disk, on each insert.
    c.begin();
    sqlite3_stmt* member = prepare(h, "insert into [会员信息]([会员卡号],[会员姓名],[会员类型],[卡内余额],[积分],[禁用]) "
                                      "values(?,?,?,?,?,0)");
    for (int i = 0; i < Members; ++i) {
        bindText(member, 1, cardNo(i).toUtf8());
        bindText(member, 2, QStringLiteral("会员%1").arg(i).toUtf8());
        bindText(member, 3, i % 3 ? QByteArray("金卡") : QByteArray("银卡"));
        sqlite3_bind_double(member, 4, (i % 1000) * 1.5);
        sqlite3_bind_int(member, 5, i % 500);
        step(member);
    }
    sqlite3_finalize(member);

    // Both end days count: 1,095 days lie between them, so 1,096 are filled, with 2024 a leap
    // year.
    const int days = int(FirstDay.daysTo(LastDay)) + 1;
    sqlite3_stmt* bill = prepare(h, "insert into [会员消费]([消费单号],[会员卡号],[消费日期],[优惠前],[应收金额],[实收金额],"
                                    "[现金],[储值卡],[支付宝],[微信],[信用卡],[代金券],[所得积分],[操作员],[挂单]) "
                                    "values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,0)");
    sqlite3_stmt* line = prepare(h, "insert into [消费明细]([消费单号],[消费类型],[项目编号],[项目名称],[单价],[数量],[总额],[员工]) "
                                    "values(?,?,?,?,?,?,?,'E01')");
    sqlite3_stmt* points = prepare(h, "insert into [会员积分管理]([会员卡号],[变动日期],[变动类型],[积分增加],[剩余积分],[操作员]) "
                                      "values(?,?,'消费积分',?,?,?)");
    sqlite3_stmt* balance = prepare(h, "insert into [会员余额变动]([会员卡号],[变动日期],[变动类型],[余额减少],[当时卡内余额],[操作员]) "
                                       "values(?,?,'储值消费',?,?,?)");
    for (int i = 0; i < Bills; ++i) {
        // Spreads the bills evenly and in date order over the days, about 912 a day at full scale.
        // Bill 0 falls on FirstDay and the last one on LastDay, because the division rounds down
        // and never reaches days.
        const QDate day = FirstDay.addDays(qint64(i) * days / Bills);
        // The remainder stays below 14 hours, so times run from 08:00:00 to 21:59:59 and never
        // spill into the next day.
        const QByteArray when = stamp(day, 8 * 3600 + (i * 37) % (14 * 3600));
        // The four digits repeat after 10,000 bills; the whole counter at the end keeps each
        // number unique. Bill 12345 falls on 2024-01-14 and becomes XF20240114234512345.
        const QByteArray no = QStringLiteral("XF%1%2").arg(day.toString("yyyyMMdd")).arg(i % 10000, 4, 10, QLatin1Char('0')).toUtf8()
                              + QByteArray::number(i);
        const QByteArray card = cardNo((i * 7919) % Members).toUtf8();
        const QByteArray op = Operators[i % 4];
        // Amounts run from 20 to 182 in steps of 4.5.
        const double amount = 20 + (i % 37) * 4.5;
        const int means = i % 6;
        bindText(bill, 1, no);
        bindText(bill, 2, card);
        bindText(bill, 3, when);
        // Price before discount, amount due and amount received are the same, so no bill carries a
        // discount.
        for (int k : {4, 5, 6}) sqlite3_bind_double(bill, k, amount);
        // Parameters 7 to 12 are the six means of payment in the order of the insert. Just one
        // takes the whole amount and the others get 0, so the means of a bill add up to what was
        // received.
        for (int m = 0; m < 6; ++m) sqlite3_bind_double(bill, 7 + m, m == means ? amount : 0.0);
        sqlite3_bind_int(bill, 13, int(amount));
        bindText(bill, 14, op);
        step(bill);
        // Each bill has one service line and one product line of half the amount, so the lines add
        // up to the bill: 24.5 gives twice 12.25.
        for (int l = 0; l < 2; ++l) {
            bindText(line, 1, no);
            bindText(line, 2, l ? QByteArray("产品消费") : QByteArray("护理消费"));
            bindText(line, 3, QByteArray(l ? "P" : "F") + QByteArray::number(i % 40));
            bindText(line, 4, QByteArray(l ? "产品" : "服务") + QByteArray::number(i % 40));
            sqlite3_bind_double(line, 5, amount / 2);
            sqlite3_bind_int(line, 6, 1);
            sqlite3_bind_double(line, 7, amount / 2);
            step(line);
        }
        bindText(points, 1, card);
        bindText(points, 2, when);
        // The same truncated amount as the points on the bill, so ledger and bill agree: 24.5
        // earns 24.
        sqlite3_bind_int(points, 3, int(amount));
        sqlite3_bind_int(points, 4, i % 900);
        bindText(points, 5, op);
        step(points);
        // Means 1 is the stored-value card, the only one that touches the member's balance, so a
        // sixth of the bills get a row here. The remaining balance is a fixed 1000, not worked out
        // from the member's row.
        if (means == 1) {
            bindText(balance, 1, card);
            bindText(balance, 2, when);
            sqlite3_bind_double(balance, 3, amount);
            sqlite3_bind_double(balance, 4, 1000);
            bindText(balance, 5, op);
            step(balance);
        }
    }
    for (sqlite3_stmt* s : {bill, line, points, balance}) sqlite3_finalize(s);

    sqlite3_stmt* pay = prepare(h, "insert into [会员交费]([会员卡号],[交费日期],[交费类型],[应付金额],[实付金额],[实际到账],"
                                   "[现金],[信用卡],[代金券],[支付宝],[微信],[操作员]) values(?,?,'储值卡交费',?,?,?,?,?,?,?,?,?)");
    for (int i = 0; i < Payments; ++i) {
        const QDate day = FirstDay.addDays(qint64(i) * days / Payments);
        const double amount = 100 + (i % 20) * 50;
        bindText(pay, 1, cardNo((i * 104729) % Members).toUtf8());
        bindText(pay, 2, stamp(day, 9 * 3600 + (i * 53) % (12 * 3600)));
        for (int k : {3, 4, 5}) sqlite3_bind_double(pay, k, amount);
        // Parameters 6 to 10 are the five means in the order of this insert, which differs from
        // that of the bills; again one takes the whole amount.
        for (int m = 0; m < 5; ++m) sqlite3_bind_double(pay, 6 + m, m == i % 5 ? amount : 0.0);
        bindText(pay, 11, Operators[i % 4]);
        step(pay);
    }
    sqlite3_finalize(pay);
    // Still inside the transaction, so the rows and their indexes are committed together.
    for (const QString& sql : indexes) c.exec(sql);
    c.commit();
    c.exec("PRAGMA cache_size = -65536");
    // Gathers statistics on the filled tables, which the planner uses to choose between indexes.
    // It has to follow the load, or the counts would describe empty tables.
    c.exec("analyze");
}

// The statements the statistics run, as the raw side runs them.
const QString PaySums = QStringLiteral("select sum([现金]),sum([信用卡]),sum([代金券]),sum([支付宝]),sum([微信]) from [会员交费] ");
const QString BillSums = QStringLiteral("select sum([现金]),sum([储值卡]),sum([信用卡]),sum([代金券]),sum([支付宝]),sum([微信]) "
                                        "from [会员消费] ");

// Adds up all sums of both statements. cond is pasted straight after the date column, so it must
// start with the operator and contain :time2, and it may go on with further conditions on columns
// both tables have. payFrom and billFrom follow the table name and can hold an "indexed by"
// clause.
double rawSums(sqlite3* h, const QString& payFrom, const QString& billFrom, const QString& cond, const QString& from,
               const QString& to)
{
    double total = 0;
    for (const QString& sql : {PaySums + payFrom + QStringLiteral(" where [交费日期]>=:time1 and [交费日期]") + cond,
                               BillSums + billFrom + QStringLiteral(" where [消费日期]>=:time1 and [消费日期]") + cond}) {
        sqlite3_stmt* s = prepare(h, sql);
        bindText(s, sqlite3_bind_parameter_index(s, ":time1"), from.toUtf8());
        bindText(s, sqlite3_bind_parameter_index(s, ":time2"), to.toUtf8());
        // Sums without grouping give exactly one row, even for an empty period; its null sums then
        // read as 0.
        while (sqlite3_step(s) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(s); ++i) total += sqlite3_column_double(s, i);
        sqlite3_finalize(s);
    }
    return total;
}

// Calls f once more than runs, and that first call is not timed. runs must be at least 1; an odd
// number gives a true middle value, such as the eighth of 15 sorted times.
double medianMs(int runs, const std::function<void()>& f)
{
    f();   // warm the page cache first
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// Folds the figures into one number, so that their results are used and end up in the printed
// output.
double checksum(const stats::TillFigures& f)
{
    return f.payCash + f.payAlipay + f.payWeChat + f.payCreditCard + f.payVoucher + f.billTotal();
}

} // namespace

// Makes the parlour if its database file is missing, then times each case on a connection of its
// own. The program folder is set first, because the later calls for the database file and password
// name no folder.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::current().filePath("stats_parlour");
    paths::setProgramDir(dir);
    if (!QFileInfo::exists(paths::databaseFile())) {
        std::printf("making the parlour in %s ...\n", qPrintable(dir));
        std::fflush(stdout);
        // A folder without the database file is deleted with everything in it before the new one
        // is made.
        QDir(dir).removeRecursively();
        dbmaker::makeProgramFolder(dir, dbmaker::defaultSchemaDir(), QStringLiteral("bench"));
        // This connection lives only in the block. The cache sizes set during the load belong to
        // it and don't carry over to the connection that is timed.
        db::Connection c;
        c.open(paths::databaseFile(), paths::readDatabasePassword());
        fill(c);
    }
    db::Connection c;
    c.open(paths::databaseFile(), paths::readDatabasePassword());
    sqlite3* h = c.handle();
    std::printf("parlour: %lld members, %lld bills, %lld lines, %lld payments\n",
                c.scalar("select count(*) from [会员信息]").toLongLong(), c.scalar("select count(*) from [会员消费]").toLongLong(),
                c.scalar("select count(*) from [消费明细]").toLongLong(), c.scalar("select count(*) from [会员交费]").toLongLong());

    const QString y1 = "2026-01-01 00:00:00", y2 = "2026-12-31 23:59:59";
    const QString d1 = "2026-06-15 08:00:00", d2 = "2026-06-15 20:00:00";
    // Stores the same moment that the raw side of the handover case takes as its start.
    c.exec("update [当前时间] set [当前时间]=:t", {{"t", d1}});

    struct Line { const char* name; double project, raw; };
    std::vector<Line> table;
    // Collects every result of every run, the untimed ones included, so that none of the work is
    // left unused.
    double sink = 0;

    table.push_back({"YearComprehensive",
                     medianMs(15, [&] { sink += checksum(stats::tillFigures(c, y1, y2)); }),
                     medianMs(15, [&] { sink += rawSums(h, {}, {}, "<=:time2", y1, y2); })});
    // The project side passes the operator as an argument; the raw side writes the same name into
    // the condition, which rawSums applies to payments and bills alike.
    table.push_back({"YearOneOperator",
                     medianMs(15, [&] { sink += checksum(stats::tillFigures(c, y1, y2, QStringLiteral("收银乙"))); }),
                     medianMs(15, [&] {
                         const QString cond = QStringLiteral("<=:time2 and [操作员]='收银乙'");
                         sink += rawSums(h, {}, {}, cond, y1, y2);
                     })});
    // What 开始交班 reads: the shift start, then the shift's sums.
    table.push_back({"DayHandover",
                     medianMs(51, [&] {
                         // Reading the shift start is part of the time measured here, while the
                         // raw side is given its start, so the ratio includes that extra read.
                         const QString start = stats::shiftStart(c);
                         sink += checksum(stats::tillFigures(c, start, d2, {}, stats::PeriodEnd::Exclusive));
                     }),
                     medianMs(51, [&] { sink += rawSums(h, {}, {}, "<:time2", d1, d2); })});
    // For comparison only: the year's sums over the plain date indexes.
    const double dateIndexOnly = medianMs(5, [&] {
        // "indexed by" makes the prepare fail, and so ends the program, when the named index is
        // missing or can't serve the query. The two names must follow the schema.
        sink += rawSums(h, "indexed by [会员交费_交费日期]", "indexed by [会员消费_消费日期]", "<=:time2", y1, y2);
    });

    // Which index the year's sums read.
    for (const QString& sql : {PaySums + QStringLiteral(" where [交费日期]>=:time1 and [交费日期]<=:time2"),
                               BillSums + QStringLiteral(" where [消费日期]>=:time1 and [消费日期]<=:time2")}) {
        // The period parameters stay unbound, as the plan is only explained and no sums are read.
        // Column 3 holds the readable text of each step.
        sqlite3_stmt* s = prepare(h, QStringLiteral("explain query plan ") + sql);
        while (sqlite3_step(s) == SQLITE_ROW) std::printf("plan: %s\n", reinterpret_cast<const char*>(sqlite3_column_text(s, 3)));
        sqlite3_finalize(s);
    }
    std::printf("\n(checksum %.2f)\n", sink);
    std::printf("the year's sums on the date indexes alone, raw: %.1f ms\n", dateIndexOnly);
    std::printf("\n%-20s %12s %12s %8s\n", "case", "project ms", "raw ms", "ratio");
    // A ratio above 1 means the project's own path is slower: 12 ms against 10 ms prints 1.20.
    for (const Line& l : table) std::printf("%-20s %12.2f %12.2f %8.2f\n", l.name, l.project, l.raw, l.project / l.raw);
    return 0;
}
