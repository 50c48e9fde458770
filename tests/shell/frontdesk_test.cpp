// The front-desk window: its commands (rights check, then the window's
// opener; disabled while no opener exists), the navigation strip, the
// three ways out, the help file, and the company and about windows.
#include "support/testenv.h"
#include "shell/bqxx.h"
#include "shell/data/exitbackup.h"
#include "shell/windows.h"
#include "shell/login.h"
#include "shell/main.h"
#include "shell/userinfo.h"
#include "shell/xtjs.h"
#include "core/data/datamodule.h"
#include "core/data/paths.h"
#include "core/registry.h"
#include "core/data/session.h"
#include "core/data/smsstate.h"
#include "platform/crypto/crypto.h"
#include "platform/ini/ini.h"
#include "platform/text/text.h"
#include "platform/ui/msgbox.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// The ordinary operator that addTester creates; unlike the super user, this one depends on rows in
// the rights table.
const QString Tester = QStringLiteral("王五");

// Every command as the front desk's design lists it: control, the right
// it checks ("" for none) and the window it opens.
struct Expected {
    // Only the pointer is kept, so the text must outlive the entry: literals do, and allCommands
    // keeps its built names in static storage.
    const char* control;
    const char* right;
    const char* target;
};
// The order matters: allCommands pairs the first 28 entries, N8 to N35, with SpeedButton32 to
// SpeedButton59 by position. An entry inserted or moved among them shifts the pairing.
const Expected menuItems[] = {
    {"N8", "会员信息", "ThyxxForm"},       {"N9", "会员交费统计", "ThyjftjForm"},
    {"N10", "会员预约", "ThyyyForm"},      {"N11", "会员回访", "ThyhfForm"},
    {"N12", "会员提醒", "ThytxForm"},      {"N13", "意向会员", "TyxhyForm"},
    {"N14", "产品信息", "TcpglForm"},      {"N15", "库存统计", "TkctjForm"},
    {"N16", "产品入库", "TcprkForm"},      {"N17", "产品出库", "TcpckForm"},
    {"N18", "入库统计", "TrkcxForm"},      {"N19", "出库统计", "TckcxForm"},
    {"N20", "会员消费统计", "ThyxftjForm"}, {"N21", "会员交费统计", "ThyjftjForm"},
    {"N22", "消费分析", "TxffxForm"},      {"N23", "交班历史查询", "TjblscxForm"},
    {"N24", "员工提成查询", "TygtctjForm"}, {"N25", "积分兑换统计", "TjfdhtjForm"},
    {"N26", "综合统计", "TzhtjForm"},      {"N27", "服务项目", "TfwxmszForm"},
    {"N28", "产品管理", "TcpglForm"},      {"N29", "套餐设置", "TtcszForm"},
    {"N30", "提成策略", "TtcclForm"},      {"N31", "促销方案", "TcxfaglForm"},
    {"N32", "会员卡设置", "ThykszForm"},    {"N33", "员工管理", "TygglForm"},
    {"N34", "床位设置", "TcwszForm"},      {"N35", "其它设置", "TqtszForm"},
    {"N36", "操作权限", "TczszForm"},      {"N37", "数据备份", "TbackupForm"},
    {"N38", "数据恢复", "TrestoreForm"},   {"N39", "数据压缩", "TsjysForm"},
    {"N40", "数据清理", "TsjqlForm"},      {"N42", "", "TbqxxForm"},
    {"N44", "", "TxtjsForm"},             {"N6", "", "TsrfForm"},
};
// SpeedButton27 (help) and SpeedButton31 (exit) are left out because they open no registered
// window; they have tests of their own.
const Expected toolbarButtons[] = {
    {"SpeedButton23", "", "TmrtxForm"},     {"SpeedButton24", "", "TfsdxForm"},
    {"SpeedButton25", "商品寄存", "TspjcForm"}, {"SpeedButton26", "综合统计", "TzhtjForm"},
    {"SpeedButton28", "", "TchangemmForm"}, {"SpeedButton29", "", "TuserinfoForm"},
    {"SpeedButton30", "", "TjbtjForm"},
};

// Builds the shell forms afresh for each test and gives the tests a way to replace window openers,
// add an operator without rights, sign in and press controls by name. An opener has to be
// registered and the operator added before signIn, which leaves the front desk visible and the
// message list empty.
class FrontDeskTest : public testenv::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        createShellForms();
        login = forms().LoginForm;
        desk = forms().mainForm;
        opened.clear();
    }
    void TearDown() override
    {
        // The tests' URL openers capture local variables by reference, so they must not outlast
        // the test.
        frontdesk::setUrlOpener({});
        destroyAllForms();
        // The openers set by fakeOpener hold a pointer to this fixture and would dangle in the
        // next test.
        registry::clear();
        ProgramTest::TearDown();
    }

    // A stand-in opener that only records that it ran.
    void fakeOpener(const QString& windowClass)
    {
        // The class name is captured by value because the parameter is gone when a command finally
        // runs the opener.
        registry::setOpener(windowClass, [this, windowClass] { opened << windowClass; });
    }

    // An operator with every right refused, as the rights window adds one.
    void addTester()
    {
        // The password is stored hashed, while signIn types the plain "pw".
        dm_->mainADOC.exec("insert into [操作人员]([操作人员],[操作密码],[签单额度]) values(:n,:p,0)",
                           {{"n", Tester}, {"p", crypto::hashPassword("pw")}});
        // Copies each function of the rights catalogue with right 0, so a refusal comes from a row
        // that says no, and grant has a row to change.
        dm_->mainADOC.exec("insert into [工作人员操作权限]([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                           "select :n,[系统功能类别],[系统功能名称],0 from [操作权限集合表]",
                           {{"n", Tester}});
        // The sign-in form was set up before this operator existed; running its creation step
        // again lets signIn find the new name in the list.
        login->FormCreate();
    }
    // Changes an existing row only. Without addTester before it, or with a name not in the
    // catalogue, the update touches nothing and reports no error.
    void grant(const QString& function)
    {
        dm_->mainADOC.exec("update [工作人员操作权限] set [操作权限]=1 where [操作人员]=:n and [系统功能名称]=:f",
                           {{"n", Tester}, {"f", function}});
    }

    // Goes through the sign-in window as a user would: choose the name, type the password, press
    // the button. Success is judged by the front desk being visible.
    void signIn(const QString& name, const QString& password)
    {
        login->show();
        const int i = testenv::find<QComboBox>(login, "ComboBox1")->findText(name);
        // findText gives -1 for a name that is not in the list, which would otherwise clear the
        // selection and fail later for a less clear reason.
        ASSERT_GE(i, 0);
        testenv::find<QComboBox>(login, "ComboBox1")->setCurrentIndex(i);
        // setCurrentIndex alone does not send activated, so the user's choice is completed by
        // hand.
        emit testenv::find<QComboBox>(login, "ComboBox1")->activated(i);
        testenv::find<QLineEdit>(login, "Edit1")->setText(password);
        testenv::find<QPushButton>(login, "BitBtn1")->click();
        ASSERT_TRUE(desk->isVisible()) << messages.texts().join("|").toStdString();
        // Drops whatever the sign-in reported, so the tests can count messages from zero.
        messages.clear();
    }

    // Presses a menu item, toolbar button or picture button by name.
    void press(const QString& control)
    {
        // Menu items are actions and the rest are buttons, so the action is looked up first. Both
        // trigger and click do nothing on a disabled control, so a test that expects an effect
        // should check enabled too.
        if (auto* a = desk->findChild<QAction*>(control)) a->trigger();
        else testenv::find<QAbstractButton>(desk, control)->click();
    }
    bool enabled(const QString& control)
    {
        if (auto* a = desk->findChild<QAction*>(control)) return a->isEnabled();
        return testenv::find<QAbstractButton>(desk, control)->isEnabled();
    }

    // Takes the point in the strip label's own coordinates and sends just the press, without a
    // release, so the page has to change on the press itself.
    void pressStrip(int x, int y)
    {
        const QPointF at(x, y);
        QMouseEvent e(QEvent::MouseButtonPress, at, testenv::find<QLabel>(desk, "Image5")->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(testenv::find<QLabel>(desk, "Image5"), &e);
    }

    TLoginForm* login = nullptr;
    TmainForm* desk = nullptr;
    QStringList opened;
};

// Joins the 36 menu items, 7 toolbar buttons and 28 picture buttons into 71 commands, so each way
// to a window is put through the same checks.
std::vector<Expected> allCommands()
{
    std::vector<Expected> all(std::begin(menuItems), std::end(menuItems));
    all.insert(all.end(), std::begin(toolbarButtons), std::end(toolbarButtons));
    // Picture button k stands for the k-th item of the first four menus.
    for (int k = 0; k < 28; ++k) {
        // Static, because the entries point into these arrays after the function returns. Another
        // call reassigns them, so a list from an earlier call must not be used after it.
        static QByteArray names[28];
        names[k] = QByteArray("SpeedButton") + QByteArray::number(32 + k);
        // For example, k = 18 gives SpeedButton50 with the right and window of N26, the nineteenth
        // menu item.
        all.push_back({names[k].constData(), menuItems[k].right, menuItems[k].target});
    }
    return all;
}

// Builds the expected refusal from the right's name. 操作权限 has its own sentence ending in 设置; the
// general pattern would repeat 操作.
QString refusal(const QString& right)
{
    if (right == QStringLiteral("操作权限")) return QStringLiteral("对不起，您无权进行操作权限设置！");
    return QStringLiteral("对不起，您无权进行") + right + QStringLiteral("操作！");
}

// Runs the full command list twice with the same openers: first as an operator with no rights,
// where only commands without a right may open, then as the super user, where each one must open.
TEST_F(FrontDeskTest, EveryCommandChecksItsRightThenOpensItsWindow)
{
    const auto all = allCommands();
    // Several commands share a window, so the same opener is set more than once; the last one
    // replaces the others and a press still records one entry.
    for (const Expected& e : all) fakeOpener(e.target);
    addTester();
    signIn(Tester, "pw");

    for (const Expected& e : all) {
        SCOPED_TRACE(e.control);
        ASSERT_TRUE(enabled(e.control));
        opened.clear();
        messages.clear();
        press(e.control);
        // An empty right means no check, so the window must open even for this operator.
        if (*e.right) {
            ASSERT_EQ(messages.all().size(), 1u);
            // The table's text is UTF-8, so it is converted explicitly before the message is
            // built.
            EXPECT_EQ(messages.last().text, refusal(QString::fromUtf8(e.right)));
            EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
            EXPECT_TRUE(opened.isEmpty());
        } else {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(opened, QStringList{e.target});
        }
    }

    // The super user passes every check without a single rights row.
    session::CurrentOperator() = session::SuperUser;
    // The last command of the first pass, a picture button, left its refusal behind; clearing it
    // lets the final check speak for the second pass alone.
    messages.clear();
    for (const Expected& e : all) {
        SCOPED_TRACE(e.control);
        opened.clear();
        press(e.control);
        EXPECT_EQ(opened, QStringList{e.target});
    }
    EXPECT_TRUE(messages.empty()) << messages.texts().join("|").toStdString();
}

// The same window is reached from three places, and each must apply the same right: refused with
// an identical message first, open after the grant.
TEST_F(FrontDeskTest, ComprehensiveStatisticsRefusedAlikeFromMenuToolbarAndPicture)
{
    fakeOpener("TzhtjForm");
    addTester();
    signIn(Tester, "pw");
    for (const char* control : {"N26", "SpeedButton26", "SpeedButton50"}) {
        SCOPED_TRACE(control);
        messages.clear();
        press(control);
        ASSERT_EQ(messages.all().size(), 1u);
        EXPECT_EQ(messages.last().text, QStringLiteral("对不起，您无权进行综合统计操作！"));
        EXPECT_EQ(messages.last().caption, ui::MessageCaption);
        EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
    }
    EXPECT_TRUE(opened.isEmpty());

    // Rights take effect at the next check.
    grant(QStringLiteral("综合统计"));
    // Removes the last refusal. There is no new sign-in after the grant, so the presses below show
    // that the right is read at each check.
    messages.clear();
    for (const char* control : {"N26", "SpeedButton26", "SpeedButton50"}) press(control);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(opened, QStringList({"TzhtjForm", "TzhtjForm", "TzhtjForm"}));
}

// Registers a single opener and checks both sides: commands whose window has none are disabled,
// while those that need none from outside stay enabled.
TEST_F(FrontDeskTest, CommandsWithoutAnOpenerAreDisabled)
{
    // Serves both N8 and its picture button SpeedButton32, which is why those two are expected to
    // be enabled below.
    fakeOpener("ThyxxForm");
    signIn(session::SuperUser, testenv::SuperPassword);

    // Windows of later work have no opener yet.
    for (const char* control : {"N9", "N26", "N36", "N40", "SpeedButton23", "SpeedButton26", "SpeedButton30",
                                "SpeedButton33", "SpeedButton50", "SpeedButton59"})
        EXPECT_FALSE(enabled(control)) << control;
    // The front desk's own windows, the exit and the help always work.
    for (const char* control : {"N8", "SpeedButton32", "N42", "N44", "N6", "N41", "SpeedButton27",
                                "SpeedButton29", "SpeedButton31"})
        EXPECT_TRUE(enabled(control)) << control;

    // Pressing a disabled command must have no effect at all, so not even a refusal appears.
    press("SpeedButton50");
    press("N26");
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(FrontDeskTest, MenusAndToolbarAsDesigned)
{
    QStringList top;
    for (QAction* a : desk->menuBar()->actions()) top << a->text();
    EXPECT_EQ(top, QStringList({"会员管理", "库存管理", "统计报表", "系统设置", "系统维护", "关于", "设置输入法", "退出系统"}));
    // The trailing space belongs to the designed caption and is checked as it stands.
    EXPECT_EQ(desk->findChild<QAction*>("N13")->text(), QStringLiteral("意向会员 "));

    const char* captions[] = {"每日提醒", "群发短信", "商品寄存", "综合统计", "软件帮助",
                              "更改密码", "用户信息", "换班登录", "退出系统"};
    // Buttons are 70 wide with a gap of 16, so each starts 86 after the one before: 16, 102, up to
    // 16 + 8 * 86 = 704.
    const int xs[] = {16, 102, 188, 274, 360, 446, 532, 618, 704};
    for (int i = 0; i < 9; ++i) {
        auto* b = testenv::find<QToolButton>(desk, QStringLiteral("SpeedButton%1").arg(23 + i));
        EXPECT_EQ(b->text(), QString::fromUtf8(captions[i]));
        EXPECT_EQ(b->geometry(), QRect(xs[i], 9, 70, 62));
        EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    }
}

// Presses points on and just beyond the band edges and checks after each that page, tab sheet and
// highlighted picture still agree.
TEST_F(FrontDeskTest, StripBandsSelectPages)
{
    ASSERT_EQ(testenv::find<QStackedWidget>(desk, "PageControl2")->currentIndex(), 0);
    // QPixmap has no comparison of its own, so the pictures are compared as images.
    EXPECT_EQ(testenv::find<QLabel>(desk, "Image5")->pixmap().toImage(), desk->stripPicture(0).toImage());

    struct Press {
        int x, y;
        int page;   // -1: nothing changes
    };
    // The hits show bands from x 10 to 176 and, for page p, from y 51 + 80p to 94 + 80p, edges
    // included: page 3 is 291 to 334. The first press goes to page 2, so a miss that wrongly fell
    // back to page 0 would show.
    const Press presses[] = {
        {100, 212, 2}, {9, 70, -1}, {177, 70, -1}, {100, 50, -1}, {100, 95, -1}, {100, 130, -1},
        {10, 51, 0},   {176, 94, 0}, {100, 131, 1}, {100, 174, 1}, {100, 211, 2}, {100, 254, 2},
        {100, 255, -1}, {100, 291, 3}, {100, 334, 3}, {100, 371, 4}, {100, 414, 4}, {100, 415, -1},
        {100, 440, -1},
    };
    const QPixmap* strips[5] = {&desk->stripPicture(0), &desk->stripPicture(1), &desk->stripPicture(2), &desk->stripPicture(3), &desk->stripPicture(4)};
    int page = 0;
    for (const Press& p : presses) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        pressStrip(p.x, p.y);
        // A miss keeps the expected page from the press before, so the checks below also prove
        // that nothing moved.
        if (p.page >= 0) page = p.page;
        EXPECT_EQ(testenv::find<QStackedWidget>(desk, "PageControl2")->currentIndex(), page);
        // Pages count from 0 but the tab sheets from 1: page 2 is TabSheet3.
        EXPECT_EQ(testenv::find<QStackedWidget>(desk, "PageControl2")->currentWidget()->objectName(), QStringLiteral("TabSheet%1").arg(page + 1));
        EXPECT_EQ(testenv::find<QLabel>(desk, "Image5")->pixmap().toImage(), strips[page]->toImage());
    }
    // Each highlighted copy differs from the others.
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b) EXPECT_NE(strips[a]->toImage(), strips[b]->toImage());
}

// Counts the close events a window receives.
class CloseCounter : public QObject {
public:
    int closes = 0;
protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Close) ++closes;
        // False passes the event on, so the watched window still handles its close as usual.
        return false;
    }
};

// Starts each exit test signed in as the super user, with the backup going to a temporary folder
// and the date held, so the backup's file name is known.
class ExitTest : public FrontDeskTest {
protected:
    void SetUp() override
    {
        FrontDeskTest::SetUp();
        // Watched from before the sign-in, so the zero expected after a cancel also shows that
        // signing in does not close this window.
        login->installEventFilter(&loginCloses);
        // Without this setting the backup root is the user's home folder, and the tests would
        // write there.
        ini::IniFile(paths::iniFile()).writeString("install", "ExitBackupRoot", root.path());
        text::setFixedNow(QDateTime(QDate(2024, 3, 15), QTime(18, 0)));
        signIn(session::SuperUser, testenv::SuperPassword);
    }
    // The name follows from the date held in SetUp: 2024-03-15 gives 240315.
    QString backup() const { return root.filePath("qzbak/dorv240315.vqb"); }
    void expectLeftWithBackup();
    QTemporaryDir root;
    CloseCounter loginCloses;
};

// Cancels each of the three ways out in turn; the window, the open database and the missing backup
// together show that no part of leaving has begun.
TEST_F(ExitTest, CancelKeepsEverything)
{
    for (const char* control : {"N41", "SpeedButton31"}) {
        // The answer is set first because the question is asked and answered while the press is
        // still running.
        messages.answerNext(ui::ID_CANCEL);
        press(control);
    }
    messages.answerNext(ui::ID_CANCEL);
    // close returns false when the window refuses its close event, which is how a cancel shows
    // here.
    EXPECT_FALSE(desk->close());

    ASSERT_EQ(messages.all().size(), 3u);
    for (const auto& m : messages.all()) {
        EXPECT_EQ(m.text, QStringLiteral("确定退出本系统吗？"));
        EXPECT_EQ(m.flags, ui::MB_QUESTION);
    }
    EXPECT_TRUE(desk->isVisible());
    EXPECT_TRUE(dm_->mainADOC.isOpen());
    // A real query shows that the connection still works, beyond merely being marked open.
    EXPECT_EQ(scalar("select count(*) from [操作人员]").toInt(), 1);
    EXPECT_FALSE(QFile::exists(backup()));
    EXPECT_EQ(loginCloses.closes, 0);
}

// OK on the question: the copy is made of the closed database and the
// sign-in window (the main window) closes; leaving asks only once.
void ExitTest::expectLeftWithBackup()
{
    // The callers set no answer, so they rely on the message helper answering OK by itself.
    ASSERT_EQ(messages.all().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("确定退出本系统吗？"));
    EXPECT_TRUE(QFile::exists(backup()));
    EXPECT_FALSE(dm_->mainADOC.isOpen());
    EXPECT_FALSE(desk->isVisible());
    // Exactly one: zero would leave the program running, and two would mean that the desk and the
    // sign-in window close each other again.
    EXPECT_EQ(loginCloses.closes, 1);
    // A further close of the desk, after leaving is done, must not bring the question back; the
    // count stays at 1.
    desk->close();
    EXPECT_EQ(messages.all().size(), 1u);
}

TEST_F(ExitTest, OkFromTheMenu)
{
    press("N41");
    expectLeftWithBackup();
}

TEST_F(ExitTest, OkFromTheToolbar)
{
    press("SpeedButton31");
    expectLeftWithBackup();
}

TEST_F(ExitTest, OkFromTheCloseBox)
{
    // Here the close event itself must be accepted once the question is answered, unlike the
    // cancelled close, which returns false.
    EXPECT_TRUE(desk->close());
    expectLeftWithBackup();
}

// A missing backup root must not hold up the exit: the database is closed and the desk goes away
// all the same.
TEST_F(ExitTest, NoRootNoBackupButTheProgramEnds)
{
    // Replaces the root from SetUp after the sign-in, so the exit has to read the setting when it
    // runs.
    ini::IniFile(paths::iniFile()).writeString("install", "ExitBackupRoot", root.filePath("no-such-drive"));
    press("N41");
    EXPECT_FALSE(dm_->mainADOC.isOpen());
    EXPECT_FALSE(desk->isVisible());
    // The missing root is not created, and the line below shows that the earlier root is not used
    // in its place.
    EXPECT_FALSE(QDir(root.filePath("no-such-drive")).exists());
    EXPECT_FALSE(QDir(root.filePath("qzbak")).exists());
}

TEST_F(FrontDeskTest, HelpOpensTheManualOrSaysItIsMissing)
{
    QList<QUrl> urls;
    // Records the address instead of starting a browser; true reports it as opened.
    frontdesk::setUrlOpener([&](const QUrl& u) { urls << u; return true; });
    // The delivered folder holds the manual; without it, the message.
    ASSERT_TRUE(QFile::remove(programDir() + "readme.htm"));
    press("SpeedButton27");
    EXPECT_TRUE(urls.isEmpty());
    ASSERT_EQ(messages.all().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("操作手册不存在！"));
    EXPECT_EQ(messages.last().flags, ui::MB_ERROR);

    QFile manual(programDir() + "readme.htm");
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.write("<html></html>");
    manual.close();
    press("SpeedButton27");
    // Still the one message from the first press; the second press must add none.
    EXPECT_EQ(messages.all().size(), 1u);
    ASSERT_EQ(urls.size(), 1);
    EXPECT_EQ(urls[0], QUrl::fromLocalFile(programDir() + "readme.htm"));
}

// Follows one edit from the stored row into the window, back to the table, and on to the desk's
// title and status panel, which must change without a new sign-in.
TEST_F(FrontDeskTest, CompanyInformationSavesTrimmedAndUpdatesTheFrontDesk)
{
    exec("update [用户信息] set [联系电话]='010-1234',[电子邮箱]='a@b.c'");
    signIn(session::SuperUser, testenv::SuperPassword);
    QStringList shownValues;
    modals.next([&](QWidget* w) {
        // The shown values are read before the fields are overwritten, so they are what the window
        // loaded from the table.
        for (int i = 1; i <= 5; ++i) shownValues << testenv::find<QLineEdit>(w, QStringLiteral("Edit%1").arg(i))->text();
        testenv::find<QLineEdit>(w, "Edit1")->setText(QStringLiteral("  康乐养生馆 "));
        testenv::find<QLineEdit>(w, "Edit2")->setText(QStringLiteral(" 020-8888 "));
        // This is expected back unchanged: the mail field is saved without a check of its form.
        testenv::find<QLineEdit>(w, "Edit3")->setText(QStringLiteral("not an address"));
        testenv::find<QLineEdit>(w, "Edit4")->setText(QStringLiteral("www.kl.example"));
        // The quotes must survive the save, while the blank at the end is trimmed.
        testenv::find<QLineEdit>(w, "Edit5")->setText(QStringLiteral("广州市 '一号' "));
        testenv::find<QPushButton>(w, "BitBtn1")->click();
        return 0;
    });
    press("SpeedButton29");

    EXPECT_EQ(modals.shown(), QStringList{"userinfoForm"});
    EXPECT_EQ(shownValues, QStringList({QStringLiteral("Sorvik保健养生馆"), "010-1234", "a@b.c", "", ""}));
    EXPECT_TRUE(messages.empty());
    // Saving changes the existing row; a second row would make the single-row reads below
    // ambiguous.
    EXPECT_EQ(scalar("select count(*) from [用户信息]").toInt(), 1);
    // Joining with NULL gives NULL in SQL, so the full text also proves that none of the five
    // columns is NULL.
    EXPECT_EQ(scalar("select [用户名称]||'|'||[联系电话]||'|'||[电子邮箱]||'|'||[公司网址]||'|'||[联系地址] from [用户信息]")
                  .toString(),
              QStringLiteral("康乐养生馆|020-8888|not an address|www.kl.example|广州市 '一号'"));
    EXPECT_EQ(desk->windowTitle(), QStringLiteral("Sorvik保健养生馆管理系统5.8版     用户名称：康乐养生馆"));
    EXPECT_EQ(desk->panelText(2), QStringLiteral(" 本软件使用单位：康乐养生馆"));
    EXPECT_EQ(forms().userinfoForm->CompanyName, QStringLiteral("康乐养生馆"));
}

// A name of blanks counts as empty, since the check works on the trimmed text. The window stays
// open and neither field is saved.
TEST_F(FrontDeskTest, CompanyNameOfBlanksIsRefused)
{
    signIn(session::SuperUser, testenv::SuperPassword);
    bool stillOpen = false;
    modals.next([&](QWidget* w) {
        testenv::find<QLineEdit>(w, "Edit1")->setText(QStringLiteral("   "));
        testenv::find<QLineEdit>(w, "Edit2")->setText(QStringLiteral("123"));
        testenv::find<QPushButton>(w, "BitBtn1")->click();
        // Noted inside the handler, right after the click; once the handler returns, the window
        // may be gone for other reasons.
        stillOpen = w->isVisible();
        return 0;
    });
    press("SpeedButton29");
    ASSERT_EQ(messages.all().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("公司名称不能为空！"));
    EXPECT_EQ(messages.last().flags, ui::MB_EXCLAMATION);
    EXPECT_TRUE(stillOpen);
    // The phone number typed alongside is not stored either: the refusal comes before anything is
    // written.
    EXPECT_EQ(scalar("select [用户名称]||'|'||[联系电话] from [用户信息]").toString(), QStringLiteral("Sorvik保健养生馆|"));
    EXPECT_EQ(desk->panelText(2), QStringLiteral(" 本软件使用单位：Sorvik保健养生馆"));
}

TEST_F(FrontDeskTest, AboutWindowsShowAndOpenTheirAddresses)
{
    QList<QUrl> urls;
    frontdesk::setUrlOpener([&](const QUrl& u) { urls << u; return true; });
    // Serves the first window only, opened by N42. The second, from N44, just has to appear, so
    // both addresses come from this one handler.
    modals.next([&](QWidget* w) {
        for (const char* name : {"Label5", "Label6"}) {
            auto* l = testenv::find<QLabel>(w, name);
            const QPointF at(5, 5);
            QMouseEvent down(QEvent::MouseButtonPress, at, l->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            // On a release no button is held any more, hence NoButton as the state, while
            // LeftButton still names the one let go.
            QMouseEvent up(QEvent::MouseButtonRelease, at, l->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(l, &down);
            QApplication::sendEvent(l, &up);
        }
        return 0;
    });
    press("N42");
    press("N44");
    EXPECT_EQ(modals.shown(), QStringList({"bqxxForm", "xtjsForm"}));
    EXPECT_EQ(forms().bqxxForm->windowTitle(), QStringLiteral("版权信息"));
    EXPECT_EQ(forms().bqxxForm->size(), QSize(600, 500));
    EXPECT_EQ(forms().xtjsForm->windowTitle(), QStringLiteral("软件简介"));
    ASSERT_EQ(urls.size(), 2);
    // The addresses arrive in the order of the loop: Label5 gives the web page, Label6 the mail
    // address.
    EXPECT_EQ(urls[0].scheme(), "http");
    EXPECT_EQ(urls[1].scheme(), "mailto");
}

// Prepares the ini file, the table and the shared state first, then builds a second main form and
// checks what its creation alone put into that state.
TEST_F(FrontDeskTest, CreationFillsTheSmsState)
{
    ini::IniFile ini(paths::iniFile());
    ini.writeString("dorvex", "sign", QStringLiteral("康乐"));
    ini.writeString("dorvex", "url", "http://sms.example/api");
    exec("update [短信设置] set [消费短信]=1,[充值短信]=0,[预约短信]=1");
    // Deliberately set to other values than a fresh start has, so the reset to 未登录 and 0 below can
    // only come from the new form.
    smsState().SmsStatus = QStringLiteral("已登录");
    smsState().SmsBalance = "12";
    // A separate form beside the fixture's desk, destroyed at the end of the test; the state it
    // fills is shared and is read through smsState.
    TmainForm fresh;
    const SmsState& s = smsState();
    EXPECT_EQ(s.SmsSignature, QStringLiteral("康乐"));
    EXPECT_EQ(s.SmsGatewayUrl, "http://sms.example/api");
    EXPECT_EQ(s.SmsStatus, QStringLiteral("未登录"));
    EXPECT_EQ(s.SmsBalance, "0");
    // No account was written to the ini file, so the field must come out empty.
    EXPECT_TRUE(s.SmsAccount.isEmpty());
    EXPECT_TRUE(s.SmsOnConsumption);
    // The one switch stored as 0 between two stored as 1, so a column read into the wrong field
    // would be noticed.
    EXPECT_FALSE(s.SmsOnTopUp);
    EXPECT_TRUE(s.SmsOnAppointment);
    EXPECT_FALSE(fresh.isVisible());
    EXPECT_EQ(testenv::find<QStackedWidget>(&fresh, "PageControl2")->currentIndex(), 0);
}

}
