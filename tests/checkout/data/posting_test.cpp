// The checkout posting on its own: document numbers, the rows of a
// posted bill, the checks made again at posting, all-or-nothing, points.
#include "checkout/data/posting.h"
#include "core/data/docnumber.h"
#include "core/data/session.h"
#include "core/data/settings.h"
#include "platform/text/text.h"
#include "support/data/dataenv.h"

// rows() returns text that the tests compare in full, so a failure has to print it legibly.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {
using checkout::PostingRefused;

// The tests fill the basket tables through the add helpers, build a SaleBill to match and call
// PostSale, which reads the lines from the database and takes only the bill's totals and payment
// from the caller. Basket and bill therefore have to be kept in step by hand.
class PostingTest : public testenv::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        session::CurrentOperator() = QStringLiteral("收银小李");
        // Bill numbers, row times, follow-up dates and the birthday check all rest on this moment.
        text::setFixedNow(QDateTime(QDate(2024, 2, 27), QTime(10, 15, 0)));
        exec("insert into [会员信息]([会员卡号],[会员姓名],[会员类型],[卡内余额],[已消费金额],[积分],[会员生日],[余额累计],[联系电话]) "
             "values('A001','王芳','金卡',500,1000,80,'05-20',0,'13800000000')");
        exec("insert into [服务项目]([项目编号],[项目名称],[单价],[底价],[服务时间(分钟)],[几天后回访],[几天护理一次]) "
             "values('S01','足疗',100,60,45,7,30),('S02','推拿',80,50,60,0,0)");
        exec("insert into [产品信息]([产品编号],[产品名称],[售价],[底价],[库存数量],[套装组合]) "
             "values('P01','精油',50,30,3,0),('P02','面膜',20,10,10,0),('K01','护理套装',120,80,5,1)");
        // One K01 uses up two P01 and one P02. K01 also has a stock of its own, and the setting
        // 套装计算库存 decides which of the two is lowered.
        exec("insert into [套装产品]([套装编号],[产品编号],[产品名称],[数量]) values('K01','P01','精油',2),('K01','P02','面膜',1)");
        exec("insert into [会员套餐]([会员卡号],[项目编号],[剩余次数]) values('A001','S02',5)");
    }
    void TearDown() override
    {
        // The fixed time outlives the fixture object, so it is released here or later tests would
        // run on this day.
        text::clearFixedNow();
        DataTest::TearDown();
    }
    db::Connection& c() { return dm_->mainADOC; }

    // Returns the id of the basket row. As 原编号 is 0, that id is also the key to pass to addStaff.
    qint64 addService(const QString& no, const QString& name, double list, double price, int count,
                      int followUp = 0, int nursing = 0, bool ownPoints = false, int unitPoints = 0)
    {
        // The rate follows from the two prices, with 1 for a list price of 0 to avoid dividing by
        // it.
        c().exec("insert into [临时消费服务]([项目编号],[项目名称],[原价],[折扣],[优惠价],[次数],[合计],[积分],[床位],"
                 "[促销方案],[服务时间],[启用积分],[单位积分],[员工],[几天后回访],[几天护理一次],[原编号],[底价]) "
                 "values(:a,:b,:c,:d,:e,:f,:g,:h,'3号床','无','本次服务需要45分钟',:i,:j,'E01 ',:k,:l,0,0)",
                 {{"a", no}, {"b", name}, {"c", list}, {"d", list ? price / list : 1}, {"e", price}, {"f", count},
                  {"g", price * count}, {"h", unitPoints * count}, {"i", ownPoints}, {"j", unitPoints},
                  {"k", followUp}, {"l", nursing}});
        return c().lastInsertId();
    }
    // The stock column of the basket row is set to 0, yet such lines post, so the stock that
    // counts is the one in 产品信息.
    qint64 addProduct(const QString& no, const QString& name, double price, int qty, bool kit = false)
    {
        c().exec("insert into [临时消费产品]([产品编号],[产品名称],[原价],[折扣],[优惠价],[数量],[合计],[积分],[套装],"
                 "[促销方案],[启用积分],[单位积分],[员工],[库存数量],[原编号],[底价]) "
                 "values(:a,:b,:c,1,:c,:d,:e,0,:k,'无',0,0,'',0,0,0)",
                 {{"a", no}, {"b", name}, {"c", price}, {"d", qty}, {"e", price * qty}, {"k", kit}});
        return c().lastInsertId();
    }
    // The unit value does not go on the bill, where a package use costs 0. It is the base of the
    // commission: two uses at 80 count as 160.
    qint64 addPackageUse(const QString& no, const QString& name, int left, int uses, double unit)
    {
        c().exec("insert into [临时消费套餐]([项目编号],[项目名称],[卡内剩余次数],[本次消费次数],[床位],[服务时间],[单价],[员工],[原编号]) "
                 "values(:a,:b,:c,:d,'',60,:e,'E02 ',0)",
                 {{"a", no}, {"b", name}, {"c", left}, {"d", uses}, {"e", unit}});
        return c().lastInsertId();
    }
    // The nine values go in by column position. A percentage method works from the rate and a
    // fixed one from the amount.
    void addStaff(const QString& kind, qint64 key, const QString& emp, const QString& type, const QString& method,
                  const QString& order, double rate, double amount)
    {
        c().exec("insert into [临时员工提成2] values(:a,:b,:c,:d,:e,:f,:g,:h,:i)",
                 {{"a", kind}, {"b", key}, {"c", emp}, {"d", emp + "名"}, {"e", type}, {"f", method},
                  {"g", order}, {"h", rate}, {"i", amount}});
    }
    // Nothing is paid unless the test sets a means, and a bill like that can still be posted. The
    // blanks around the remark are there to be trimmed.
    checkout::SaleBill bill(double total, int uses = 0)
    {
        checkout::SaleBill b;
        b.cardNo = "A001";
        b.memberName = "王芳";
        b.grandTotal = total;
        b.packageUseCount = uses;
        b.amountDue = total;
        b.toCollect = total;
        b.remark = "  常客 ";
        return b;
    }
    // A null is written out as <null>, so an open follow-up date cannot be mistaken for an empty
    // text.
    QStringList rows(const QString& sql)
    {
        db::DataSet ds(&c(), sql);
        ds.open();
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList cells;
            for (int i = 0; i < ds.fieldCount(); ++i)
                cells << (ds.value(i).isNull() ? QStringLiteral("<null>") : ds.value(i).toString());
            out << cells.join('|');
        }
        return out;
    }
    qint64 count(const QString& table) { return scalar("select count(*) from [" + table + "]").toLongLong(); }
};
} // namespace

TEST_F(PostingTest, DocumentNumbersCountPerDayAndPrefixAndNeverRepeat)
{
    // Only looks at the next number. It does not use it up, as the later calls show: 0010 is first
    // looked at and then issued.
    EXPECT_EQ(docnumber::NextDocumentNumber(c(), "XF"), "XF202402270001");
    // Yesterday's 0044 is higher but must not count, so the next number follows 0009.
    exec("insert into [会员消费]([消费单号],[消费日期]) values('XF202402270009','2024-02-27 08:00:00'),"
         "('XF202402260044','2024-02-26 08:00:00')");
    EXPECT_EQ(docnumber::NextDocumentNumber(c(), "XF"), "XF202402270010");
    // Stock-in and stock-out count apart from the bills and from each other.
    exec("insert into [入库单号] values('2024-02-27 00:00:00','RK202402270003')");
    EXPECT_EQ(docnumber::NextDocumentNumber(c(), "RK"), "RK202402270004");
    EXPECT_EQ(docnumber::NextDocumentNumber(c(), "CK"), "CK202402270001");

    // An issued number whose bill is deleted again is not given out again today.
    EXPECT_EQ(docnumber::IssueDocumentNumber(c(), "XF"), "XF202402270010");
    EXPECT_EQ(docnumber::NextDocumentNumber(c(), "XF"), "XF202402270011");
    // With the bills gone, only the record of issued numbers still knows that 0010 was given out.
    exec("delete from [会员消费]");
    EXPECT_EQ(docnumber::NextDocumentNumber(c(), "XF"), "XF202402270011");
    // The next day starts again at 0001.
    text::setFixedNow(QDateTime(QDate(2024, 2, 28), QTime(0, 0, 1)));
    // One second past midnight is enough for the count to start afresh.
    EXPECT_EQ(docnumber::NextDocumentNumber(c(), "XF"), "XF202402280001");

    // The 10,000th number of a day is refused rather than repeated.
    exec("insert into [会员消费]([消费单号],[消费日期]) values('XF202402289999','2024-02-28 09:00:00')");
    // Four digits end at 9999.
    try {
        docnumber::NextDocumentNumber(c(), "XF");
        FAIL() << "a tenth thousand number was issued";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.text(), docnumber::exhaustedText("XF"));
    }
}

TEST_F(PostingTest, StoredValueSaleWritesEveryRowInOneBill)
{
    // 85 x 2 makes 170, and the product below adds 100, which gives the 270 of the bill.
    const qint64 s = addService("S01", "足疗", 100, 85, 2, 7, 30);
    // The stored amount of 8.5 is for one unit at the time the staff were attached. The posting
    // pays 10 % of the line total of 170, which is 17.
    addStaff("服务项目", s, "E01", "技师", "按比例提成(%)", "点单", 10, 8.5);
    // A fixed method pays its amount for each unit, 5 x 2 = 10, and ignores the rate of 5.
    addStaff("服务项目", s, "E03", "助理", "按固定金额提成", "轮单", 5, 5);
    const qint64 p = addProduct("P01", "精油", 50, 2);
    const qint64 k = addPackageUse("S02", "推拿", 5, 2, 80);
    addStaff("套餐", k, "E02", "技师", "按固定金额提成", "其它", 0, 6);

    auto b = bill(270, 2);
    b.paid.storedValue = 270;
    const auto posted = checkout::PostSale(c(), b);

    EXPECT_EQ(posted.billNo, "XF202402270001");
    // The whole row is compared by column position. Before discounts it is 100 x 2 + 50 x 2 = 300,
    // so 30 has been taken off the 270 due.
    EXPECT_EQ(rows("select * from [会员消费]"),
              QStringList{"XF202402270001|A001|2024-02-27 10:15:00|300|30|270|0|270|0|270|0|0|0|0|0|收银小李|0|收银小李|常客|0"});
    // The last but one cell is the basket row's id, which ties the bill line to its staff rows.
    EXPECT_EQ(rows("select [消费单号],[消费类型],[项目编号],[项目名称],[原价],[折扣],[单价],[数量],[总额],[床位],[积分],"
                   "[员工],[原编号],[促销方案] from [消费明细] order by [编号]"),
              (QStringList{QString("XF202402270001|护理消费|S01|足疗|100|0.85|85|2|170|3号床|0|E01 |%1|无").arg(s),
                           QString("XF202402270001|产品消费|P01|精油|50|1|50|2|100||0||%1|无").arg(p),
                           QString("XF202402270001|套餐消费|S02|推拿|0|1|0|2|0||0|E02 |%1|无").arg(k)}));
    EXPECT_EQ(rows("select * from [提成明细]"),
              (QStringList{"E01|2024-02-27 10:15:00|项目服务提成|S01|足疗|170|2|按比例提成(%)|点单|17|收银小李|"
                           "技师按比例提成(%)，提成比例：10%  客人：王芳(A001)",
                           "E03|2024-02-27 10:15:00|项目服务提成|S01|足疗|170|2|按固定金额提成|轮单|10|收银小李|"
                           "助理按固定金额提成，提成金额：5元  客人：王芳(A001)",
                           "E02|2024-02-27 10:15:00|套餐服务提成|S02|推拿|160|2|按固定金额提成|其它|12|收银小李|"
                           "技师按固定金额提成，提成金额：6元  客人：王芳(A001)"}));
    // Seven days after 27 February 2024 is 5 March, because 2024 is a leap year. S02 asks for no
    // follow-up, so there is a single row.
    EXPECT_EQ(rows("select [会员卡号],[项目编号],[哪天做的],[回访日期],[回访描述],[回访员工],[标准回访日期] from [会员回访]"),
              QStringList{"A001|S01|2024-02-27 10:15:00|<null>|||2024-03-05"});
    // Thirty days from 27 February: two to the end of the month and 28 in March.
    EXPECT_EQ(rows("select [会员卡号],[项目编号],[哪天做的],[标准护理日期] from [会员护理]"),
              QStringList{"A001|S01|2024-02-27 10:15:00|2024-03-28"});
    EXPECT_EQ(scalar("select [库存数量] from [产品信息] where [产品编号]='P01'").toDouble(), 1);
    EXPECT_EQ(scalar("select [剩余次数] from [会员套餐] where [项目编号]='S02'").toInt(), 3);
    // Both rows keep the figure from before the sale, 500 on the card and 5 uses left. Sorting by
    // type makes the result independent of the order of writing.
    EXPECT_EQ(rows("select * from [会员余额变动] order by [变动类型]"),
              (QStringList{"A001|2024-02-27 10:15:00|储值消费||0|270|0|0|500|0|收银小李|消费单：XF202402270001",
                           "A001|2024-02-27 10:15:00|套餐消费|推拿|0|0|0|2|0|5|收银小李|消费单：XF202402270001"}));
    // Points are off in the delivered settings: no points row, points kept.
    EXPECT_EQ(count("会员积分管理"), 0);
    // 500 - 270 = 230 on the card, and 1000 + 270 = 1270 spent in total.
    EXPECT_EQ(rows("select [卡内余额],[已消费金额],[积分],[最后一次消费时间] from [会员信息] where [会员卡号]='A001'"),
              QStringList{"230|1270|80|2024-02-27 10:15:00"});
    // The staff rows stay for held bills; the basket stays until the next opening.
    EXPECT_EQ(count("临时员工提成2"), 3);
    EXPECT_EQ(count("临时消费服务"), 1);
}

TEST_F(PostingTest, PackageUsesAloneNeedNoPaymentAndBillZeros)
{
    addPackageUse("S02", "推拿", 5, 2, 80);
    // The basket holds package uses and no priced line, so a total of 0 is a valid sale here.
    const auto posted = checkout::PostSale(c(), bill(0, 2));
    EXPECT_EQ(rows("select [优惠前],[应收金额],[实收金额],[现金],[储值卡],[欠款金额] from [会员消费]"),
              QStringList{"0|0|0|0|0|0"});
    EXPECT_EQ(scalar("select [剩余次数] from [会员套餐]").toInt(), 3);
    EXPECT_EQ(rows("select [变动类型],[次数减少],[当时剩余次数] from [会员余额变动]"), QStringList{"套餐消费|2|5"});
    // Filled in even when no money moved.
    EXPECT_EQ(posted.newBalance, 500);
    // Nothing to post at all is refused silently.
    exec("delete from [临时消费套餐]");
    try {
        checkout::PostSale(c(), bill(0, 0));
        FAIL();
    } catch (const PostingRefused& e) {
        // The empty text tells this refusal apart from the ones that carry a message.
        EXPECT_TRUE(e.text().isEmpty());
    }
}

TEST_F(PostingTest, ChecksMadeAgainAtPostingRefuseAndWriteNothing)
{
    struct Case {
        const char* name;
        // Each case prepares the basket and the bill together, because the bill has to match the
        // lines for the intended check to be the one that fails.
        std::function<void(checkout::SaleBill&)> arrange;
        QString message;
    };
    const std::vector<Case> cases{
        {"stored value spent elsewhere meanwhile",
         [this](checkout::SaleBill& b) {
             addService("S02", "推拿", 80, 80, 1);
             b = bill(80);
             b.paid.storedValue = 80;
             // One cent less than the sale needs, changed after the bill was made.
             exec("update [会员信息] set [卡内余额]=79.99 where [会员卡号]='A001'");
         },
         "储值卡余额不足，请及时充值或选择其它付款方式！"},
        {"package uses taken meanwhile",
         [this](checkout::SaleBill& b) {
             addPackageUse("S02", "推拿", 5, 3, 80);
             b = bill(0, 3);
             // The basket line still says 5 left, so the refusal shows that the member's own
             // record is read again.
             exec("update [会员套餐] set [剩余次数]=2");
         },
         "套餐项目“推拿”剩余次数不足，不能消费！"},
        {"two lines of one product beyond its stock",
         [this](checkout::SaleBill& b) {
             // Either line alone fits the stock of 3; only their sum of 4 does not.
             addProduct("P01", "精油", 50, 2);
             addProduct("P01", "精油", 50, 2);
             b = bill(200);
             b.paid.cash = 200;
         },
         "产品“精油”库存不足！"},
        {"a kit whose part is short",
         [this](checkout::SaleBill& b) {
             // With this setting at 0 a kit draws on its parts. K01's own stock of 5 would cover
             // the sale.
             exec("update [系统参数] set [套装计算库存]=0");
             addProduct("K01", "护理套装", 120, 2, true);   // needs 4 of P01, 3 in stock
             b = bill(240);
         },
         "产品“精油”库存不足！"},
        {"a sign-off above the rounded amount due",
         [this](checkout::SaleBill& b) {
             // The sign-off equals the unrounded total of 79.9 but exceeds the 79 that is due
             // after rounding, so 79 - 79.9 leaves -0.9 to collect.
             addService("S02", "推拿", 80, 79.9, 1);
             b = bill(79.9);
             b.amountDue = 79;
             b.signOff = 79.9;
             b.toCollect = -0.9;
         },
         "签单金额不能超过应收金额，请重新签单！"},
        {"stored value on the walk-in card",
         [this](checkout::SaleBill& b) {
             addService("S02", "推拿", 80, 80, 1);
             b = bill(80);
             b.cardNo = "00000";
             b.paid.storedValue = 80;
         },
         "散客不能使用储值卡付款！"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        exec("delete from [临时消费服务]");
        exec("delete from [临时消费产品]");
        exec("delete from [临时消费套餐]");
        // Without a condition this gives the walk-in card 500 as well, so its refusal in the last
        // case comes from the card and not from a short balance.
        exec("update [会员信息] set [卡内余额]=500");
        exec("update [会员套餐] set [剩余次数]=5");
        // The kit case switches this off, so it is put back for the cases after it.
        exec("update [系统参数] set [套装计算库存]=1");
        checkout::SaleBill b;
        k.arrange(b);
        try {
            checkout::PostSale(c(), b);
            // ADD_FAILURE records the failure and lets the remaining cases run, where FAIL would
            // leave the test.
            ADD_FAILURE() << "posted";
        } catch (const PostingRefused& e) {
            EXPECT_EQ(e.text(), k.message);
        }
        // 已发单号 is counted too: a refused sale must not use up a bill number.
        EXPECT_EQ(count("会员消费") + count("消费明细") + count("提成明细") + count("会员余额变动") + count("已发单号"), 0);
        EXPECT_EQ(scalar("select [库存数量] from [产品信息] where [产品编号]='P01'").toDouble(), 3);
    }
    // With negative stock allowed the same kit sale posts and the stock goes below 0.
    exec("update [系统参数] set [允许负库存]=1, [套装计算库存]=0");
    // The last case has left its service line in the basket, and the kit has to be sold alone
    // here.
    exec("delete from [临时消费服务]");
    addProduct("K01", "护理套装", 120, 2, true);
    checkout::PostSale(c(), bill(240));
    // Two kits take four P01 from a stock of 3, which leaves -1, and two P02 from 10. The kit's
    // own stock does not move.
    EXPECT_EQ(scalar("select [库存数量] from [产品信息] where [产品编号]='P01'").toDouble(), -1);
    EXPECT_EQ(scalar("select [库存数量] from [产品信息] where [产品编号]='P02'").toDouble(), 8);
    EXPECT_EQ(scalar("select [库存数量] from [产品信息] where [产品编号]='K01'").toDouble(), 5);
}

TEST_F(PostingTest, KitKeepingItsOwnStockLowersTheKit)
{
    // The opposite setting: 5 - 3 = 2 for the kit, with the parts left alone.
    exec("update [系统参数] set [套装计算库存]=1");
    addProduct("K01", "护理套装", 120, 3, true);
    checkout::PostSale(c(), bill(360));
    EXPECT_EQ(rows("select [产品编号],[库存数量] from [产品信息] order by [产品编号]"),
              (QStringList{"K01|2", "P01|3", "P02|10"}));
}

TEST_F(PostingTest, FailureHalfWayLeavesNoRowBehind)
{
    // Points have to be switched on, or the ledger would not be written and the trigger below
    // would not fire.
    settings::PointsRules r;
    r.enabled = true;
    r.serviceStep = 10;
    r.servicePoints = 1;
    settings::writePointsRules(r);
    // The points ledger is written after the lines, the stock, the package
    // uses and the bill: a fault there must undo all of them.
    exec("create trigger [fail_points] before insert on [会员积分管理] begin select raise(abort, '磁盘已满'); end");
    const qint64 s = addService("S01", "足疗", 100, 100, 1, 7, 30);
    addStaff("服务项目", s, "E01", "技师", "按固定金额提成", "轮单", 0, 5);
    addProduct("P01", "精油", 50, 1);
    addPackageUse("S02", "推拿", 5, 1, 80);
    auto b = bill(150, 1);
    b.paid.storedValue = 150;
    // In SQLite, raise(abort) undoes only the failing statement and leaves the transaction open.
    // That the earlier rows disappear therefore depends on PostSale rolling back.
    EXPECT_THROW(checkout::PostSale(c(), b), db::Error);
    for (const char* t : {"会员消费", "消费明细", "提成明细", "会员回访", "会员护理", "会员余额变动", "会员积分管理", "已发单号"})
        EXPECT_EQ(count(t), 0) << t;
    EXPECT_EQ(scalar("select [库存数量] from [产品信息] where [产品编号]='P01'").toDouble(), 3);
    EXPECT_EQ(scalar("select [剩余次数] from [会员套餐]").toInt(), 5);
    EXPECT_EQ(rows("select [卡内余额],[已消费金额],[积分] from [会员信息] where [会员卡号]='A001'"),
              QStringList{"500|1000|80"});
    // A transaction left open would enclose whatever is posted next on this connection.
    EXPECT_EQ(c().transactionDepth(), 0);
    // The basket is intact and posts once the fault is gone.
    exec("drop trigger [fail_points]");
    // The number is 0001 because the failed attempt gave its number back along with the rows.
    EXPECT_EQ(checkout::PostSale(c(), b).billNo, "XF202402270001");
}

TEST_F(PostingTest, WalkInMovesOnlyItsTotalAndGetsLinePoints)
{
    settings::PointsRules r;
    r.enabled = true;
    r.serviceStep = 10;
    r.servicePoints = 1;
    settings::writePointsRules(r);
    // The walk-in card 00000 comes with the database. The 10 already spent shows that the sale is
    // added to the total and does not replace it.
    exec("update [会员信息] set [卡内余额]=0,[已消费金额]=10,[积分]=0 where [会员卡号]='00000'");
    // This line has its own 3 points. The 80 of the next line would bring eight steps of 10 under
    // these rules, but the walk-in card is given none for amounts.
    addService("S01", "足疗", 100, 100, 1, 7, 0, true, 3);
    addService("S02", "推拿", 80, 80, 1);
    auto b = bill(180);
    b.cardNo = "00000";
    b.memberName = "散客";
    b.paid.cash = 180;
    const auto posted = checkout::PostSale(c(), b);
    EXPECT_EQ(posted.points.points, 3);   // the line's own points, no amount steps
    EXPECT_EQ(scalar("select [所得积分] from [会员消费]").toInt(), 3);
    EXPECT_EQ(count("会员积分管理") + count("会员余额变动"), 0);
    // 10 + 180 = 190. The 3 points stand on the bill but are not credited to the card.
    EXPECT_EQ(rows("select [卡内余额],[已消费金额],[积分] from [会员信息] where [会员卡号]='00000'"),
              QStringList{"0|190|0"});
    EXPECT_EQ(count("会员回访"), 1);   // follow-ups like a member
}

TEST_F(PostingTest, ResumedHeldBillKeepsItsNumberAndReplacesItsRows)
{
    exec("insert into [会员消费]([消费单号],[会员卡号],[消费日期],[挂单]) values('XF202402200003','A001','2024-02-20 09:00:00',1)");
    // The old line has to vanish at posting; if it stayed, the bill would list both.
    exec("insert into [消费明细]([消费单号],[消费类型],[项目名称]) values('XF202402200003','护理消费','旧行')");
    // 原编号 41 is the key from the time of the hold. The staff row below is stored under it and not
    // under the id of this new basket row.
    c().exec("insert into [临时消费服务]([项目编号],[项目名称],[原价],[折扣],[优惠价],[次数],[合计],[原编号]) "
             "values('S02','推拿',80,1,80,1,80,41)");
    addStaff("服务项目", 41, "E01", "技师", "按固定金额提成", "轮单", 0, 4);
    auto b = bill(80);
    // With these two fields the sale takes over the existing number and draws no new one.
    b.isNewBill = false;
    b.heldBillNo = "XF202402200003";
    b.paid.cash = 80;
    checkout::PostSale(c(), b);
    EXPECT_EQ(rows("select [消费单号],[挂单] from [会员消费]"), QStringList{"XF202402200003|0"});
    EXPECT_EQ(rows("select [项目名称],[原编号] from [消费明细]"), QStringList{"推拿|41"});
    // The commission is found, so the staff were looked up by the old key.
    EXPECT_EQ(rows("select [员工编号],[提成金额] from [提成明细]"), QStringList{"E01|4"});
}

// computePoints takes the rules, sums, birthday, remainder and day as arguments, so these cases
// need no basket and no sale.
TEST_F(PostingTest, PointsStepsCarryAndDoubling)
{
    settings::PointsRules base;
    base.enabled = true;
    base.serviceStep = 100;
    base.servicePoints = 10;
    base.productStep = 100;
    base.productPoints = 10;
    const QDate day(2024, 5, 3);
    struct Case {
        const char* name;
        std::function<void(settings::PointsRules&)> rules;
        // In this order: points of the lines themselves, service amount, product amount.
        checkout::PointSums sums;
        QString birthday;
        double remainder;
        QDate today;
        qint64 points;
        double newRemainder;
        bool doubled;
    };
    // Without carrying, 250 gives two steps, 20 points plus the line's 5, and the old remainder of
    // 60 stays. With carrying, 50 + 60 = 110 gives one step and leaves 10. Services of 90 reach no
    // step, but their rest joins the 20 of products for another 110. Doubling takes in the line
    // points, (3 + 10) x 2 = 26, and two reasons to double still give 20 and not 40. With points
    // off even the line's own 7 are dropped, while the remainder is kept.
    const std::vector<Case> cases{
        {"steps without carrying", [](auto&) {}, {5, 250, 0}, "00-00", 60, day, 25, 60, false},
        {"carried remainder reaches a step", [](auto& r) { r.carryRemainder = true; }, {0, 50, 0}, "00-00", 60, day, 10, 10, false},
        {"services' remainder carries into products", [](auto& r) { r.carryRemainder = true; }, {0, 90, 20}, "00-00", 0, day, 10, 10, false},
        {"no step of 0", [](auto& r) { r.serviceStep = 0; }, {0, 500, 0}, "00-00", 0, day, 0, 0, false},
        {"birthday doubles line points too", [](auto& r) { r.birthdayDouble = true; }, {3, 100, 0}, "05-03", 0, day, 26, 0, true},
        {"birthday inside double dates doubles once",
         [](auto& r) { r.birthdayDouble = r.periodDouble = true; r.periodFrom = QDate(2024, 5, 1); r.periodTo = QDate(2024, 5, 3); },
         {0, 100, 0}, "05-03", 0, day, 20, 0, true},
        {"last double date", [](auto& r) { r.periodDouble = true; r.periodFrom = QDate(2024, 5, 1); r.periodTo = QDate(2024, 5, 3); },
         {0, 100, 0}, "00-00", 0, day, 20, 0, true},
        {"day after the double dates", [](auto& r) { r.periodDouble = true; r.periodFrom = QDate(2024, 5, 1); r.periodTo = QDate(2024, 5, 3); },
         {0, 100, 0}, "00-00", 0, day.addDays(1), 10, 0, false},
        {"points off", [](auto& r) { r.enabled = false; r.carryRemainder = true; }, {7, 500, 0}, "00-00", 30, day, 0, 30, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A fresh copy for each case, so the switches of one do not reach the next.
        settings::PointsRules r = base;
        k.rules(r);
        const auto p = checkout::computePoints(r, k.sums, "A001", k.birthday, k.remainder, k.today);
        EXPECT_EQ(p.points, k.points);
        EXPECT_DOUBLE_EQ(p.remainder, k.newRemainder);
        EXPECT_EQ(p.doubled, k.doubled);
    }
}

TEST_F(PostingTest, PointsLedgerMemberAndCarriedRemainder)
{
    settings::PointsRules r;
    r.enabled = true;
    r.serviceStep = 100;
    r.servicePoints = 10;
    r.carryRemainder = true;
    r.birthdayDouble = true;
    settings::writePointsRules(r);
    // The birthday is the fixed day of the fixture, which triggers the doubling.
    exec("update [会员信息] set [余额累计]=60, [会员生日]='02-27'");
    addService("S02", "推拿", 80, 50, 1);           // amount-based
    addService("S01", "足疗", 100, 100, 1, 0, 0, true, 4);   // own points, amount left out
    auto b = bill(150);
    b.paid.cash = 150;
    const auto posted = checkout::PostSale(c(), b);
    // (50 + 60) / 100 -> 10 points, plus 4 of the line, doubled on the birthday.
    EXPECT_EQ(posted.points.points, 28);
    // 80 + 28 = 108. The remark also names the doubling, so the ledger explains the amount.
    EXPECT_EQ(rows("select [变动类型],[积分增加],[积分减少],[剩余积分],[备注] from [会员积分管理]"),
              QStringList{"消费积分|28|0|108|消费单：XF202402270001  会员生日或指定日期双倍积分"});
    // Of the 110 counted, 100 became points and 10 is carried to the next sale. The doubling does
    // not touch this rest.
    EXPECT_EQ(rows("select [积分],[余额累计] from [会员信息] where [会员卡号]='A001'"), QStringList{"108|10"});
    // The balance and the points come from the result of the posting, so the text gives the state
    // after the sale.
    EXPECT_EQ(checkout::saleNoticeText(b, posted, "收银小李"),
              "尊敬的会员王芳(卡号A001)产生一笔消费.收银员收银小李,消费金额150,欠款0,卡内余额500,总积分108");
}

TEST_F(PostingTest, PercentCommissionPaysOnThePriceFinallyCharged)
{
    // Attached at 100 with 10 %, the line was then lowered to 60.
    const qint64 s = addService("S01", "足疗", 100, 60, 1);
    // The stored amount of 10 still belongs to the old price. The posting works it out again from
    // the rate: 10 % of 60 is 6.
    addStaff("服务项目", s, "E01", "技师", "按比例提成(%)", "轮单", 10, 10);
    checkout::PostSale(c(), bill(60));
    EXPECT_EQ(scalar("select [提成金额] from [提成明细]").toDouble(), 6);
}
