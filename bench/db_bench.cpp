// The data layer against the same statements run straight on the
// SQLCipher C API, over an encrypted file with 100,000 members. Each
// pair is reported with the data layer's median as a multiple of the
// raw one.
#include "platform/db/db.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Times four kinds of work (look-up, full read, filtering, bulk insert) through db::DataSet or
// db::Connection and through hand-written counterparts. world() builds the tables once and hands
// the same open connection to both sides, so they see the same data. The reporter stores medians
// under the benchmark function names, and its Finalize joins them by the _DataSet and _Raw
// suffixes to print the ratios. The insert benchmarks add rows only to the bill table, so the
// look-ups and scans keep working on an unchanged member table.
constexpr int Members = 100000;
const QString Lookup = QStringLiteral("select * from [会员信息] where [会员卡号]=:hykh");
const QString WholeTable = QStringLiteral("select * from [会员信息]");
const QString InsertBill = QStringLiteral(
    "insert into [消费流水] ([会员卡号],[金额],[消费时间],[操作人员]) values (:hykh,:je,:xfsj,:czry)");

// Pads with zeros to six digits, so 7 gives HY000007 and the last member, 99999, gives HY099999.
QString cardNo(int i) { return QStringLiteral("HY%1").arg(i, 6, 10, QLatin1Char('0')); }

struct World {
    // Declared before the connection because members are destroyed in reverse order: the
    // connection goes first, then the directory that holds its file.
    QTemporaryDir dir;
    db::Connection c;
    World()
    {
        c.create(dir.filePath("bench.vqd"), QStringLiteral("Bench0Pass12"));
        // The index takes over the nocase collation of the card number column, which is also the
        // one the equality in Lookup compares with, so the look-up can use the index instead of
        // scanning the table.
        c.execScript(QStringLiteral(
            "create table [会员信息] ([编号] integer primary key autoincrement, [会员卡号] text collate nocase,"
            " [会员姓名] text collate nocase, [联系电话] text collate nocase, [卡内余额] real default 0,"
            " [累计消费] real default 0, [登记时间] text, [禁用] integer default 0);"
            "create index [会员信息_会员卡号] on [会员信息]([会员卡号]);"
            "create table [消费流水] ([编号] integer primary key autoincrement, [会员卡号] text collate nocase,"
            " [金额] real, [消费时间] text, [操作人员] text collate nocase);"));
        static const char* surnames[] = {"张", "李", "王", "赵", "刘", "陈", "杨", "黄"};
        // One transaction spans the whole fill; without it SQLite would commit each of the 100,000
        // inserts separately.
        db::Transaction t(c);
        for (int i = 0; i < Members; ++i) {
            // All values derive from i, so each build yields the same rows. For i = 13 the surname
            // is entry 5, the phone is 13800102947, the balance 19.5 and the date 2026-02-14
            // 10:13:00. The modulo binds before the addition, which keeps each phone at eleven
            // digits starting with 138, and days stop at 28 so that they exist in every month.
            c.exec("insert into [会员信息] ([会员卡号],[会员姓名],[联系电话],[卡内余额],[累计消费],[登记时间])"
                   " values (:hykh,:hyxm,:lxdh,:ye,:ljxf,:djsj)",
                   {{"hykh", cardNo(i)},
                    {"hyxm", QString::fromUtf8(surnames[i % 8]) + QStringLiteral("会员%1").arg(i)},
                    {"lxdh", QStringLiteral("1%1").arg(qlonglong(3800000000LL + qlonglong(i) * 7919 % 100000000), 10, 10, QLatin1Char('0'))},
                    {"ye", (i % 1000) * 1.5},
                    {"ljxf", (i % 777) * 3.25},
                    {"djsj", QStringLiteral("2026-%1-%2 10:%3:00").arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                                 .arg(i % 28 + 1, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'))}});
        }
        t.commit();
    }
};

// The static is built on the first call and lives until the program exits; later calls return the
// same object.
World& world()
{
    static World w;
    return w;
}

sqlite3_stmt* prepare(sqlite3* h, const QString& sql)
{
    sqlite3_stmt* s = nullptr;
    const QByteArray u = sql.toUtf8();
    // The length passed is the UTF-8 byte count, not the QString length, which differs for the
    // Chinese names. A failed compile ends the program, so callers need no null check, but they
    // must finalize the statement.
    if (sqlite3_prepare_v2(h, u.constData(), int(u.size()), &s, nullptr) != SQLITE_OK) std::abort();
    return s;
}

// What a caller reads of a fetched row: every column touched once.
size_t touchColumns(sqlite3_stmt* s)
{
    size_t n = 0;
    const int cols = sqlite3_column_count(s);
    for (int i = 0; i < cols; ++i) {
        switch (sqlite3_column_type(s, i)) {
        case SQLITE_INTEGER: n += size_t(sqlite3_column_int64(s, i)); break;
        case SQLITE_FLOAT: n += size_t(sqlite3_column_double(s, i)); break;
        // Asking for the pointer as well as the length makes the text itself be fetched. Nulls and
        // blobs add nothing to the sum.
        case SQLITE_TEXT: n += size_t(sqlite3_column_bytes(s, i)) + (sqlite3_column_text(s, i) ? 1 : 0); break;
        default: break;
        }
    }
    return n;
}

// (1) Look-up by card number with a named parameter.
void Lookup_DataSet(benchmark::State& st)
{
    World& w = world();
    // Built once outside the loop and reused, so construction is not part of the measured time.
    db::DataSet ds(&w.c, Lookup);
    int i = 0;
    for (auto _ : st) {
        ds.close();
        // Steps of 7 share no factor with 100,000, so all cards come up before one repeats: i =
        // 14286 gives 100002, which wraps to card 2. Each key exists, so no round measures a miss.
        ds.setParam("hykh", cardNo(i++ * 7 % Members));
        ds.open();
        benchmark::DoNotOptimize(ds.asFloat("卡内余额"));
    }
}

void Lookup_Raw(benchmark::State& st)
{
    World& w = world();
    sqlite3_stmt* s = prepare(w.c.handle(), Lookup);
    // The C API wants the colon as part of the parameter name, while setParam above takes the bare
    // name.
    const int idx = sqlite3_bind_parameter_index(s, ":hykh");
    int i = 0;
    for (auto _ : st) {
        const QByteArray key = cardNo(i++ * 7 % Members).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the binding does not depend on the
        // lifetime of key, which ends with each round.
        sqlite3_bind_text(s, idx, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        size_t n = 0;
        while (sqlite3_step(s) == SQLITE_ROW) n += touchColumns(s);
        // A statement that has been stepped refuses new bindings until it is reset, so without
        // this the next round's key would not be bound.
        sqlite3_reset(s);
        benchmark::DoNotOptimize(n);
    }
    sqlite3_finalize(s);
}

// (2) The whole table into memory.
void OpenAll_DataSet(benchmark::State& st)
{
    World& w = world();
    db::DataSet ds(&w.c, WholeTable);
    for (auto _ : st) {
        ds.close();
        ds.open();
        benchmark::DoNotOptimize(ds.recordCount());
    }
}

void OpenAll_Raw(benchmark::State& st)
{
    World& w = world();
    sqlite3_stmt* s = prepare(w.c.handle(), WholeTable);
    for (auto _ : st) {
        // The rows are only read and summed here, not kept.
        size_t n = 0;
        while (sqlite3_step(s) == SQLITE_ROW) n += touchColumns(s);
        sqlite3_reset(s);
        benchmark::DoNotOptimize(n);
    }
    sqlite3_finalize(s);
}

// (3) A search box narrowing the opened list: the typed text occurs in
// the name or the phone number.
void Filter_DataSet(benchmark::State& st)
{
    World& w = world();
    db::DataSet ds(&w.c, WholeTable);
    ds.open();
    const int name = ds.fieldIndex("会员姓名"), phone = ds.fieldIndex("联系电话");
    int round = 0;
    for (auto _ : st) {
        // Runs from 100 to 999 and then starts over. The number of matches varies widely: 138
        // occurs in every phone number, so that round keeps all members.
        const QString typed = QString::number(100 + round++ % 900);
        ds.setFilter({}, db::TextSearch{{QStringLiteral("会员姓名"), QStringLiteral("联系电话")}, typed, {}});
        ds.setFiltered(true);
        benchmark::DoNotOptimize(ds.recordCount());
    }
    (void)name;
    (void)phone;
}

// The same through a general row predicate, which reads each row's cells
// as values: what a filter that is not a text search costs.
void FilterPredicate_DataSet(benchmark::State& st)
{
    World& w = world();
    db::DataSet ds(&w.c, WholeTable);
    ds.open();
    const int name = ds.fieldIndex("会员姓名"), phone = ds.fieldIndex("联系电话");
    int round = 0;
    for (auto _ : st) {
        const QString typed = QString::number(100 + round++ % 900);
        // Captures by value, so the predicate carries its own copy of the text and of the two
        // column indexes, which were looked up once before the loop.
        ds.setFilter([=](const db::DataSet&, const db::Row& r) {
            return db::containsText(r[name], typed) || db::containsText(r[phone], typed);
        });
        ds.setFiltered(true);
        benchmark::DoNotOptimize(ds.recordCount());
    }
}

void Filter_Raw(benchmark::State& st)
{
    World& w = world();
    struct Member { std::string name, phone; };
    std::vector<Member> rows;
    rows.reserve(Members);
    sqlite3_stmt* s = prepare(w.c.handle(), QStringLiteral("select [会员姓名],[联系电话] from [会员信息]"));
    // Copies both columns into strings, as SQLite's text pointers are valid only until the next
    // step. It relies on the fill giving each member a name and a phone, since a std::string
    // cannot be built from a null pointer.
    while (sqlite3_step(s) == SQLITE_ROW)
        rows.push_back({reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                        reinterpret_cast<const char*>(sqlite3_column_text(s, 1))});
    sqlite3_finalize(s);
    std::vector<int> visible;
    visible.reserve(rows.size());
    int round = 0;
    for (auto _ : st) {
        const std::string typed = std::to_string(100 + round++ % 900);
        // Clearing keeps the reserved capacity, so the timed loop never allocates for the result,
        // even when all rows match.
        visible.clear();
        for (int i = 0; i < int(rows.size()); ++i)
            if (rows[i].name.find(typed) != std::string::npos || rows[i].phone.find(typed) != std::string::npos)
                visible.push_back(i);
        benchmark::DoNotOptimize(visible.size());
    }
}

// (4) A thousand postings in one transaction.
void Insert1000_DataSet(benchmark::State& st)
{
    World& w = world();
    int i = 0;
    for (auto _ : st) {
        // Opened and committed inside the timed loop, so the cost of the commit is spread over the
        // thousand rows. The counter i runs on between rounds: the second one starts at card
        // HY001000.
        db::Transaction t(w.c);
        for (int k = 0; k < 1000; ++k, ++i)
            w.c.exec(InsertBill, {{"hykh", cardNo(i % Members)}, {"je", 12.5 + k},
                                  {"xfsj", QStringLiteral("2026-12-21 09:05:00")}, {"czry", QStringLiteral("收银员")}});
        t.commit();
    }
}

void Insert1000_Raw(benchmark::State& st)
{
    World& w = world();
    sqlite3* h = w.c.handle();
    sqlite3_stmt* s = prepare(h, InsertBill);
    // The order here is the one the bind calls below index by: card, amount, time, operator.
    const int ip[] = {sqlite3_bind_parameter_index(s, ":hykh"), sqlite3_bind_parameter_index(s, ":je"),
                      sqlite3_bind_parameter_index(s, ":xfsj"), sqlite3_bind_parameter_index(s, ":czry")};
    const QByteArray when = QStringLiteral("2026-12-21 09:05:00").toUtf8();
    const QByteArray who = QStringLiteral("收银员").toUtf8();
    int i = 0;
    for (auto _ : st) {
        // Takes the write lock at once instead of at the first insert.
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int k = 0; k < 1000; ++k, ++i) {
            const QByteArray card = cardNo(i % Members).toUtf8();
            sqlite3_bind_text(s, ip[0], card.constData(), int(card.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(s, ip[1], 12.5 + k);
            sqlite3_bind_text(s, ip[2], when.constData(), int(when.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(s, ip[3], who.constData(), int(who.size()), SQLITE_TRANSIENT);
            // An insert returns no rows, so SQLITE_DONE is the only successful result.
            if (sqlite3_step(s) != SQLITE_DONE) std::abort();
            sqlite3_reset(s);
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(s);
}

// The function names registered here become the reporter's keys, so a renamed benchmark must keep
// its suffix and match the pairs table in Finalize. Both halves of a pair need the same unit,
// because the ratio divides the printed times without converting them.
BENCHMARK(Lookup_DataSet)->Unit(benchmark::kMicrosecond);
BENCHMARK(Lookup_Raw)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenAll_DataSet)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenAll_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(Filter_DataSet)->Unit(benchmark::kMillisecond);
BENCHMARK(Filter_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(FilterPredicate_DataSet)->Unit(benchmark::kMillisecond);
BENCHMARK(Insert1000_DataSet)->Unit(benchmark::kMillisecond);
BENCHMARK(Insert1000_Raw)->Unit(benchmark::kMillisecond);

// Keeps the medians so that each pair's ratio is printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            // With a single repetition no median is produced, so the run itself stands in for it.
            // With more, the individual runs and the other aggregates are passed over.
            const bool single = r.run_type == Run::RT_Iteration && r.repetitions <= 1;
            if (!single && r.aggregate_name != "median") continue;
            medians_[r.run_name.function_name] = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime(),
                                                  benchmark::GetTimeUnitString(r.time_unit)};
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nmedians        data layer (real/cpu)        raw C API (real/cpu)   ratio real  cpu\n");
        // The first name gets _DataSet appended and the second _Raw. FilterPredicate has no raw
        // version of its own and is measured against Filter's.
        const std::pair<const char*, const char*> pairs[] = {{"Lookup", "Lookup"}, {"OpenAll", "OpenAll"},
            {"Filter", "Filter"}, {"FilterPredicate", "Filter"}, {"Insert1000", "Insert1000"}};
        for (const auto& [pair, raw] : pairs) {
            auto a = medians_.find(std::string(pair) + "_DataSet");
            auto b = medians_.find(std::string(raw) + "_Raw");
            // A benchmark that was filtered out on the command line or failed leaves no entry, and
            // its pair is left out of the table.
            if (a == medians_.end() || b == medians_.end()) continue;
            const Median& x = a->second;
            const Median& y = b->second;
            // The ratio is data layer over raw: 3.0 against 1.5 prints 2.00, meaning the data
            // layer took twice as long.
            std::printf("%-16s %10.3f / %10.3f %-2s %10.3f / %10.3f %-2s %6.2f %6.2f\n", pair, x.real, x.cpu, x.unit,
                        y.real, y.cpu, y.unit, x.real / y.real, x.cpu / y.cpu);
        }
    }

private:
    struct Median { double real, cpu; const char* unit; };
    std::map<std::string, Median> medians_;
};

} // namespace

int main(int argc, char** argv)
{
    // Five repetitions and their median unless told otherwise.
    std::vector<char*> args(argv, argv + argc);
    // Writable arrays rather than literals, because the argument list holds plain char pointers.
    static char reps[] = "--benchmark_repetitions=5";
    static char only[] = "--benchmark_report_aggregates_only=true";
    bool given = false;
    // Tests for a prefix, so the flag counts with any value. When it is given, neither default is
    // added and individual runs are shown too.
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0) given = true;
    if (!given) {
        args.push_back(reps);
        args.push_back(only);
    }
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    world(); // build the database before the clock runs
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
