// The front desk's member console over a synthetic parlour of 100,000
// members, each with a few bills (with their lines), payments, package
// uses, points and balance changes: the load of one member by card
// number (summary, debt, photo and all six grids), one keystroke of the
// member search over all members, the posting of a sale and the opening
// of the member list window, each beside the same statements run
// straight on the SQLCipher C API; the sign-in with the daily reminders
// (follow-ups for every bill, nursing and expiries spread around today),
// the reminder lists' rebuild alone, and the memory the member list
// takes in a data set against the bytes of its texts.
//
// The console needs the shell and a widget application, so this file is
// its own program (target console_bench, defining SORVIK_CONSOLE_BENCH);
// in any other target it compiles to nothing.
#ifdef SORVIK_CONSOLE_BENCH

#include "checkout/data/posting.h"
#include "checkout/tjxf.h"
#include "shell/memberconsole.h"
#include "care/reminderwindows.h"
#include "care/appointmentwindows.h"
#include "care/hyyy.h"
#include "care/data/appointments.h"
#include "care/data/reminders.h"
#include "care/carereports.h"
#include "members/hyxxreport.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "members/hyxx.h"
#include "members/windows.h"
#include "stock/data/notes.h"
#include "stock/windows.h"
#include "core/registry.h"
#include "core/data/datamodule.h"
#include "core/data/ledgers.h"
#include "core/data/settings.h"
#include "platform/text/text.h"
#include "platform/ui/modal.h"
#include "shell/windows.h"
#include "shell/login.h"
#include "shell/main.h"
#include "core/data/dbmaker.h"
#include "core/data/paths.h"
#include "core/data/session.h"
#include "platform/db/db.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QComboBox>
#include <QDateEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <malloc.h>

#include <fstream>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Part of pick()'s arithmetic: the multiplier there shares no factor with 100,000, so changing
// this number to a multiple of 7919 would make the walk repeat early. It also has to stay within
// the six digits that cardNo pads to.
constexpr int Members = 100000;
constexpr int BillsPerMember = 3;
constexpr int LinesPerBill = 2;
constexpr int Services = 50;

// Zero-padded to six digits, so member 42 is HY000042 and text order equals numeric order, which
// every "order by [会员卡号]" in these statements depends on. With 100,000 members the highest number
// is HY099999, so each card number also contains "HY0".
QString cardNo(int i) { return QStringLiteral("HY%1").arg(i, 6, 10, QLatin1Char('0')); }
// Eight digits after the prefix hold all 300,000 bills (0 to 299999). These numbers are ten
// characters long, shorter than the ones the posting cases issue, which carry a date and a
// four-digit serial.
QString billNo(int i) { return QStringLiteral("XF%1").arg(i, 8, 10, QLatin1Char('0')); }
// Turns two counters into a date and time that is valid for any non-negative input. Days stop at
// 28 so that each month accepts them, and the pattern repeats after 12 * 28 = 336 days; hours stay
// between 9 and 20. For stamp(30, 125): 30 / 28 gives month 02, 30 % 28 + 1 gives day 03, 125 / 60
// gives hour 11 and 125 % 60 gives minute 05.
QString stamp(int day, int minute)
{
    return QStringLiteral("2025-%1-%2 %3:%4:00")
        .arg(day / 28 % 12 + 1, 2, 10, QLatin1Char('0'))
        .arg(day % 28 + 1, 2, 10, QLatin1Char('0'))
        .arg(9 + minute / 60 % 12, 2, 10, QLatin1Char('0'))
        .arg(minute % 60, 2, 10, QLatin1Char('0'));
}

// Declared ahead because Parlour::fill calls it inside its own transaction, while the body needs
// the product constants that follow the struct.
void fillStock(db::Connection& c);

// The program folder with the delivered schema, filled once.
struct Parlour {
    // Declared before the data module on purpose: members are destroyed in reverse order, so the
    // module lets go of the database before the temporary folder is deleted.
    QTemporaryDir dir;
    std::unique_ptr<TdorvexDMForm> dm;
    // The steps depend on each other. The folder must exist and be set as the program directory
    // before the data module opens the database, and the database must be open before fill can
    // write to it. No sign-in takes place here, so the current operator is set by hand for the
    // code that asks who is working.
    Parlour()
    {
        QElapsedTimer t;
        t.start();
        dbmaker::makeProgramFolder(dir.path(), dbmaker::defaultSchemaDir(), QStringLiteral("admin"));
        paths::setProgramDir(dir.path());
        dm = std::make_unique<TdorvexDMForm>();
        dm->openDatabase();
        session::CurrentOperator() = session::SuperUser;
        fill(dm->mainADOC);
        std::fprintf(stderr, "parlour of %d members made in %.1f s\n", Members, t.elapsed() / 1000.0);
    }

    // Writes about 21 rows per member, some two million statements, in one transaction; committing
    // each on its own would make the set-up far slower. The values come from the loop index rather
    // than from random numbers, so runs are comparable; only the dates counted from today move
    // with the calendar.
    static void fill(db::Connection& c)
    {
        static const char* surnames[] = {"张", "李", "王", "赵", "刘", "陈", "杨", "黄", "周", "吴"};
        static const char* types[] = {"金卡", "银卡", "钻石卡", "普通卡"};
        static const char* customKinds[] = {"每天提醒", "每月提醒", "每年提醒", "一次性提醒"};
        const QDate today = text::today();
        db::Transaction tx(c);
        for (int s = 0; s < Services; ++s)
            c.exec("insert into [服务项目]([项目编号],[项目名称],[所属类别],[单价],[服务时间(分钟)]) values(:b,:n,'护理',:p,60)",
                   {{"b", QStringLiteral("F%1").arg(s, 3, 10, QLatin1Char('0'))},
                    {"n", QStringLiteral("护理项目%1").arg(s)}, {"p", 80.0 + s}});
        // Counts across all members and not per member, which keeps the bill numbers unique:
        // member 5 gets bills 15, 16 and 17. The follow-up due dates are spread by the same
        // counter.
        int bill = 0;
        for (int i = 0; i < Members; ++i) {
            const QString k = cardNo(i);
            // The remainders decide what the searches and lists find. i % 50 disables 2,000
            // members, leaving 98,000 for statements with [禁用]=0. Each phone number is 1 followed
            // by a value from 3800000000 to 3899999999, so it starts with 138 for everyone (member
            // 1 has 13800007919). Every tenth member has a remark; the others have a null one.
            c.exec("insert into [会员信息]([会员卡号],[会员姓名],[性别],[会员类型],[卡内余额],[已消费金额],[积分],[会员生日],"
                   "[禁用],[联系电话],[备注],[会员顾问],[累计交费],[办理时间]) "
                   "values(:k,:n,:x,:t,:ye,:xf,:jf,:sr,:jy,:dh,:bz,:gw,:jf2,:bl)",
                   {{"k", k},
                    {"n", QString::fromUtf8(surnames[i % 10]) + QStringLiteral("会员%1").arg(i)},
                    {"x", i % 3 ? QStringLiteral("女") : QStringLiteral("男")},
                    {"t", QString::fromUtf8(types[i % 4])},
                    {"ye", (i % 1000) * 1.5},
                    {"xf", (i % 777) * 3.25},
                    {"jf", i % 500},
                    {"sr", QStringLiteral("%1-%2").arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(i % 28 + 1, 2, 10, QLatin1Char('0'))},
                    {"jy", i % 50 == 0 ? 1 : 0},
                    {"dh", QStringLiteral("1%1").arg(qlonglong(3800000000LL + qlonglong(i) * 7919 % 100000000), 10, 10, QLatin1Char('0'))},
                    {"bz", i % 10 == 0 ? QStringLiteral("喜欢安静的房间") : QString()},
                    {"gw", i % 4 == 0 ? QStringLiteral("李顾问") : QString()},
                    {"jf2", (i % 900) * 10.0},
                    {"bl", stamp(i, i)}});
            // A quarter have an end date, spread over a year around today.
            if (i % 4 == 0)
                c.exec("update [会员信息] set [到期日期]=:d where [会员卡号]=:k",
                       {{"k", k}, {"d", text::dateText(today.addDays(i % 400 - 30)) + QStringLiteral(" 00:00:00")}});
            // Due dates run from 180 days before today to 184 days after it, which puts about 274
            // members on each day. A reminder window of a few days therefore finds a realistic
            // part of the members and not all of them.
            c.exec("insert into [会员护理]([会员卡号],[项目编号],[哪天做的],[标准护理日期]) values(:k,:b,:d,:due)",
                   {{"k", k}, {"b", QStringLiteral("F%1").arg(i % Services, 3, 10, QLatin1Char('0'))},
                    {"d", stamp(i, i)}, {"due", text::dateText(today.addDays(i % 365 - 180))}});
            // A thousand custom reminders, 250 of each kind, because i / 100 % 4 steps through
            // customKinds. The time column receives today's two-digit day of the month.
            if (i % 100 == 0)
                c.exec("insert into [事件提醒]([会员卡号],[提醒类型1],[提醒类型],[提醒时间],[提醒内容]) values(:k,0,:t,:s,'回访')",
                       {{"k", k}, {"t", QString::fromUtf8(customKinds[i / 100 % 4])},
                        {"s", today.toString(QStringLiteral("dd"))}});
            // The dates of one member's bills lie 37 days apart until stamp wraps at 336 days, so
            // the last bill inserted is not always the newest. Member 300 uses days 300, 337 and
            // 374: the first falls in November, the other two in January and February. Whoever
            // needs the newest bill has to sort by date. Only the first bill of every seventh
            // member carries a debt, of 20.
            for (int b = 0; b < BillsPerMember; ++b, ++bill) {
                const QString no = billNo(bill);
                c.exec("insert into [会员消费]([消费单号],[会员卡号],[消费日期],[应收金额],[实收金额],[欠款金额],[现金],[储值卡],"
                       "[所得积分],[操作员],[消费备注],[挂单]) values(:no,:k,:d,:ys,:ss,:qk,:xj,:cz,:jf,'超级用户','',0)",
                       {{"no", no}, {"k", k}, {"d", stamp(i + b * 37, b * 53 + i)}, {"ys", 200.0 + b},
                        {"ss", 180.0 + b}, {"qk", b == 0 && i % 7 == 0 ? 20.0 : 0.0}, {"xj", 100.0}, {"cz", 80.0 + b},
                        {"jf", 18}});
                // Every bill asks for a follow-up, due over two years.
                c.exec("insert into [会员回访]([会员卡号],[项目编号],[哪天做的],[回访日期],[回访描述],[回访员工],[标准回访日期]) "
                       "values(:k,:b,:d,null,'','',:due)",
                       {{"k", k}, {"b", QStringLiteral("F%1").arg(i % Services, 3, 10, QLatin1Char('0'))},
                        {"d", stamp(i, b)}, {"due", text::dateText(today.addDays(bill % 700 - 350))}});
                // The lines of a bill take neighbouring services, wrapping at the end of the list:
                // member 49 gets F049 and then F000. Each bill number thus has two lines for the
                // detail grid to find.
                for (int l = 0; l < LinesPerBill; ++l)
                    c.exec("insert into [消费明细]([消费单号],[消费类型],[项目编号],[项目名称],[员工],[单价],[数量],[总额]) "
                           "values(:no,'护理消费',:b,:n,'张技师',90,1,90)",
                           {{"no", no}, {"b", QStringLiteral("F%1").arg((i + l) % Services, 3, 10, QLatin1Char('0'))},
                            {"n", QStringLiteral("护理项目%1").arg((i + l) % Services)}});
            }
            // The second payment leaves 30 unpaid for every ninth member. Together with the debt
            // of 20 on every seventh member's first bill, members divisible by 63 owe 50, split
            // over both tables that the debt sum has to read.
            for (int p = 0; p < 2; ++p)
                c.exec("insert into [会员交费]([会员卡号],[交费日期],[交费类型],[应付金额],[实付金额],[赠送金额],[优惠金额],"
                       "[实际到账],[欠款金额],[现金],[信用卡],[代金券],[储值卡],[经办员工],[操作员],[备注],[支付宝],[微信]) "
                       "values(:k,:d,:t,500,500,0,0,500,:qk,500,0,0,0,'','超级用户','',0,0)",
                       {{"k", k}, {"d", stamp(i + p * 11, p)}, {"t", p ? QStringLiteral("套餐续费") : QStringLiteral("储值卡交费")},
                        {"qk", p && i % 9 == 0 ? 30.0 : 0.0}});
            for (int p = 0; p < 2; ++p) {
                c.exec("insert into [会员余额变动]([会员卡号],[变动日期],[变动类型],[项目名称],[余额增加],[余额减少],[次数增加],"
                       "[次数减少],[当时卡内余额],[当时剩余次数],[操作员],[备注]) "
                       "values(:k,:d,'储值消费','',0,80,0,0,500,0,'超级用户','消费单：')",
                       {{"k", k}, {"d", stamp(i + p * 13, p)}});
                c.exec("insert into [会员积分管理]([会员卡号],[变动日期],[变动类型],[积分增加],[积分减少],[剩余积分],[操作员],[备注]) "
                       "values(:k,:d,'消费积分',18,0,100,'超级用户','')",
                       {{"k", k}, {"d", stamp(i + p * 17, p)}});
            }
            c.exec("insert into [会员套餐]([会员卡号],[项目编号],[剩余次数],[周期(天)],[备注]) values(:k,:b,5,30,'')",
                   {{"k", k}, {"b", QStringLiteral("F%1").arg(i % Services, 3, 10, QLatin1Char('0'))}});
            // Every fifth member has a photo whose file is gone.
            if (i % 5 == 0)
                c.exec("insert into [会员照片]([会员卡号],[序号],[照片路径]) values(:k,1,:p)",
                       {{"k", k}, {"p", QStringLiteral("/nonexistent/photo%1.jpg").arg(i)}});
        }
        // Runs inside the transaction opened above, so stock and members are committed together.
        fillStock(c);
        c.exec("update [提醒设置] set [会员生日提醒]=7,[会员到期提醒]=30,[会员回访提醒]=7,[会员护理提醒]=7,[每日提醒]=1");
        tx.commit();
        // Gathers the planner's statistics once the rows are committed. The console and the raw
        // statements share this connection, so both are planned with the same knowledge of the
        // table sizes.
        c.exec("analyze");
    }
};

// 500 products and a year of their stock notes: 1,200 notes of ten lines,
// two in three stock-in, spread over 2025.
constexpr int Products = 500;
// Multiplied by LinesPerNote this gives 12,000 note lines, the exact row count that
// StockChangeYear_Window checks for.
constexpr int StockNotes = 1200;
constexpr int LinesPerNote = 10;
// Opens no transaction and relies on the caller's. Every 25th product is disabled, 20 of the 500,
// and StockList_Open expects the remaining 480 in its list.
void fillStock(db::Connection& c)
{
    for (int p = 0; p < Products; ++p)
        c.exec("insert into [产品信息]([产品编号],[产品名称],[类别],[条码],[单位],[规格],[进价],[售价],[成本价],[库存数量],"
               "[库存总价],[禁用],[套装组合]) values(:b,:n,:lb,:tm,'瓶','100ml',:jj,:sj,:jj,:sl,:zj,:jy,0)",
               {{"b", QStringLiteral("CP%1").arg(p, 4, 10, QLatin1Char('0'))}, {"n", QStringLiteral("护理产品%1").arg(p)},
                {"lb", p % 2 ? QStringLiteral("精油类") : QStringLiteral("护肤类")},
                {"tm", QStringLiteral("69%1").arg(p, 8, 10, QLatin1Char('0'))}, {"jj", 20.0 + p % 30},
                {"sj", 50.0 + p % 40}, {"sl", 100.0}, {"zj", 2000.0}, {"jy", p % 25 == 0 ? 1 : 0}});
    c.exec("insert into [产品类别]([类别名称]) values('精油类'),('护肤类')");
    for (int n = 0; n < StockNotes; ++n) {
        // Remainders 0 and 1 are stock-in and 2 is stock-out, giving 800 notes of one sort and 400
        // of the other. The number's prefix and both type columns follow this flag, and the change
        // log later decides from the business type whether a quantity was added or removed.
        const bool in = n % 3 != 2;
        const QString no = QStringLiteral("%1%2").arg(in ? "RK" : "CK").arg(n, 12, 10, QLatin1Char('0'));
        // 336 is the number of distinct days stamp can produce, so n * 336 / StockNotes spreads
        // the notes evenly without wrapping. The last note, 1199, lands on day 335, which is the
        // 28th of December, and all notes fall inside the year that the change-log cases query.
        c.exec("insert into [单据汇总]([单据号],[日期],[应付金额],[实付金额],[出入类型],[业务类型],[操作员],[备注]) "
               "values(:no,:d,500,500,:lx,:yw,'超级用户','')",
               {{"no", no}, {"d", stamp(n * 336 / StockNotes, n)}, {"lx", in ? QStringLiteral("产品进货") : QStringLiteral("产品报损")},
                {"yw", in ? QStringLiteral("产品入库") : QStringLiteral("产品出库")}});
        for (int l = 0; l < LinesPerNote; ++l) {
            // Gives the ten lines of a note ten different products: l * 53 runs from 0 to 477,
            // below the 500 products, so no two lines meet after the remainder. Note 70 starts at
            // product 490 and goes on with 543 % 500 = 43.
            const int p = (n * 7 + l * 53) % Products;
            c.exec("insert into [单据明细]([单据号],[产品编号],[产品名称],[单位],[规格],[单价],[数量],[金额],[备注],[变动前库存]) "
                   "values(:no,:b,:n,'瓶','100ml',25,2,50,'',100)",
                   {{"no", no}, {"b", QStringLiteral("CP%1").arg(p, 4, 10, QLatin1Char('0'))},
                    {"n", QStringLiteral("护理产品%1").arg(p)}});
        }
    }
}

// Made on first use and freed before the application ends (widgets and
// the data module must not outlive it).
std::unique_ptr<Parlour>& parlourSlot()
{
    // A function-local static would only be destroyed after main has returned, when the
    // QApplication is gone. The slot is therefore exposed by reference so that main can empty it
    // earlier.
    static std::unique_ptr<Parlour> p;
    return p;
}
Parlour& parlour()
{
    // The first caller pays for the whole set-up. main reaches this through desk() before the
    // benchmarks run, so no timed loop includes it.
    if (!parlourSlot()) parlourSlot() = std::make_unique<Parlour>();
    return *parlourSlot();
}

// The console inside a plain page, as the front desk holds it.
struct Desk {
    QWidget page;
    // Created with the page as its parent argument and not deleted here; the pointer is used only
    // while the Desk exists.
    TmemberConsole* console = nullptr;
    Desk()
    {
        // The data module has to exist before the console is created, since the console shows its
        // data sets. It must also outlive the console, which is why main empties the desk slot
        // before the parlour slot.
        parlour();
        page.resize(1000, 600);
        console = createMemberConsole(&page);
        page.show();
    }
};

std::unique_ptr<Desk>& deskSlot()
{
    static std::unique_ptr<Desk> d;
    return d;
}
Desk& desk()
{
    if (!deskSlot()) deskSlot() = std::make_unique<Desk>();
    return *deskSlot();
}

// Walks the members in scattered order, so that successive iterations do not read neighbouring
// rows: 0 gives 13, 1 gives 7932, 2 gives 15851. 7919 is a prime that does not divide 100,000, so
// all members are visited before one repeats. The product is taken in 64 bits because an int would
// overflow from about n = 271,000.
int pick(int n) { return int((qint64(n) * 7919 + 13) % Members); }

// ---------------------------------------------------------------- raw side

sqlite3_stmt* prepare(sqlite3* h, const char* sql)
{
    // The caller owns the statement and must finalize it before the connection closes. A statement
    // that cannot be prepared ends the program with SQLite's message and the SQL text, so callers
    // use the result without checking it.
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &s, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n%s\n", sqlite3_errmsg(h), sql);
        std::abort();
    }
    return s;
}

// What a reader does with a fetched row: every column touched once.
size_t touchColumns(sqlite3_stmt* s)
{
    // Adds something from each column to a sum, giving the reads a result that callers can hand on
    // so the compiler keeps them. Text adds its byte length plus one for a pointer that is not
    // null; nulls and blobs add nothing. The sum has no meaning of its own.
    size_t n = 0;
    const int cols = sqlite3_column_count(s);
    for (int i = 0; i < cols; ++i) {
        switch (sqlite3_column_type(s, i)) {
        case SQLITE_INTEGER: n += size_t(sqlite3_column_int64(s, i)); break;
        case SQLITE_FLOAT: n += size_t(sqlite3_column_double(s, i)); break;
        case SQLITE_TEXT: n += size_t(sqlite3_column_bytes(s, i)) + (sqlite3_column_text(s, i) ? 1 : 0); break;
        default: break;
        }
    }
    return n;
}

// Works for any statement whose single parameter is ?1, be it a card number, a bill number or a
// LIKE pattern. SQLite copies the key (SQLITE_TRANSIENT), so the caller's string may be a
// temporary. The reset at the end closes the read and makes the statement ready for the next bind.
size_t runWithKey(sqlite3_stmt* s, const std::string& key)
{
    sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    size_t n = 0;
    while (sqlite3_step(s) == SQLITE_ROW) n += touchColumns(s);
    sqlite3_reset(s);
    return n;
}

// The statements of one load, in the console's order.
struct RawLoad {
    sqlite3_stmt* member;
    sqlite3_stmt* debtPayments;
    sqlite3_stmt* debtBills;
    sqlite3_stmt* photos;
    sqlite3_stmt* grids[5];
    sqlite3_stmt* lines;
    explicit RawLoad(sqlite3* h)
    {
        // Preparing happens here, once, so a load only binds, steps and resets. The figure then
        // contains no parsing or planning of SQL.
        member = prepare(h, "select * from [会员信息] where [会员卡号]=?1");
        debtPayments = prepare(h, "select sum([欠款金额]) from [会员交费] where [会员卡号]=?1");
        debtBills = prepare(h, "select sum([欠款金额]) from [会员消费] where [会员卡号]=?1");
        photos = prepare(h, "select * from [会员照片] where [会员卡号]=?1 order by [序号]");
        // The position of the bill number matters: load() reads it as column 1 of this result to
        // find the lines. The descending order by date is what makes the first row the newest
        // bill.
        grids[0] = prepare(h, "select [消费日期],[消费单号],[应收金额],[实收金额],[现金],[储值卡],[支付宝],[微信],[信用卡],"
                              "[代金券],[签单金额],[欠款金额],[所得积分],[操作员],[消费备注] as [备注] from [会员消费] "
                              "where [会员卡号]=?1 and [挂单]=0 order by [消费日期] DESC");
        grids[1] = prepare(h, "select * from [会员交费] where [会员卡号]=?1 order by [交费日期] DESC");
        grids[2] = prepare(h, "select [会员套餐].[项目编号],[项目名称],[服务时间(分钟)],[剩余次数],[周期(天)],[会员套餐].[备注] "
                              "from [会员套餐],[服务项目] where [会员套餐].[项目编号]=[服务项目].[项目编号] and "
                              "[会员卡号]=?1 order by [会员套餐].[项目编号]");
        grids[3] = prepare(h, "select * from [会员积分管理] where [会员卡号]=?1 order by [变动日期] DESC");
        grids[4] = prepare(h, "select * from [会员余额变动] where [会员卡号]=?1 order by [变动日期] DESC");
        lines = prepare(h, "select [消费类型],[项目名称] as [名称],[单价],[数量] as [数量/次数],[总额] as [金额],[积分],"
                           "[员工] as [服务员工] from [消费明细] where [消费单号]=?1");
    }
    ~RawLoad()
    {
        // Every statement must be finalized before its connection can close. Each benchmark that
        // uses this struct keeps it as a local, so this happens long before the parlour is freed.
        for (sqlite3_stmt* s : {member, debtPayments, debtBills, photos, grids[0], grids[1], grids[2], grids[3], grids[4], lines})
            sqlite3_finalize(s);
    }
    // Runs the ten statements of one card and returns the accumulated sum. The photo and bill
    // statements are stepped by hand instead of through runWithKey, because a value from their
    // first row is needed; the remaining grids depend on the card alone.
    size_t load(const std::string& card)
    {
        size_t n = runWithKey(member, card) + runWithKey(debtPayments, card) + runWithKey(debtBills, card);
        // The first photo's path, and whether its file exists.
        sqlite3_bind_text(photos, 1, card.data(), int(card.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(photos) == SQLITE_ROW) {
            // The path is taken by position from a "select *", so it follows the table's column
            // order. A null path is replaced by an empty one, for which the existence check gives
            // false. Members without a photo row skip the file check altogether.
            const char* p = reinterpret_cast<const char*>(sqlite3_column_text(photos, 2));
            n += QFileInfo::exists(QString::fromUtf8(p ? p : "")) ? 1 : 0;
        }
        sqlite3_reset(photos);
        // The bills first: the lines are those of the newest bill.
        std::string newest;
        sqlite3_bind_text(grids[0], 1, card.data(), int(card.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(grids[0]) == SQLITE_ROW) {
            // Kept from the first row only, as the rows come newest first. It is copied into a
            // string because SQLite's column pointer stops being valid at the next step.
            if (newest.empty()) newest = reinterpret_cast<const char*>(sqlite3_column_text(grids[0], 1));
            n += touchColumns(grids[0]);
        }
        sqlite3_reset(grids[0]);
        for (int g = 1; g < 5; ++g) n += runWithKey(grids[g], card);
        // A card without bills still runs the lines statement, with a key that no bill number in
        // the parlour equals, so that the same number of statements is measured for each card.
        n += runWithKey(lines, newest.empty() ? std::string("XXXYYYZZZ") : newest);
        return n;
    }
};

// ---------------------------------------------------------------- (1) load

void Load_Console(benchmark::State& st)
{
    Desk& d = desk();
    int i = 0;
    for (auto _ : st) {
        // Setting the text alone is not the whole load; the key press handler called next is what
        // the operator's key would trigger. Each repetition starts again at i = 0 and so loads the
        // same sequence of members.
        d.console->Edit1->setText(cardNo(pick(i++)));
        d.console->Edit1KeyPress();
        benchmark::DoNotOptimize(d.console->DBGrid1->model()->rowCount());
    }
    // Checks the last member loaded. The exact count holds because this case is registered ahead
    // of Post_Sale and Post_Raw, which add bills to the members they pick; moved behind them, it
    // could meet members with more than three.
    if (d.console->DBGrid1->model()->rowCount() != BillsPerMember) st.SkipWithError("bills not loaded");
}

// The data layer's share of a load: the same statements through data
// sets of their own (the data module's ones drive the console's grids).
void Load_DataSets(benchmark::State& st)
{
    TdorvexDMForm& dm = *parlour().dm;
    db::Connection* c = &dm.mainADOC;
    // The SQL text is taken from the data module's own data sets, so a changed statement there is
    // measured here too without being copied.
    db::DataSet member(c, dm.ADOQ_hykhxx.sql()), photos(c, dm.ADOQ_hyzp.sql()), lines(c, dm.ADOQ_mainxfmx.sql());
    std::vector<std::unique_ptr<db::DataSet>> grids;
    // The bills must come first in this list: grids[0] is asked for the newest bill number when
    // the lines are opened below.
    for (db::DataSet* g : {&dm.ADOQ_mainhyxf, &dm.ADOQ_mainhyjf, &dm.ADOQ_maintcmx, &dm.ADOQ_mainjfgl, &dm.ADOQ_mainyebd})
        grids.push_back(std::make_unique<db::DataSet>(c, g->sql()));
    int i = 0;
    for (auto _ : st) {
        // Closing, setting the parameter and opening again makes the data set run its statement
        // for the new card. The card number used afterwards is read back from the member row, so
        // the other statements depend on what was found and not on what was typed.
        member.close();
        member.setParam("hykh", cardNo(pick(i++)));
        member.open();
        const QString card = member.asString("会员卡号");
        benchmark::DoNotOptimize(ledgers::memberDebt(*c, card));
        photos.close();
        photos.setParam("hykh", card);
        photos.open();
        if (!photos.isEmpty()) benchmark::DoNotOptimize(QFileInfo::exists(photos.asString("照片路径")));
        for (auto& g : grids) {
            g->close();
            g->setParam("hykh", card);
            g->open();
        }
        lines.close();
        // With no bill there is no current row to take a number from, so the lines are opened with
        // the key that matches nothing and come back empty.
        lines.setParam("xfdh", grids[0]->isEmpty() ? QVariant(ui::NoMatchKey) : grids[0]->value("消费单号"));
        lines.open();
    }
}

void Load_Raw(benchmark::State& st)
{
    // Uses the data module's own connection, so the raw statements work with the same page cache
    // and the same key set-up as the console they are compared with.
    RawLoad raw(parlour().dm->mainADOC.handle());
    int i = 0;
    for (auto _ : st) benchmark::DoNotOptimize(raw.load(cardNo(pick(i++)).toStdString()));
}

// ---------------------------------------------------------------- (2) search

// What the operator types, one keystroke at a time: each text is the
// box's whole content after a key.
const char* const Typed[] = {"1", "13", "138", "王", "王会", "8", "88", "李顾", "HY0", "hy01", "9", "安静"};
// Worked out from the array, so a text added to Typed is picked up by every search case. The texts
// are mixed in how much they find: 138 is in every phone number, 王会 in every tenth name, and 李顾 in
// none of the five columns searched by the counterparts below, since the adviser's name is not
// among them.
constexpr int TypedCount = int(sizeof Typed / sizeof *Typed);

void Search_Console(benchmark::State& st)
{
    Desk& d = desk();
    d.console->Edit1->clear();
    d.console->SpeedButton1Click();  // "查询": the list of all members
    int i = 0;
    for (auto _ : st) {
        // Neighbouring texts in Typed differ, also from the last back to the first, so each call
        // really changes the box. Setting an unchanged text would emit no change signal and the
        // keystroke would cost almost nothing.
        d.console->Edit2->setText(QString::fromUtf8(Typed[i++ % TypedCount]));
        benchmark::DoNotOptimize(d.console->DBGrid7->model()->rowCount());
    }
    // The counterpart of SpeedButton1Click above; the other cases that open the list also end with
    // it, so that the next case does not start with the list still up.
    d.console->SpeedButton22Click();
}

// The share of the data layer in a keystroke: the same filter on the
// same list, with no grid attached.
void Search_FilterOnly(benchmark::State& st)
{
    db::DataSet list(&parlour().dm->mainADOC, parlour().dm->ADODS_xfhy.sql());
    list.open();
    // Looked up once outside the loop, because the row test below runs for each candidate row and
    // should only index into the row.
    const int card = list.fieldIndex(QStringLiteral("会员卡号"));
    const QStringList columns{QStringLiteral("会员卡号"), QStringLiteral("会员姓名"), QStringLiteral("会员类型"),
                              QStringLiteral("联系电话"), QStringLiteral("备注")};
    int i = 0;
    for (auto _ : st) {
        // Combines the typed text over five columns with a fixed condition that keeps the card
        // 00000 out of the list, the same exclusion that Search_Raw writes into its where clause.
        ui::ApplyTextFilter(list, columns, QString::fromUtf8(Typed[i++ % TypedCount]),
                            [card](const db::DataSet&, const db::Row& r) { return db::asText(r[card]) != QLatin1String("00000"); });
        benchmark::DoNotOptimize(list.recordCount());
    }
}

// Straight on SQLite, a keystroke is the list's statement narrowed to
// the typed text (typed texts here need no escaping for LIKE).
void Search_Raw(benchmark::State& st)
{
    // All five comparisons share ?1, so one bound pattern serves them, for instance %王会%. LIKE
    // ignores case for ASCII letters, so hy01 finds the cards from HY010000 to HY019999. The
    // leading percent sign rules out an index for the comparison, and the table is read through at
    // each keystroke.
    sqlite3_stmt* s = prepare(parlour().dm->mainADOC.handle(),
        "select [会员卡号],[会员姓名],[性别],[会员生日],[会员类型],[联系电话],[备注] from [会员信息] "
        "where [禁用]=0 and [会员卡号]<>'00000' and ([会员卡号] like ?1 or [会员姓名] like ?1 or [会员类型] like ?1 "
        "or [联系电话] like ?1 or [备注] like ?1) order by [会员卡号]");
    int i = 0;
    for (auto _ : st) {
        const std::string like = std::string("%") + Typed[i++ % TypedCount] + "%";
        benchmark::DoNotOptimize(runWithKey(s, like));
    }
    sqlite3_finalize(s);
}

// The rows already in memory, scanned by plain C++: the least a
// keystroke can cost without going back to the database.
void Search_RawInMemory(benchmark::State& st)
{
    // Holds the searched texts only, copied out of SQLite before the timed loop begins; the column
    // pointers themselves would not survive the next step.
    struct Row { std::string cols[5]; };
    std::vector<Row> rows;
    rows.reserve(Members);
    sqlite3_stmt* s = prepare(parlour().dm->mainADOC.handle(),
        "select [会员卡号],[会员姓名],[会员类型],[联系电话],[备注] from [会员信息] where [禁用]=0 and [会员卡号]<>'00000' "
        "order by [会员卡号]");
    while (sqlite3_step(s) == SQLITE_ROW) {
        Row r;
        for (int c = 0; c < 5; ++c) {
            const char* p = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
            r.cols[c] = p ? p : "";
        }
        rows.push_back(std::move(r));
    }
    sqlite3_finalize(s);
    // Reserved for the full row count, so a keystroke that matches every member causes no
    // allocation inside the timed loop.
    std::vector<int> visible;
    visible.reserve(rows.size());
    int i = 0;
    for (auto _ : st) {
        const std::string typed = Typed[i++ % TypedCount];
        visible.clear();
        // Collects row indexes and not copies. The inner loop stops at the first column that
        // contains the text, so a member matching in two columns is listed once and later columns
        // are not searched in vain.
        for (int r = 0; r < int(rows.size()); ++r)
            for (const std::string& c : rows[r].cols)
                if (c.find(typed) != std::string::npos) {
                    visible.push_back(r);
                    break;
                }
        benchmark::DoNotOptimize(visible.size());
    }
}

// (3) "查询" itself: the list of all members read into the panel.
void SearchOpen_Console(benchmark::State& st)
{
    Desk& d = desk();
    d.console->Edit1->clear();
    for (auto _ : st) {
        d.console->SpeedButton1Click();
        benchmark::DoNotOptimize(d.console->DBGrid7->model()->rowCount());
        // Closing the list is needed so that the next click opens it afresh, but it is not part of
        // what is measured.
        st.PauseTiming();
        d.console->SpeedButton22Click();
        st.ResumeTiming();
    }
}

void SearchOpen_Raw(benchmark::State& st)
{
    sqlite3_stmt* s = prepare(parlour().dm->mainADOC.handle(),
        "select [会员卡号],[会员姓名],[性别],[会员生日],[会员类型],[联系电话],[备注] from [会员信息] where [禁用]=0 "
        "order by [会员卡号]");
    for (auto _ : st) {
        size_t n = 0;
        while (sqlite3_step(s) == SQLITE_ROW) n += touchColumns(s);
        sqlite3_reset(s);
        benchmark::DoNotOptimize(n);
    }
    sqlite3_finalize(s);
}

// ---------------------------------------------------------------- (4) member list

// "会员信息" of the front desk: the list window opened on every member
// (list, filter, grid layout, the first row's packages, the type list),
// shown and closed again.
void MemberList_Open(benchmark::State& st)
{
    desk();
    // The registry keeps the windows between cases and repetitions, so they are created only if
    // missing. They stay alive until main destroys the registry's forms.
    if (!registry::form("ThyxxForm")) members::createForms();
    int rows = 0;
    // The hook is handed the window in place of a modal loop, which would otherwise wait for a
    // user. It notes how many rows the grid shows, presses the window's own close button and
    // returns 0 as the result. Another widget, or one without the grid, leaves rows at 0, which is
    // reported as an error after the loop.
    const ui::ModalHook before = ui::setModalHook([&rows](QWidget* w) {
        auto* shown = qobject_cast<ThyxxForm*>(w);
        auto* grid = shown ? shown->findChild<ui::DataGrid*>(QStringLiteral("DBGrid1")) : nullptr;
        rows = grid ? grid->model()->rowCount() : 0;
        if (auto* close = shown ? shown->findChild<QPushButton*>(QStringLiteral("ToolButton10")) : nullptr) close->click();
        return 0;
    });
    for (auto _ : st) {
        registry::open(QStringLiteral("ThyxxForm"));
        benchmark::DoNotOptimize(rows);
    }
    // The hook captures the local variable rows by reference, so it must be taken out before this
    // function returns. Putting back the previous hook, rather than an empty one, also preserves
    // the one that Shell installs for the sign-in cases.
    ui::setModalHook(before);
    if (rows == 0) st.SkipWithError("member list not shown");
}

// The same rows straight from SQLite: every member with every column,
// the card types, and the first member's packages.
void MemberList_Raw(benchmark::State& st)
{
    sqlite3* h = parlour().dm->mainADOC.handle();
    sqlite3_stmt* list = prepare(h, "select * from [会员信息] order by [会员卡号]");
    sqlite3_stmt* types = prepare(h, "select * from [会员卡信息]");
    sqlite3_stmt* packages = prepare(h,
        "select [会员套餐].[项目编号],[项目名称],[服务时间(分钟)],[剩余次数],[周期(天)],[会员套餐].[备注] "
        "from [会员套餐],[服务项目] where [会员套餐].[项目编号]=[服务项目].[项目编号] and [会员卡号]=?1 "
        "order by [会员套餐].[项目编号]");
    for (auto _ : st) {
        size_t n = 0;
        while (sqlite3_step(list) == SQLITE_ROW) n += touchColumns(list);
        sqlite3_reset(list);
        while (sqlite3_step(types) == SQLITE_ROW) n += touchColumns(types);
        sqlite3_reset(types);
        // One keyed read stands for the package grid under the list, which shows the packages of a
        // single member.
        n += runWithKey(packages, cardNo(0).toStdString());
        benchmark::DoNotOptimize(n);
    }
    for (sqlite3_stmt* s : {list, types, packages}) sqlite3_finalize(s);
}

// ---------------------------------------------------------------- stock

void stockWindows()
{
    desk();
    if (!registry::form("TkctjForm")) stock::createForms();
}

// "库存统计": the stock list opened on every product (categories, list,
// filter, grid layout) and closed again.
void StockList_Open(benchmark::State& st)
{
    stockWindows();
    int rows = 0;
    // This hook only counts and leaves the window as it is; the closing button is pressed after
    // registry::open has returned. It refers to a local variable and is taken out again below for
    // that reason.
    const ui::ModalHook before = ui::setModalHook([&rows](QWidget* w) {
        if (auto* g = w->findChild<ui::DataGrid*>("DBGrid1")) rows = g->model()->rowCount();
        return 0;
    });
    for (auto _ : st) {
        registry::open(QStringLiteral("TkctjForm"));
        benchmark::DoNotOptimize(rows);
        registry::form("TkctjForm")->findChild<QPushButton*>("SpeedButton4")->click();
        // What the event loop does after each opening (layout requests of
        // the lists refilled); without it they pile up and every later
        // post scans them all.
        QCoreApplication::sendPostedEvents();
    }
    ui::setModalHook(before);
    // 500 products less the 500 / 25 = 20 disabled ones leaves 480. Changing the share of disabled
    // products in fillStock means changing this check as well.
    if (rows != Products - Products / 25) st.SkipWithError("stock list not shown");
}

void StockList_Raw(benchmark::State& st)
{
    sqlite3* h = parlour().dm->mainADOC.handle();
    sqlite3_stmt* list = prepare(h, "select * from [产品信息] order by [产品编号]");
    sqlite3_stmt* categories = prepare(h, "select * from [产品类别]");
    for (auto _ : st) {
        size_t n = 0;
        while (sqlite3_step(categories) == SQLITE_ROW) n += touchColumns(categories);
        sqlite3_reset(categories);
        while (sqlite3_step(list) == SQLITE_ROW) n += touchColumns(list);
        sqlite3_reset(list);
        benchmark::DoNotOptimize(n);
    }
    for (sqlite3_stmt* s : {list, categories}) sqlite3_finalize(s);
}

// The change log of a year in the products window: "查询" over 2025, the
// log rebuilt from every note line and shown in the grid.
void StockChangeYear_Window(benchmark::State& st)
{
    stockWindows();
    QWidget* w = registry::form("TcpglForm");
    // The two dates enclose all of the stock notes, whose dates come from stamp and lie in this
    // one year. A narrower range would drop notes and fail the row check after the loop.
    w->findChild<QDateEdit*>("DateEdit1")->setDate(QDate(2025, 1, 1));
    w->findChild<QDateEdit*>("DateEdit2")->setDate(QDate(2025, 12, 31));
    auto* grid = w->findChild<ui::DataGrid*>("DBGrid2");
    for (auto _ : st) {
        w->findChild<QPushButton*>("BitBtn2")->click();
        benchmark::DoNotOptimize(grid->model()->rowCount());
        QCoreApplication::sendPostedEvents();
    }
    if (grid->model()->rowCount() != StockNotes * LinesPerNote) st.SkipWithError("change log not shown");
    // The data set belongs to the shared data module and would otherwise stay open for the cases
    // that follow.
    parlour().dm->ADODS_kcbdmx.close();
}

void StockChangeYear_Raw(benchmark::State& st)
{
    sqlite3* h = parlour().dm->mainADOC.handle();
    // Begin and commit are prepared like the others and must be reset after each step, so that
    // they can run again in the next pass.
    sqlite3_stmt* begin = prepare(h, "begin");
    sqlite3_stmt* commit = prepare(h, "commit");
    sqlite3_stmt* clear = prepare(h, "delete from [库存变动明细]");
    sqlite3_stmt* fill = prepare(h,
        "insert into [库存变动明细]([日期],[产品编号],[产品名称],[单位],[规格],[变动说明],[业务类型],[增加库存],[减少库存],"
        "[变动前库存],[备注]) select [日期],[产品编号],[产品名称],[单位],[规格],[出入类型],[业务类型],"
        "case when [业务类型]='产品入库' then [数量] else 0 end,case when [业务类型]='产品入库' then 0 else [数量] end,"
        "[变动前库存],[单据明细].[备注] from [单据汇总],[单据明细] where [单据汇总].[单据号]=[单据明细].[单据号] "
        "and [日期]>=?1 and [日期]<=?2 order by [日期],[产品编号]");
    sqlite3_stmt* read = prepare(h, "select * from [库存变动明细]");
    for (auto _ : st) {
        size_t n = 0;
        sqlite3_step(begin);
        sqlite3_reset(begin);
        sqlite3_step(clear);
        sqlite3_reset(clear);
        // The literals live as long as the program, so SQLite needs no copy of them. Comparing the
        // dates as text is correct because year, month, day and time are written from the largest
        // unit to the smallest with fixed widths.
        sqlite3_bind_text(fill, 1, "2025-01-01 00:00:00", -1, SQLITE_STATIC);
        sqlite3_bind_text(fill, 2, "2025-12-31 23:59:59", -1, SQLITE_STATIC);
        sqlite3_step(fill);
        sqlite3_reset(fill);
        sqlite3_step(commit);
        sqlite3_reset(commit);
        while (sqlite3_step(read) == SQLITE_ROW) n += touchColumns(read);
        sqlite3_reset(read);
        benchmark::DoNotOptimize(n);
    }
    for (sqlite3_stmt* s : {begin, commit, clear, fill, read}) sqlite3_finalize(s);
}

// ---------------------------------------------------------------- (4) posting

// A basket of ten service lines with two staff each, as the sale window
// leaves it, written again before every posting.
constexpr int SaleLines = 10;
// Empties both tables before writing, because RawPosting::post reads the basket but does not clear
// it; without the deletes the next posting would find twenty lines. Both posting cases call this
// with the clock paused.
void fillBasket(db::Connection& c)
{
    db::Transaction t(c);
    c.exec("delete from [临时消费服务]");
    c.exec("delete from [临时员工提成2]");
    for (int l = 0; l < SaleLines; ++l) {
        c.exec("insert into [临时消费服务]([项目编号],[项目名称],[原价],[折扣],[优惠价],[次数],[合计],[积分],[床位],[促销方案],"
               "[服务时间],[启用积分],[单位积分],[员工],[几天后回访],[几天护理一次],[原编号],[底价]) "
               "values(:b,:n,100,0.9,90,1,90,0,'1号床','无','本次服务需要60分钟',0,0,'E01 E02 ',0,0,0,0)",
               {{"b", QStringLiteral("F%1").arg(l, 3, 10, QLatin1Char('0'))}, {"n", QStringLiteral("护理项目%1").arg(l)}});
        // Read directly after the line's insert, since the staff rows inserted next would change
        // it. The key ties the two staff rows to their line, and the posting looks them up by it.
        const qint64 key = c.lastInsertId();
        // No column list is given, so the values must follow the table's own order. The last two
        // are the percentage and the commission it yields: 10 percent of the price of 90 is 9.
        for (const char* e : {"E01", "E02"})
            c.exec("insert into [临时员工提成2] values('服务项目',:k,:e,'技师','技师','按比例提成(%)','轮单',10,9)",
                   {{"k", key}, {"e", QString::fromLatin1(e)}});
    }
    t.commit();
}

// The totals have to match the basket: ten lines at 90 make 900, all of it paid in cash, so
// neither a debt nor a change of the card balance arises. A new price in fillBasket must be
// repeated here and in RawPosting::post.
checkout::SaleBill saleOf(int member)
{
    checkout::SaleBill b;
    b.cardNo = cardNo(member);
    b.memberName = QStringLiteral("会员");
    b.grandTotal = b.amountDue = b.toCollect = 90.0 * SaleLines;
    b.paid.cash = b.grandTotal;
    return b;
}

void Post_Sale(benchmark::State& st)
{
    db::Connection& c = parlour().dm->mainADOC;
    int i = 0;
    for (auto _ : st) {
        // Only the posting is timed. Each iteration commits a real bill, so the database grows
        // while the case runs and the bills stay for the cases after it.
        st.PauseTiming();
        fillBasket(c);
        const checkout::SaleBill bill = saleOf(pick(i++));
        st.ResumeTiming();
        benchmark::DoNotOptimize(checkout::PostSale(c, bill).billNo);
    }
}

// The same reads and writes straight on the C API, in one transaction.
struct RawPosting {
    sqlite3* h;
    // Every statement made is also noted here, so the destructor can finalize them all without
    // naming each one.
    std::vector<sqlite3_stmt*> all;
    sqlite3_stmt *sys, *points, *member, *packages, *products, *maxBill, *maxIssued, *issue, *services, *staff,
        *line, *commission, *bill, *update;
    sqlite3_stmt* make(const char* sql) { all.push_back(prepare(h, sql)); return all.back(); }
    explicit RawPosting(sqlite3* db) : h(db)
    {
        sys = make("select * from [系统参数]");
        points = make("select * from [积分设置]");
        member = make("select * from [会员信息] where [会员卡号]=?1");
        packages = make("select * from [临时消费套餐] where [本次消费次数]<>0 order by [编号]");
        products = make("select * from [临时消费产品] order by [编号]");
        maxBill = make("select max([消费单号]) from [会员消费] where [消费日期]>=?1 and [消费日期]<=?2");
        // Looks for the highest number already handed out with today's prefix. This table and the
        // bills table are both consulted, since a number may have been issued without a bill
        // carrying it.
        maxIssued = make("select max([单据号]) from [已发单号] where [单据号] like ?1 || '%'");
        issue = make("insert into [已发单号]([单据号]) values(?1)");
        services = make("select * from [临时消费服务] order by [编号]");
        staff = make("select * from [临时员工提成2] where [类别]='服务项目' and [编号]=?1 order by [员工编号]");
        line = make("insert into [消费明细] ([消费单号],[消费类型],[项目编号],[项目名称],[原价],[折扣],[单价],[数量],[总额],"
                    "[床位],[积分],[员工],[原编号],[促销方案]) values(?1,'护理消费',?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13)");
        commission = make("insert into [提成明细] ([员工编号],[日期],[提成类型],[项目编号],[项目名称],[业绩],[次数/数量],"
                          "[提成方式],[点单方式],[提成金额],[操作员],[说明]) "
                          "values(?1,?2,'项目服务提成',?3,?4,?5,?6,?7,?8,?9,'超级用户',?10)");
        bill = make("insert into [会员消费] ([消费单号],[会员卡号],[消费日期],[优惠前],[优惠金额],[应收金额],[签单金额],[实收金额],"
                    "[现金],[储值卡],[支付宝],[微信],[信用卡],[代金券],[欠款金额],[签单人],[所得积分],[操作员],[消费备注],[挂单]) "
                    "values(?1,?2,?3,?4,?5,?6,0,?6,?6,0,0,0,0,0,0,'超级用户',0,'超级用户','',0)");
        update = make("update [会员信息] set [卡内余额]=?1,[已消费金额]=?2,[积分]=?3,[最后一次消费时间]=?4 where [会员卡号]=?5");
    }
    ~RawPosting() { for (sqlite3_stmt* s : all) sqlite3_finalize(s); }
    // Lets SQLite copy the text, so callers may pass temporaries such as the day with its time
    // appended.
    static void text(sqlite3_stmt* s, int i, const std::string& v) { sqlite3_bind_text(s, i, v.data(), int(v.size()), SQLITE_TRANSIENT); }
    // For statements that return rows, each of which is read in full; done() is the form for
    // writes, which return none. Both end with a reset, without which SQLite would refuse the next
    // bind on the same statement.
    static void drain(sqlite3_stmt* s) { while (sqlite3_step(s) == SQLITE_ROW) touchColumns(s); sqlite3_reset(s); }
    static void done(sqlite3_stmt* s) { sqlite3_step(s); sqlite3_reset(s); }
    std::string post(const std::string& card)
    {
        // The two settings tables are read before the transaction begins. From "begin" on, the
        // member's figures, the new bill number, the lines, the commissions, the bill and the
        // member update form one unit that becomes visible together at the commit.
        drain(sys);
        drain(points);
        sqlite3_exec(h, "begin", nullptr, nullptr, nullptr);
        text(member, 1, card);
        double balance = 0, consumed = 0;
        qint64 pts = 0;
        if (sqlite3_step(member) == SQLITE_ROW) {
            // Balance, amount consumed and points are taken by position from "select *" and so
            // rest on the column order of the member table. For an unknown card they keep their
            // zeros.
            balance = sqlite3_column_double(member, 5);
            consumed = sqlite3_column_double(member, 6);
            pts = sqlite3_column_int64(member, 7);
        }
        sqlite3_reset(member);
        drain(packages);
        drain(products);
        const QDateTime now = QDateTime::currentDateTime();
        const std::string day = now.toString("yyyy-MM-dd").toStdString();
        const std::string stamp = now.toString("yyyy-MM-dd hh:mm:ss").toStdString();
        // The prefix is ten characters long: two letters and an eight-digit date. The offset of 10
        // in the counter below depends on that length.
        const std::string head = "XF" + now.toString("yyyyMMdd").toStdString();
        text(maxBill, 1, day + " 00:00:00");
        text(maxBill, 2, day + " 23:59:59");
        int n = 0;
        // Takes the serial behind the ten-character prefix and keeps the higher of the two tables'
        // values: a number ending in 0042 gives 42, and the new one ends in 0043. max() over no
        // rows returns a single null, which leaves n unchanged, so the first number of a day ends
        // in 0001. Taking the maximum of texts works because the serial has a fixed width.
        auto counter = [&](sqlite3_stmt* s) {
            if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0))
                n = std::max(n, std::atoi(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) + 10));
            sqlite3_reset(s);
        };
        counter(maxBill);
        text(maxIssued, 1, head);
        counter(maxIssued);
        char no[32];
        std::snprintf(no, sizeof no, "%s%04d", head.c_str(), n + 1);
        // The number is recorded as issued in the same transaction as the bill, so the next
        // posting starts above it.
        text(issue, 1, no);
        done(issue);
        double before = 0;
        while (sqlite3_step(services) == SQLITE_ROW) {
            const qint64 id = sqlite3_column_int64(services, 0);
            // Item and name are copied because they are used again for each of the line's staff,
            // while SQLite's pointers last only until the services statement moves on.
            const std::string item = reinterpret_cast<const char*>(sqlite3_column_text(services, 1));
            const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(services, 2));
            const double list = sqlite3_column_double(services, 3), rate = sqlite3_column_double(services, 4),
                         price = sqlite3_column_double(services, 5), total = sqlite3_column_double(services, 7);
            const qint64 count = sqlite3_column_int64(services, 6);
            text(line, 1, no);
            text(line, 2, item);
            text(line, 3, name);
            sqlite3_bind_double(line, 4, list);
            sqlite3_bind_double(line, 5, rate);
            sqlite3_bind_double(line, 6, price);
            sqlite3_bind_int64(line, 7, count);
            sqlite3_bind_double(line, 8, total);
            text(line, 9, reinterpret_cast<const char*>(sqlite3_column_text(services, 9)));
            sqlite3_bind_int64(line, 10, sqlite3_column_int64(services, 8));
            text(line, 11, reinterpret_cast<const char*>(sqlite3_column_text(services, 14)));
            sqlite3_bind_int64(line, 12, id);
            text(line, 13, reinterpret_cast<const char*>(sqlite3_column_text(services, 10)));
            done(line);
            // The line's own key selects its staff, the link that fillBasket made through the last
            // insert id.
            sqlite3_bind_int64(staff, 1, id);
            while (sqlite3_step(staff) == SQLITE_ROW) {
                const double pct = sqlite3_column_double(staff, 7);
                text(commission, 1, reinterpret_cast<const char*>(sqlite3_column_text(staff, 2)));
                text(commission, 2, stamp);
                text(commission, 3, item);
                text(commission, 4, name);
                sqlite3_bind_double(commission, 5, total);
                sqlite3_bind_int64(commission, 6, count);
                text(commission, 7, reinterpret_cast<const char*>(sqlite3_column_text(staff, 5)));
                text(commission, 8, reinterpret_cast<const char*>(sqlite3_column_text(staff, 6)));
                // Price times percent is the commission in hundredths, rounded there before it is
                // multiplied by the count. With a price of 90, 10 percent and one use, round(900)
                // / 100 * 1 gives 9.00.
                sqlite3_bind_double(commission, 9, std::round(price * pct) / 100.0 * double(count));
                text(commission, 10, "技师按比例提成(%)，提成比例：10%  客人：会员(" + card + ")");
                done(commission);
            }
            sqlite3_reset(staff);
            // Sums the undiscounted prices: ten lines at 100 make 1,000. Against the 900 due, the
            // bill then records a discount of 100.
            before += list * double(count);
        }
        sqlite3_reset(services);
        const double due = 90.0 * SaleLines;
        text(bill, 1, no);
        text(bill, 2, card);
        text(bill, 3, stamp);
        sqlite3_bind_double(bill, 4, before);
        sqlite3_bind_double(bill, 5, before - due);
        sqlite3_bind_double(bill, 6, due);
        done(bill);
        // Balance and points are written back unchanged because the sale is paid in cash and earns
        // nothing; only the amount consumed rises, by 900. They are written all the same, so that
        // the update touches the columns the statement names.
        sqlite3_bind_double(update, 1, balance);
        sqlite3_bind_double(update, 2, consumed + due);
        sqlite3_bind_int64(update, 3, pts);
        text(update, 4, stamp);
        text(update, 5, card);
        done(update);
        sqlite3_exec(h, "commit", nullptr, nullptr, nullptr);
        return no;
    }
};

void Post_Raw(benchmark::State& st)
{
    db::Connection& c = parlour().dm->mainADOC;
    // Built before the loop, so preparing its fourteen statements is not part of any posting.
    RawPosting raw(c.handle());
    int i = 0;
    for (auto _ : st) {
        st.PauseTiming();
        fillBasket(c);
        const std::string card = cardNo(pick(i++)).toStdString();
        st.ResumeTiming();
        benchmark::DoNotOptimize(raw.post(card));
    }
}

// (4) The first keystroke after "查询": it prepares the searched columns.
void SearchFirstKey_Console(benchmark::State& st)
{
    Desk& d = desk();
    d.console->Edit1->clear();
    int i = 0;
    for (auto _ : st) {
        st.PauseTiming();
        // The list is closed and opened again with the clock stopped, so each timed keystroke
        // meets a freshly opened list. In Search_Console the list stays open, and only its first
        // keystroke would carry this cost.
        d.console->SpeedButton22Click();
        d.console->SpeedButton1Click();
        st.ResumeTiming();
        d.console->Edit2->setText(QString::fromUtf8(Typed[i++ % TypedCount]));
        benchmark::DoNotOptimize(d.console->DBGrid7->model()->rowCount());
    }
    d.console->SpeedButton22Click();
}

// (4b) The sale's service picker: the first key typed into a sale window
// just opened ("项目编号或名称"), the list opened, filtered, dropped down
// and painted.
const char* const PickerKeys[] = {"1", "护", "5", "F"};
// The big parlour's 200 services: the parlour's own and the rest added
// once, after them.
void pickerServices()
{
    // The flag keeps repetitions, and the raw counterpart, from inserting the same services again.
    // Numbering starts behind the parlour's own, adding F050 to F199. Cases that run before the
    // picker cases see 50 services, those after them 200.
    static bool done = false;
    if (done) return;
    done = true;
    db::Connection& c = parlour().dm->mainADOC;
    db::Transaction tx(c);
    for (int s = Services; s < 200; ++s)
        c.exec("insert into [服务项目]([项目编号],[项目名称],[所属类别],[单价],[服务时间(分钟)]) values(:b,:n,'护理',:p,60)",
               {{"b", QStringLiteral("F%1").arg(s, 3, 10, QLatin1Char('0'))},
                {"n", QStringLiteral("护理项目%1").arg(s)}, {"p", 80.0 + s}});
    tx.commit();
}

void PickerFirstKey_Sale(benchmark::State& st)
{
    pickerServices();
    int i = 0;
    for (auto _ : st) {
        st.PauseTiming();
        // A new window for each iteration, because the first key in a window is what counts.
        // Building, showing and settling it happen with the clock paused, as do rejecting and
        // freeing it afterwards.
        auto w = std::make_unique<TtjxfForm>();
        w->show();
        QApplication::processEvents();
        auto* box = w->findChild<QLineEdit*>("Edit1");
        st.ResumeTiming();
        box->setText(QString::fromUtf8(PickerKeys[i++ % 4]));
        w->Edit1Change();
        // Lets the drop-down be laid out and painted within the timed part; without running the
        // events, that work would fall into the paused section.
        QApplication::processEvents();
        st.PauseTiming();
        w->reject();
        w.reset();
        st.ResumeTiming();
    }
}

// The same look-up done the plainest way: the enabled services read
// straight from the C API and matched by number or name.
void PickerFirstKey_Raw(benchmark::State& st)
{
    pickerServices();
    sqlite3* h = parlour().dm->mainADOC.handle();
    sqlite3_stmt* s = prepare(h, "select [项目编号],[项目名称],[所属类别],[单价],[服务时间(分钟)],[几天护理一次],"
                                 "[启用积分],[积分],[几天后回访],[底价] from [服务项目] where [禁用]=0 order by [项目编号]");
    int i = 0;
    for (auto _ : st) {
        const QString key = QString::fromUtf8(PickerKeys[i++ % 4]);
        int shown = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            touchColumns(s);
            const QString no = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
            const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
            // Either column may contain the key, in either case. Among the 200 services F is in
            // every number and 护 in every name, while 5 occurs in 38 of them, so the keys cover
            // both full and narrow results.
            if (no.contains(key, Qt::CaseInsensitive) || name.contains(key, Qt::CaseInsensitive)) ++shown;
        }
        sqlite3_reset(s);
        benchmark::DoNotOptimize(shown);
    }
    sqlite3_finalize(s);
}

// (5) The reminder lists rebuilt as the sign-in does, with the parlour's
// lead days (7, 30, 7 and 7 days).
void Reminders_Rebuild(benchmark::State& st)
{
    parlour();
    int rows = 0;
    for (auto _ : st) {
        care::RebuildAllReminderLists(settings::readReminderLeads());
        // Counting the rows and closing the lists stay outside the measurement. The count restarts
        // in each pass, so the "listed" counter reports one rebuild and not the sum of all of
        // them.
        st.PauseTiming();
        rows = 0;
        for (auto k : {care::Kind::Birthday, care::Kind::Expiry, care::Kind::FollowUp,
                       care::Kind::Nursing, care::Kind::CustomDueToday})
            rows += care::listOf(k).recordCount();
        care::closeLists();
        st.ResumeTiming();
    }
    st.counters["listed"] = rows;
}

// (6) The sign-in: the operator and password given and 登录 pressed, up
// to the front desk shown, with the daily reminder window (its lists
// rebuilt) or without it.
struct Shell {
    Shell()
    {
        // The desk comes first because the data module and the member console have to exist before
        // the shell's windows are created.
        desk();
        createShellForms();
        createReminderForms();
        // The reminder window comes up and is left at once.
        ui::setModalHook([](QWidget*) { return 0; });
    }
    ~Shell()
    {
        // The hook is removed before the windows go, and main frees this slot ahead of the
        // registry's forms, the desk and the parlour.
        ui::setModalHook({});
        destroyAllForms();
    }
};
std::unique_ptr<Shell>& shellSlot()
{
    static std::unique_ptr<Shell> s;
    return s;
}

void signIn(benchmark::State& st, bool daily)
{
    if (!shellSlot()) shellSlot() = std::make_unique<Shell>();
    db::Connection& c = parlour().dm->mainADOC;
    // The switch is stored in the database, and one benchmark body serves both cases by setting it
    // before the loop.
    c.exec("update [提醒设置] set [每日提醒]=:d", {{"d", daily ? 1 : 0}});
    TLoginForm* login = forms().LoginForm;
    for (auto _ : st) {
        st.PauseTiming();
        // The front desk is hidden before each sign-in, so that finding it visible afterwards
        // proves this sign-in worked. Closing the lists and running FormCreate again give each
        // pass the same starting point.
        forms().mainForm->hide();
        care::closeLists();
        login->FormCreate();
        login->show();
        QApplication::processEvents();
        st.ResumeTiming();
        const int i = login->ComboBox1->findText(session::SuperUser);
        login->ComboBox1->setCurrentIndex(i);
        // Emitted by hand because Qt sends activated only when a user picks an entry;
        // setCurrentIndex alone does not trigger it.
        emit login->ComboBox1->activated(i);
        // The same text that the Parlour constructor passes to makeProgramFolder; if the two
        // differed, the front desk would not appear and the case would end with an error.
        login->Edit1->setText(QStringLiteral("admin"));
        login->BitBtn1->click();
        QApplication::processEvents();
        if (!forms().mainForm->isVisible()) {
            st.SkipWithError("the front desk did not come up");
            break;
        }
    }
    // Puts back the value the parlour was filled with. It is also reached when the loop ends early
    // with an error, so later cases do not depend on which variant ran last.
    c.exec("update [提醒设置] set [每日提醒]=1");
}
void SignIn_WithReminders(benchmark::State& st) { signIn(st, true); }
void SignIn_NoReminders(benchmark::State& st) { signIn(st, false); }

// (7) Memory: what a data set holding the list takes (the heap's growth)
// against the bytes of the texts it holds.
size_t heapInUse()
{
    // Both parts are needed: glibc serves large blocks by mapping them separately, and those
    // appear only in hblkhd, while uordblks counts the blocks in use in the ordinary heap.
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}
// Counts UTF-8 bytes of text values only, so a Chinese character weighs three and numbers and
// nulls weigh nothing. This is the base that the held memory is divided by.
size_t textBytes(const char* sql)
{
    sqlite3_stmt* s = prepare(parlour().dm->mainADOC.handle(), sql);
    size_t n = 0;
    while (sqlite3_step(s) == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(s); ++i)
            if (sqlite3_column_type(s, i) == SQLITE_TEXT) n += size_t(sqlite3_column_bytes(s, i));
    sqlite3_finalize(s);
    return n;
}
void memory(benchmark::State& st, const char* sql)
{
    const size_t texts = textBytes(sql);
    size_t held = 0;
    for (auto _ : st) {
        // The heap is read directly before the data set is built and again right after it is
        // opened, so the difference is what the open set holds. It is freed at the end of each
        // iteration, and the counters show the last one.
        malloc_trim(0);
        const size_t before = heapInUse();
        auto ds = std::make_unique<db::DataSet>(&parlour().dm->mainADOC, QString::fromUtf8(sql));
        ds->open();
        held = heapInUse() - before;
        benchmark::DoNotOptimize(ds->recordCount());
    }
    st.counters["MB"] = double(held) / 1e6;
    st.counters["textMB"] = double(texts) / 1e6;
    st.counters["ratio"] = double(held) / double(texts);
}
void Memory_AllMembers(benchmark::State& st) { memory(st, "select * from [会员信息]"); }
void Memory_SearchList(benchmark::State& st)
{
    memory(st, "select [会员卡号],[会员姓名],[性别],[会员生日],[会员类型],[联系电话],[备注] from [会员信息] where [禁用]=0 "
               "order by [会员卡号]");
}

// (8) Long reports to PDF: the member list report of all 100,000
// members, and a year of follow-ups (300,000 rows, about 12,500 landscape
// pages), each beside QPdfWriter drawing the same texts line by line, the
// plainest way. peakMB is the resident memory the case added at its
// highest, over what the process held when it began.
long statusKb(const char* key)
{
    // Finds a line such as "VmRSS:  1234 kB". std::stol skips the blanks in front of the number
    // and stops at the unit, which gives kilobytes. A missing key yields 0.
    std::ifstream f("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(key);
    while (std::getline(f, line))
        if (line.compare(0, n, key) == 0) return std::stol(line.substr(n));
    return 0;
}

struct PeakMemory {
    long start;
    PeakMemory()
    {
        // Free heap pages are returned to the system first, so that leftovers of earlier cases do
        // not hide growth. Then the high-water mark is reset, and only after that is the starting
        // size read.
        malloc_trim(0);
        // Writing 5 resets the process's high-water mark to its present size.
        std::ofstream("/proc/self/clear_refs") << "5";
        start = statusKb("VmRSS:");
    }
    // The highest resident size since the reset, less the size at the start, converted from
    // kilobytes by 1024.
    double addedMb() const { return (statusKb("VmHWM:") - start) / 1024.0; }
};

// Callers open the rows before they create PeakMemory, so the data set counts as already held and
// peakMB shows the report's own need. The pointer must outlive the report, which is prepared from
// it.
std::unique_ptr<db::DataSet> reportRows(const char* sql)
{
    auto ds = std::make_unique<db::DataSet>(&parlour().dm->mainADOC, QString::fromUtf8(sql));
    ds->open();
    return ds;
}

const char* const MemberRows = "select * from [会员信息] where [会员卡号]<>'00000' order by [会员卡号]";
const char* const FollowUpRows =
    "select h.[会员卡号],m.[会员姓名],s.[项目名称] as [服务项目],h.[哪天做的],h.[回访日期],h.[回访描述],h.[回访员工] "
    "from [会员回访] h left join [会员信息] m on m.[会员卡号]=h.[会员卡号] "
    "left join [服务项目] s on s.[项目编号]=h.[项目编号] order by h.[哪天做的]";

// The prepare argument fills one of the report forms from the rows and returns its report; inside
// this function it hides the SQL helper of the same name. Rendering to pages and writing the PDF
// are timed together, and each iteration overwrites the same file in a temporary folder.
void reportPdf(benchmark::State& st, const char* sql, report::Report& (*prepare)(const db::DataSet*))
{
    auto rows = reportRows(sql);
    QTemporaryDir out;
    PeakMemory peak;
    int pages = 0;
    for (auto _ : st) {
        const report::Document d = report::render(prepare(rows.get()));
        pages = d.pageCount();
        report::renderToPdf(d, out.filePath(QStringLiteral("r.pdf")));
    }
    st.counters["pages"] = pages;
    st.counters["peakMB"] = peak.addedMb();
}

// The same texts, one line of cells per row, straight onto QPdfWriter.
void rawPdf(benchmark::State& st, const char* sql, bool landscape)
{
    auto rows = reportRows(sql);
    QTemporaryDir out;
    PeakMemory peak;
    for (auto _ : st) {
        QPdfWriter w(out.filePath(QStringLiteral("raw.pdf")));
        // Set before the painter starts, since all positions below are in dots at 300 per inch.
        // One millimetre is then 300 / 25.4 = 11.8 dots and a line of 7 mm about 83 dots.
        w.setResolution(300);
        w.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        QPainter p(&w);
        QFont f(report::resolveFamily(QStringLiteral("宋体")));
        f.setPointSizeF(10);
        p.setFont(f);
        const double mm = 300 / 25.4, line = 7 * mm;
        // At most the first eight columns are drawn, sharing the width between two margins of 10
        // mm. A table with more columns has the rest left out.
        const int cols = std::min(rows->fieldCount(), 8);
        const double width = (w.width() - 20 * mm) / cols;
        double y = 10 * mm;
        for (int r = 0; r < rows->recordCount(); ++r) {
            // The check comes before the row is drawn, so no line crosses the bottom margin. A new
            // page starts again at the top margin.
            if (y + line > w.height() - 10 * mm) {
                w.newPage();
                y = 10 * mm;
            }
            for (int c = 0; c < cols; ++c)
                p.drawText(QRectF(10 * mm + c * width, y, width, line), Qt::AlignLeft | Qt::AlignVCenter,
                           rows->valueAt(r, c).toString());
            y += line;
        }
        p.end();
    }
    st.counters["peakMB"] = peak.addedMb();
}

report::Report& memberReport(const db::DataSet* rows)
{
    // Static because the returned reference must stay valid after the call, while the report is
    // rendered or previewed. The form is built at the first call and only prepared again at later
    // ones.
    static ThyxxreportForm form;
    return form.Prepare(rows);
}
report::Report& followUpReport(const db::DataSet* rows)
{
    static ThyxfhfreportForm form;
    return form.Prepare(rows);
}

// The preview of a year of follow-ups: its first page on screen, then the
// window closed; heldMB is what the process still holds over what it held
// before the preview opened (the goal: about nothing).
void ReportPreviewYearFollowUps(benchmark::State& st)
{
    auto rows = reportRows(FollowUpRows);
    PeakMemory peak;
    for (auto _ : st) {
        TVornPreview* w = report::ShowReportPreview(followUpReport(rows.get()));
        // Drawing the viewport into an image forces the first page to be painted, which a window
        // on the offscreen platform might otherwise put off. The timed part therefore ends with a
        // page really drawn.
        QImage shown(w->QRPreview1->viewport()->size(), QImage::Format_RGB32);
        w->QRPreview1->viewport()->render(&shown);
        st.PauseTiming();
        w->close();
        // Deferred deletes are normally carried out by the event loop, which does not run here.
        // Sending them by hand frees a window that closing has marked for deletion, so that heldMB
        // does not count windows still waiting.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        st.ResumeTiming();
    }
    st.counters["peakMB"] = peak.addedMb();
    st.counters["heldMB"] = (statusKb("VmRSS:") - peak.start) / 1024.0;
}

void ReportPdf100k(benchmark::State& st) { reportPdf(st, MemberRows, memberReport); }
void ReportPdf100k_Raw(benchmark::State& st) { rawPdf(st, MemberRows, false); }
void ReportPdfYearFollowUps(benchmark::State& st) { reportPdf(st, FollowUpRows, followUpReport); }
void ReportPdfYearFollowUps_Raw(benchmark::State& st) { rawPdf(st, FollowUpRows, true); }

// (9) The appointments console "会员预约" over 50 technicians, 20 beds and
// 1,000 appointments (about a hundred today): its opening (empty member
// lists and both boards of today), the rebuild of one board, and a
// member found by card number; beside the same statements on the C API.
constexpr int Technicians = 50, Beds = 20, Appointments = 1000;

void appointmentsOnce()
{
    // Guards against a second filling, as four of the appointment cases and their helpers come
    // through here and repetitions come again.
    static bool made = false;
    if (made) return;
    made = true;
    db::Connection& c = parlour().dm->mainADOC;
    const QDate today = text::today();
    db::Transaction tx(c);
    for (int e = 0; e < Technicians; ++e)
        c.exec("insert into [员工信息]([员工编号],[员工姓名],[禁用]) values(:b,:n,0)",
               {{"b", QStringLiteral("E%1").arg(e, 2, 10, QLatin1Char('0'))}, {"n", QStringLiteral("技师%1").arg(e)}});
    for (int b = 0; b < Beds; ++b)
        c.exec("insert into [床位信息]([座号]) values(:s)", {{"s", QStringLiteral("B%1").arg(b, 2, 10, QLatin1Char('0'))}});
    for (int a = 0; a < Appointments; ++a) {
        care::Appointment x;
        x.card = cardNo(pick(a));
        x.technician = QStringLiteral("E%1").arg(a % Technicians, 2, 10, QLatin1Char('0'));
        x.item = QStringLiteral("F%1").arg(a % Services, 3, 10, QLatin1Char('0'));
        // A hundred appointments fall on each of ten days, from five days ago to four days ahead;
        // numbers 500 to 599 are today's.
        x.date = text::dateText(today.addDays(a / 100 - 5));
        // Each technician has two appointments a day, a and a + 50, and these never overlap. The
        // hour is 9, plus 2 for the second half of the hundred, plus a % 3. Number 500 gives 9 + 0
        // + 2 = 11:00, and number 550, for the same technician, gives 9 + 2 + 1 = 12:00, just as
        // the first hour ends.
        x.start = QStringLiteral("%1:%2:00").arg(9 + a % 100 / Technicians * 2 + a % 3, 2, 10, QLatin1Char('0'))
                      .arg(a % 2 * 30, 2, 10, QLatin1Char('0'));
        x.end = care::addMinutes(x.start, 60);
        // Every third appointment has no bed, so the data also contains the empty case.
        x.bed = a % 3 ? QStringLiteral("B%1").arg(a % Beds, 2, 10, QLatin1Char('0')) : QString();
        care::save(x, true);
    }
    tx.commit();
    // Run again because the tables filled here were not part of the parlour when its statistics
    // were gathered.
    c.exec("analyze");
}

QDialog* appointmentsConsole()
{
    appointmentsOnce();
    if (!registry::form<QDialog>("ThyyyForm")) createAppointmentForms();
    return registry::form<QDialog>("ThyyyForm");
}

void AppointmentsOpen(benchmark::State& st)
{
    // The registry hands out the window as a QDialog; the cast rests on the name "ThyyyForm" being
    // registered for exactly this class. prepare() fills the window without showing it, so no
    // painting is included.
    auto* w = static_cast<ThyyyForm*>(appointmentsConsole());
    for (auto _ : st) w->prepare();
}

void BoardRebuild(benchmark::State& st)
{
    appointmentsConsole();
    const care::BoardWindow today{text::dateText(text::today()), QStringLiteral("00:00:00"), QStringLiteral("23:59:59")};
    for (auto _ : st) care::RebuildTechnicianBoard(today);
}

void AppointmentsCard(benchmark::State& st)
{
    QDialog* w = appointmentsConsole();
    auto* box = w->findChild<QLineEdit*>("Edit1");
    auto* search = w->findChild<QPushButton*>("BitBtn1");
    auto* cancel = w->findChild<QPushButton*>("BitBtn10");
    int i = 0;
    for (auto _ : st) {
        box->setText(cardNo(pick(i++)));
        search->click();
        st.PauseTiming();
        // Cancelling takes the window out of the found member with the clock stopped, so each
        // search starts from the same state.
        cancel->click();
        st.ResumeTiming();
    }
}

// The technician board as plain statements: the active technicians, then
// for each its appointments of the day with the names by keyed reads and
// one row written.
struct RawBoard {
    sqlite3* h;
    sqlite3_stmt *staff, *first, *clear, *insert;
    explicit RawBoard(sqlite3* db) : h(db)
    {
        staff = prepare(h, "select [员工编号],[员工姓名] from [员工信息] where [禁用]=0 order by [员工编号]");
        // The names come from subqueries and not from joins, so an appointment whose member or
        // service is missing still appears, with a null name.
        first = prepare(h, "select a.[编号],a.[状态],a.[会员卡号],a.[预约时间1],a.[项目编号],a.[预约床位],"
                           "(select [会员姓名] from [会员信息] m where m.[会员卡号]=a.[会员卡号]),"
                           "(select [项目名称] from [服务项目] s where s.[项目编号]=a.[项目编号]) "
                           "from [预约信息] a where a.[技师编号]=?1 and a.[预约日期]=?2 and a.[开始时间]>=?3 "
                           "and a.[结束时间]<=?4 order by a.[开始时间]");
        clear = prepare(h, "delete from [临时预约技师]");
        insert = prepare(h, "insert into [临时预约技师]([编号],[技师编号],[技师],[状态],[会员卡号],[预约会员],[预约时间],"
                            "[项目编号],[预约项目],[预约床位],[备注]) values(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,'')");
    }
    ~RawBoard()
    {
        for (sqlite3_stmt* s : {staff, first, clear, insert}) sqlite3_finalize(s);
    }
    void run(const std::string& date)
    {
        sqlite3_exec(h, "begin", nullptr, nullptr, nullptr);
        sqlite3_step(clear);
        sqlite3_reset(clear);
        while (sqlite3_step(staff) == SQLITE_ROW) {
            // The technician's number is copied by SQLite, as the pointer belongs to a row of
            // another statement. The time limits are literals and need no copy.
            sqlite3_bind_text(first, 1, reinterpret_cast<const char*>(sqlite3_column_text(staff, 0)), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(first, 2, date.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(first, 3, "00:00:00", -1, SQLITE_STATIC);
            sqlite3_bind_text(first, 4, "23:59:59", -1, SQLITE_STATIC);
            // The flag records whether the technician has anything booked that day. Without a
            // booking the values are bound as null and a row is written all the same, so each
            // active technician gets exactly one row. With several bookings only the earliest is
            // written; the rest are read and dropped.
            const bool any = sqlite3_step(first) == SQLITE_ROW;
            for (int c = 0; c < 8; ++c) {
                if (any) sqlite3_bind_value(insert, c == 0 ? 1 : c + 3, sqlite3_column_value(first, c));
                else sqlite3_bind_null(insert, c == 0 ? 1 : c + 3);
            }
            while (any && sqlite3_step(first) == SQLITE_ROW) touchColumns(first);
            sqlite3_bind_value(insert, 2, sqlite3_column_value(staff, 0));
            sqlite3_bind_value(insert, 3, sqlite3_column_value(staff, 1));
            sqlite3_step(insert);
            sqlite3_reset(insert);
            // Must be reset before the next technician's number can be bound to it.
            sqlite3_reset(first);
        }
        sqlite3_reset(staff);
        sqlite3_exec(h, "commit", nullptr, nullptr, nullptr);
    }
};

void BoardRebuild_Raw(benchmark::State& st)
{
    // Called for its side effect: the technicians, beds and appointments have to be in the
    // database before the statements run.
    appointmentsConsole();
    RawBoard raw(parlour().dm->mainADOC.handle());
    const std::string today = text::dateText(text::today()).toStdString();
    for (auto _ : st) raw.run(today);
}

// The opening as plain statements: both (empty) member lists and the
// technician board twice, for the technician and the bed half.
void AppointmentsOpen_Raw(benchmark::State& st)
{
    appointmentsConsole();
    sqlite3* h = parlour().dm->mainADOC.handle();
    RawBoard raw(h);
    // The card ~ belongs to nobody, so this list and the packages below come back empty, as in a
    // console just opened with no member chosen.
    sqlite3_stmt* list = prepare(h, "select [预约信息].[编号],[预约时间],[项目名称],[员工姓名],[预约床位],[预约说明],"
                                    "[预约信息].[备注] from [预约信息],[员工信息],[服务项目] where "
                                    "[预约信息].[技师编号]=[员工信息].[员工编号] and [预约信息].[项目编号]="
                                    "[服务项目].[项目编号] and [会员卡号]='~' order by [预约时间]");
    sqlite3_stmt* packages = prepare(h, "select * from [会员套餐] where [会员卡号]='~'");
    const std::string today = text::dateText(text::today()).toStdString();
    for (auto _ : st) {
        for (sqlite3_stmt* s : {list, packages}) {
            while (sqlite3_step(s) == SQLITE_ROW) touchColumns(s);
            sqlite3_reset(s);
        }
        raw.run(today);
        raw.run(today);
    }
    sqlite3_finalize(list);
    sqlite3_finalize(packages);
}

// The library runs the cases in this order unless told otherwise, and some depend on it: the loads
// expect untouched bills and so stand before the postings, and the searches stand before the extra
// services are added.
BENCHMARK(Load_Console)->Unit(benchmark::kMillisecond);
BENCHMARK(Load_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(Load_DataSets)->Unit(benchmark::kMillisecond);
BENCHMARK(Search_Console)->Unit(benchmark::kMillisecond);
BENCHMARK(Search_FilterOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(Search_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(Search_RawInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchOpen_Console)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchOpen_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchFirstKey_Console)->Unit(benchmark::kMillisecond);
BENCHMARK(PickerFirstKey_Sale)->Unit(benchmark::kMillisecond);
BENCHMARK(PickerFirstKey_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(Reminders_Rebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(SignIn_WithReminders)->Unit(benchmark::kMillisecond);
BENCHMARK(SignIn_NoReminders)->Unit(benchmark::kMillisecond);
// Fixed at three iterations because the counters, and not the time, are the result, and each pass
// reads the whole list.
BENCHMARK(Memory_AllMembers)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Memory_SearchList)->Unit(benchmark::kMillisecond)->Iterations(3);
// Every posting takes a bill number of today, at most 9999 a day.
BENCHMARK(Post_Sale)->Unit(benchmark::kMillisecond)->Iterations(200);
// With the default five repetitions, 200 postings make 1,000 numbers per case and 2,000 for both,
// well within the four digits of the serial. Both draw on the same day's numbers, so raising the
// iterations of either uses up that range.
BENCHMARK(Post_Raw)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(MemberList_Open)->Unit(benchmark::kMillisecond);
BENCHMARK(MemberList_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(AppointmentsOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(AppointmentsOpen_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BoardRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BoardRebuild_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(AppointmentsCard)->Unit(benchmark::kMillisecond);
BENCHMARK(StockList_Open)->Unit(benchmark::kMillisecond);
BENCHMARK(StockList_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(StockChangeYear_Window)->Unit(benchmark::kMillisecond);
BENCHMARK(StockChangeYear_Raw)->Unit(benchmark::kMillisecond);
// A long report takes many seconds: one run each.
BENCHMARK(ReportPdf100k)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);
BENCHMARK(ReportPdf100k_Raw)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);
BENCHMARK(ReportPdfYearFollowUps)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);
BENCHMARK(ReportPdfYearFollowUps_Raw)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);
BENCHMARK(ReportPreviewYearFollowUps)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// Keeps the medians so that each console figure is printed beside its
// raw counterparts with their ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Tabular output without colour codes, so user counters get columns of their own.
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    // Called by the library after each case with its runs or aggregates. The normal output is
    // printed first; then the figures needed for the closing comparison are stored.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            // A case run once has no median, so its only run is stored instead; this applies to
            // the four PDF cases. For all others the single repetitions and the other aggregates
            // are passed over.
            const bool single = r.run_type == Run::RT_Iteration && r.repetitions <= 1;
            if (!single && r.aggregate_name != "median") continue;
            // Stored under the bare function name, without suffixes such as the fixed iteration
            // count, so that the tables in Finalize can look the cases up by the names in the
            // code.
            medians_[r.run_name.function_name] = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime(),
                                                  benchmark::GetTimeUnitString(r.time_unit)};
            auto ratio = r.counters.find("ratio");
            if (ratio != r.counters.end()) ratios_[r.run_name.function_name] = ratio->second.value;
            auto peak = r.counters.find("peakMB");
            if (peak != r.counters.end()) peaks_[r.run_name.function_name] = peak->second.value;
        }
    }
    // Runs once after the last case. Whatever a filter left out or an error stopped is missing
    // from the maps, and its lines are simply not printed.
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nmedians (absolute goals)\n");
        for (const char* name : {"Search_Console", "SearchFirstKey_Console", "SearchOpen_Console", "ReportPreviewYearFollowUps",
                                 "Reminders_Rebuild", "SignIn_WithReminders", "SignIn_NoReminders",
                                 "AppointmentsCard"}) {
            auto x = medians_.find(name);
            if (x != medians_.end())
                std::printf("%-24s %10.3f / %10.3f %-2s\n", name, x->second.real, x->second.cpu, x->second.unit);
        }
        for (const auto& [name, ratio] : ratios_)
            std::printf("%-24s held / text bytes %6.2f\n", name.c_str(), ratio);
        for (const auto& [name, mb] : peaks_)
            std::printf("%-28s peak memory added %8.1f MB\n", name.c_str(), mb);
        std::printf("\nmedians                    console (real/cpu)          raw C API (real/cpu)   ratio real  cpu\n");
        const std::pair<const char*, const char*> pairs[] = {
            {"Load_Console", "Load_Raw"}, {"Load_DataSets", "Load_Raw"}, {"Search_Console", "Search_Raw"},
            {"Search_Console", "Search_RawInMemory"}, {"Search_FilterOnly", "Search_RawInMemory"},
            {"SearchOpen_Console", "SearchOpen_Raw"}, {"Post_Sale", "Post_Raw"},
            {"MemberList_Open", "MemberList_Raw"}, {"ReportPdf100k", "ReportPdf100k_Raw"},
            {"ReportPdfYearFollowUps", "ReportPdfYearFollowUps_Raw"}, {"AppointmentsOpen", "AppointmentsOpen_Raw"},
            {"BoardRebuild", "BoardRebuild_Raw"}, {"PickerFirstKey_Sale", "PickerFirstKey_Raw"}};
        // Both sides are needed for a line. The ratio divides the two times directly, which is
        // right only because every case is registered in milliseconds; 12 ms against 4 ms prints
        // 3.00.
        for (const auto& [a, b] : pairs) {
            auto x = medians_.find(a), y = medians_.find(b);
            if (x == medians_.end() || y == medians_.end()) continue;
            std::printf("%-24s %10.3f / %10.3f %-2s %10.3f / %10.3f %-2s %6.2f %6.2f\n", b, x->second.real,
                        x->second.cpu, x->second.unit, y->second.real, y->second.cpu, y->second.unit,
                        x->second.real / y->second.real, x->second.cpu / y->second.cpu);
        }
        // Lines named by what they measure: the window against the same
        // statements run straight.
        const std::tuple<const char*, const char*, const char*> named[] = {
            {"StockList", "StockList_Open", "StockList_Raw"},
            {"StockChangeYear", "StockChangeYear_Window", "StockChangeYear_Raw"}};
        for (const auto& [label, a, b] : named) {
            auto x = medians_.find(a), y = medians_.find(b);
            if (x == medians_.end() || y == medians_.end()) continue;
            std::printf("%-24s %10.3f / %10.3f %-2s %10.3f / %10.3f %-2s %6.2f %6.2f\n", label, x->second.real,
                        x->second.cpu, x->second.unit, y->second.real, y->second.cpu, y->second.unit,
                        x->second.real / y->second.real, x->second.cpu / y->second.cpu);
        }
    }

private:
    // The unit points to a fixed string of the library, so keeping the bare pointer is enough.
    struct Median { double real, cpu; const char* unit; };
    std::map<std::string, Median> medians_;
    std::map<std::string, double> ratios_;
    std::map<std::string, double> peaks_;
};

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the QApplication, which chooses its platform when it is constructed. A
    // platform set in the environment is respected, so the windows can be watched on a real
    // screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Five repetitions and their median unless told otherwise.
    std::vector<char*> args(argv, argv + argc);
    // Writable arrays, because Initialize takes char pointers and not constant ones; static, so
    // they stay valid for as long as the library may look at them.
    static char reps[] = "--benchmark_repetitions=5";
    static char only[] = "--benchmark_report_aggregates_only=true";
    bool given = false;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0) given = true;
    // Both options are added together: with five repetitions only the aggregates are of interest,
    // while a caller who sets the number of repetitions also decides what is printed.
    if (!given) {
        args.push_back(reps);
        args.push_back(only);
    }
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    desk(); // build the parlour and the console before the clock runs
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The order is fixed by who uses whom: the shell's windows, then the registry's windows, then
    // the console's page and last the data module with the database they read. All of it happens
    // while the QApplication still exists, which widgets need for their destruction.
    shellSlot().reset();
    registry::destroyForms();
    registry::clear();
    deskSlot().reset();
    parlourSlot().reset();
    return 0;
}

#endif // SORVIK_CONSOLE_BENCH
