// The front desk opens the care windows through their own openers: each
// comes up prepared for today, the boards and the birthday list built.
#include "support/testenv.h"
#include "care/hyhf.h"
#include "care/hytx.h"
#include "care/hyyy.h"
#include "shell/windows.h"
#include "shell/login.h"
#include "shell/main.h"
#include "core/registry.h"
#include "core/data/session.h"
#include "platform/text/text.h"
#include "platform/ui/grid.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Signs the super user in through the real sign-in window before each test, with the clock held at
// 2024-05-01 09:00 and one employee, one bed and one member stored, so what the windows count is
// known in advance.
class CareOpenersTest : public testenv::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Held before the forms exist, so what they derive from today is fixed: the member's
        // birthday 05-03 lies two days ahead, inside the three reminder days set below.
        text::setFixedNow(QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
        exec("insert into [员工信息]([员工编号],[员工姓名],[禁用]) values('E1','王师傅',0)");
        exec("insert into [床位信息]([座号]) values('A1')");
        exec("update [提醒设置] set [会员生日提醒]=3");
        exec("insert into [会员信息]([会员卡号],[会员姓名],[会员生日],[禁用]) values('M1','张三','05-03',0)");
        createAllForms();
        TLoginForm* login = forms().LoginForm;
        login->show();
        login->ComboBox1->setCurrentIndex(login->ComboBox1->findText(session::SuperUser));
        // Qt sends activated only for a user's choice, not for setCurrentIndex, so the signal is
        // raised by hand.
        emit login->ComboBox1->activated(login->ComboBox1->currentIndex());
        login->Edit1->setText(testenv::SuperPassword);
        login->BitBtn1->click();
        messages.clear();
    }
    void TearDown() override
    {
        destroyAllForms();
        registry::clear();
        text::clearFixedNow();
        ProgramTest::TearDown();
    }
    void press(const char* action)
    {
        // A failed ASSERT here leaves only this helper; the calling test runs on.
        auto* a = forms().mainForm->findChild<QAction*>(action);
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled()) << action;
        a->trigger();
    }
};

TEST_F(CareOpenersTest, MenuEntriesOpenPreparedWindows)
{
    // Each handler reads its window while it is open, so it is set before the press that opens the
    // window.
    QStringList seen;
    modals.next([&](QWidget* w) {
        auto* f = qobject_cast<ThyyyForm*>(w);
        seen << f->windowTitle() << QString::number(testenv::find<ui::DataGrid>(f, "DBGrid3")->model()->rowCount())
             << QString::number(testenv::find<ui::DataGrid>(f, "DBGrid4")->model()->rowCount()) << testenv::find<QLineEdit>(f, "MaskEdit2")->text();
        return 0;
    });
    press("N10");
    modals.next([&](QWidget* w) {
        auto* f = qobject_cast<ThyhfForm*>(w);
        seen << f->windowTitle() << f->PeriodStart << testenv::find<QComboBox>(f, "ComboBox1")->currentText();
        return 0;
    });
    press("N11");
    modals.next([&](QWidget* w) {
        auto* f = qobject_cast<ThytxForm*>(w);
        seen << f->windowTitle() << testenv::find<QLineEdit>(f, "Edit1")->text() << QString::number(testenv::find<ui::DataGrid>(f, "DBGrid1")->model()->rowCount());
        return 0;
    });
    press("N12");
    // Values stand in opening order: four from N10, three from N11, three from N12. The closing 3
    // and 1 match the stored reminder days and the one birthday within them.
    EXPECT_EQ(seen, QStringList({"会员预约", "1", "1", "23:59:59", "会员回访", "2024-05-01", "全部", "会员提醒", "3", "1"}));
    EXPECT_TRUE(messages.empty()) << messages.texts().join('|').toStdString();
}

} // namespace
