// The console's four member reports, opened from their buttons' openers.
#include "memberlist_fixture.h"
#include "core/data/datamodule.h"

using namespace memberlist_test;

namespace {
// Prints the console's member reports through their registered openers and checks the text of the
// resulting documents. SetUp stores two payments and two balance changes for A1, shows A1 on the
// console and opens three data sets for that card, as the list reports print what these sets hold.
// printed() runs one opener and returns the document's texts; savePdf() uses the preview it left
// behind.
class MemberReportsTest : public MemberWindowsTest {
protected:
    void SetUp() override
    {
        MemberWindowsTest::SetUp();
        addMember("A1", "王芳", "金卡");
        exec("insert into [会员交费]([会员卡号],[交费日期],[交费类型],[应付金额],[实付金额],[实际到账],[现金]) values"
             "('A1','2024-05-01 10:00:00','储值卡交费',300,300,350,300),"
             "('A1','2024-05-02 10:00:00','套餐续费',120.5,120.5,120.5,120.5)");
        exec("insert into [会员余额变动]([会员卡号],[变动日期],[变动类型],[余额增加],[余额减少],[当时卡内余额],[当时剩余次数],[操作员]) values"
             "('A1','2024-05-01 10:00:00','储值卡交费',350,0,0,0,'小王'),"
             "('A1','2024-05-03 10:00:00','储值消费',0,80,350,2,'小王')");
        consoleShows("A1");
        for (db::DataSet* ds : {&dorvexDMForm->ADOQ_mainhyjf, &dorvexDMForm->ADOQ_mainyebd, &dorvexDMForm->ADOQ_maintcmx}) {
            ds->setParam("hykh", "A1");
            ds->open();
        }
    }
    QString printed(const char* opener)
    {
        // Dropped first, so an opener that prints nothing gives an empty string and not the
        // previous report's text.
        preview.reset();
        EXPECT_TRUE(registry::open(opener));
        return preview ? preview->texts().join(' ') : QString();
    }
    void savePdf(const QString& name)
    {
        const QByteArray dir = qgetenv("SORVIK_SHOT_DIR");
        if (!dir.isEmpty() && preview) report::renderToPdf(*preview, QString::fromLocal8Bit(dir) + "/" + name + ".pdf");
    }
};
}

TEST_F(MemberReportsTest, PaymentReportPrintsTheListAsFiltered)
{
    QString all = printed("ThyjfhzreportForm");
    savePdf("report_payments");
    // 420.5 is the total of the two payments, 300 + 120.5.
    for (const char* t : {"会员交费记录", "会员卡号：A1", "会员姓名：王芳", "打印日期：2024-05-09", "实际到帐", "记录数：2", "420.5"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(t))) << t;

    db::DataSet& pay = dorvexDMForm->ADOQ_mainhyjf;
    const int kind = pay.fieldIndex("交费类型");
    // The filter sits on the data set, not in its query; one of the two rows matches, and the
    // report must count just that one.
    pay.setFilter([kind](const db::DataSet&, const db::Row& r) { return db::asText(r[kind]) == "套餐续费"; });
    pay.setFiltered(true);
    all = printed("ThyjfhzreportForm");
    EXPECT_TRUE(all.contains("记录数：1"));
    EXPECT_FALSE(all.contains("储值卡交费"));
}

TEST_F(MemberReportsTest, BalanceAndPackageReportsCountAndSum)
{
    QString all = printed("ThyyebdreportForm");
    savePdf("report_balance");
    for (const char* t : {"会员消费余额变动", "记录数：2", "当时卡内余额", "350", "80"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(t))) << t;
    all = printed("ThytcmxreportForm");
    savePdf("report_packages");
    EXPECT_TRUE(all.contains("会员套餐明细"));
    EXPECT_TRUE(all.contains("记录数：0"));
}

TEST_F(MemberReportsTest, NoteReportPrintsTheUnsavedNoteOnHalfASheet)
{
    // Handed over through consoleNote and stored in no table.
    note = "  记得下周回访，肩颈护理。  ";
    const QString all = printed("ThybztxreportForm");
    savePdf("report_note");
    EXPECT_TRUE(all.contains("会员备注与提醒"));
    EXPECT_TRUE(all.contains("记得下周回访，肩颈护理。"));
    // Half the 297 mm length of an A4 sheet.
    EXPECT_DOUBLE_EQ(preview->pageSizeMm().height(), 148.5);
}

TEST_F(MemberReportsTest, NothingWithoutAMember)
{
    // The data sets still hold A1's rows, so only the blank card label can stop the reports, and
    // it does so without a message.
    labels["Label11"] = "";
    for (const char* opener : {"ThyjfhzreportForm", "ThytcmxreportForm", "ThyyebdreportForm", "ThybztxreportForm"})
        EXPECT_TRUE(printed(opener).isEmpty()) << opener;
    EXPECT_TRUE(messages.empty());
}
