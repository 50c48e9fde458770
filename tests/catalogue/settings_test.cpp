// The other-settings window: the three settings rows as delivered, and
// the window driven through its opener the way the front desk opens it.
#include "catalogue/qtsz.h"
#include "catalogue/settingswindows.h"
#include "core/data/datamodule.h"
#include "core/registry.h"
#include "platform/text/text.h"
#include "platform/ui/msgbox.h"
#include "support/testenv.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <functional>

using testenv::find;

namespace {

const QString Saved = QStringLiteral("设置保存成功！");

class SettingsTest : public testenv::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        registry::clear();
        createSettingsForms();
        w = registry::form<TqtszForm>("TqtszForm");
        ASSERT_NE(w, nullptr);
        text::setFixedNow(QDateTime(QDate(2024, 5, 20), QTime(10, 0)));
    }
    void TearDown() override
    {
        registry::destroyForms();
        registry::clear();
        ProgramTest::TearDown();
    }

    // Opens the window as the front desk does; the script plays the user.
    void open(std::function<void()> script)
    {
        modals.next([script](QWidget*) { script(); return int(QDialog::Rejected); });
        ASSERT_TRUE(registry::open("TqtszForm"));
    }

    QLineEdit* edit(const char* name) { return testenv::find<QLineEdit>(w, name); }
    QCheckBox* box(const char* name) { return testenv::find<QCheckBox>(w, name); }
    QPushButton* button(const char* name) { return testenv::find<QPushButton>(w, name); }
    QLabel* label(const char* name) { return testenv::find<QLabel>(w, name); }
    QDateEdit* date(const char* name) { return testenv::find<QDateEdit>(w, name); }

    // Typing into a box and leaving it, as a user does with Tab.
    void typeAndLeave(QLineEdit* e, const QString& typed)
    {
        find<QTabWidget>(w, "PageControl1")->setCurrentWidget(e->parentWidget());
        w->activateWindow();
        QApplication::processEvents();
        e->setFocus();
        ASSERT_TRUE(e->hasFocus());
        e->selectAll();
        e->del();
        for (QChar c : typed) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(e, &press);
        }
        e->clearFocus();
    }

    bool grey(QLabel* l) { return l->palette().color(QPalette::WindowText) == QColor(128, 128, 128); }
    bool black(QLabel* l) { return l->palette().color(QPalette::WindowText) == QColor(Qt::black); }

    QVariant row(const QString& table, const QString& column)
    {
        return scalar("select [" + column + "] from [" + table + "]");
    }

    TqtszForm* w = nullptr;
};

// What a new parlour starts with, and how the window shows it.
TEST_F(SettingsTest, DeliveredRowsOpenAsSeeded)
{
    for (const char* t : {"系统参数", "积分设置", "提醒设置", "短信设置"})
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from [%1]").arg(QString::fromUtf8(t))).toInt(), 1) << t;
    EXPECT_EQ(scalar("select [消费短信]+[充值短信]+[预约短信] from [短信设置]").toInt(), 0);

    open([&] {
        EXPECT_EQ(find<QTabWidget>(w, "PageControl1")->currentIndex(), 0);
        for (const char* n : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6",
                              "CheckBox8", "CheckBox9", "CheckBox10", "CheckBox11", "CheckBox12"})
            EXPECT_FALSE(box(n)->isChecked()) << n;
        EXPECT_TRUE(box("CheckBox7")->isChecked());
        for (const char* n : {"Edit1", "Edit2", "Edit3", "Edit4"}) {
            EXPECT_EQ(edit(n)->text(), "3");
            EXPECT_FALSE(edit(n)->isEnabled()) << n;
        }
        for (const char* n : {"Label1", "Label2", "Label7", "Label8"}) EXPECT_TRUE(grey(label(n))) << n;
        for (const char* n : {"Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10"}) {
            EXPECT_EQ(edit(n)->text(), "1") << n;
            EXPECT_FALSE(edit(n)->isEnabled()) << n;
        }
        EXPECT_FALSE(box("CheckBox10")->isEnabled());
        EXPECT_FALSE(date("DateTimePicker1")->isEnabled());
        EXPECT_EQ(date("DateTimePicker1")->text(), "2024-05-20");
        EXPECT_EQ(date("DateTimePicker2")->text(), "2024-05-20");
        for (const char* n : {"Label9", "Label14", "Label17", "Label18", "Label19"}) EXPECT_TRUE(grey(label(n))) << n;
        for (const char* n : {"Edit11", "Edit12", "Edit13", "Edit14"}) EXPECT_EQ(edit(n)->text(), "3") << n;
        EXPECT_EQ(edit("Edit15")->text(), "30");
        EXPECT_TRUE(box("CheckBox13")->isChecked());
    });
    EXPECT_EQ(modals.shown(), QStringList{"qtszForm"});
}

TEST_F(SettingsTest, WidthBelowThreeBecomesThreeOnLeaving)
{
    const std::pair<QString, QString> cases[] = {
        {"", "3"}, {"0", "3"}, {"1", "3"}, {"2", "3"}, {"3", "3"}, {"12", "12"}, {"a1", "3"}};
    open([&] {
        box("CheckBox1")->click();
        for (const auto& [typed, shown] : cases) {
            typeAndLeave(edit("Edit1"), typed);
            EXPECT_EQ(edit("Edit1")->text(), shown) << typed.toStdString();
        }
    });
}

TEST_F(SettingsTest, SystemTabSavesWidthsOfDisabledBoxesAndEmptyAsThree)
{
    open([&] {
        box("CheckBox1")->click();
        EXPECT_TRUE(edit("Edit1")->isEnabled());
        EXPECT_TRUE(black(label("Label1")) && black(label("Label2")));
        edit("Edit1")->setText("5");
        edit("Edit2")->setText("7");   // its switch stays off
        edit("Edit3")->clear();        // never left: the save fills it
        edit("Edit4")->setText("1");
        box("CheckBox8")->click();
        button("BitBtn1")->click();
        EXPECT_EQ(messages.last().text, Saved);
        EXPECT_EQ(messages.last().flags, ui::MB_EXCLAMATION);
        EXPECT_TRUE(w->isVisible()) << "the window stays open after saving";
        EXPECT_EQ(edit("Edit3")->text(), "3");
    });
    EXPECT_EQ(scalar("select [服务编号]||[服务长度]||[产品编号]||[产品长度]||[套餐编号]||[套餐长度]||[会员编号]||[会员长度]"
                     " from [系统参数]").toString(), "15070303");
    EXPECT_EQ(row("系统参数", "允许负库存").toInt(), 1);
    EXPECT_EQ(row("系统参数", "套装计算库存").toInt(), 1);
}

TEST_F(SettingsTest, RoundingBoxesExcludeEachOther)
{
    open([&] {
        box("CheckBox5")->click();
        box("CheckBox6")->click();
        EXPECT_FALSE(box("CheckBox5")->isChecked());
        EXPECT_TRUE(box("CheckBox6")->isChecked());
        box("CheckBox5")->click();
        EXPECT_TRUE(box("CheckBox5")->isChecked());
        EXPECT_FALSE(box("CheckBox6")->isChecked());
        box("CheckBox5")->click();   // unticking leaves none
        EXPECT_FALSE(box("CheckBox5")->isChecked() || box("CheckBox6")->isChecked());
        box("CheckBox5")->click();
        button("BitBtn1")->click();
    });
    EXPECT_EQ(row("系统参数", "应收取整").toInt(), 1);
    EXPECT_EQ(row("系统参数", "应收四舍五入").toInt(), 0);
}

TEST_F(SettingsTest, StoredBothRoundingSwitchesOpenAsRoundingOnly)
{
    exec("update [系统参数] set [应收取整]=1,[应收四舍五入]=1");
    open([&] {
        EXPECT_FALSE(box("CheckBox5")->isChecked());
        EXPECT_TRUE(box("CheckBox6")->isChecked());
        button("BitBtn1")->click();
    });
    EXPECT_EQ(row("系统参数", "应收取整").toInt(), 0);
    EXPECT_EQ(row("系统参数", "应收四舍五入").toInt(), 1);
}

TEST_F(SettingsTest, PointsSwitchGreysItsFieldsAndKeepsTheirValues)
{
    exec("update [积分设置] set [启用积分]=1,[服务满元]=10,[服务积分]=2,[产品满元]=0.5,[产品积分]=1,"
         "[充值满元]=100,[充值积分]=5,[日期双倍积分]=0,[双倍日期1]='2024-01-01 00:00:00',[双倍日期2]='2024-01-31 00:00:00'");
    open([&] {
        EXPECT_EQ(edit("Edit5")->text(), "10");
        EXPECT_EQ(edit("Edit7")->text(), "0.5");
        EXPECT_EQ(edit("Edit10")->text(), "5");
        EXPECT_TRUE(edit("Edit5")->isEnabled());
        EXPECT_TRUE(box("CheckBox12")->isEnabled());
        EXPECT_TRUE(black(label("Label9")) && black(label("Label19")));
        // Doubling off: the stored period is not shown, today is.
        EXPECT_EQ(date("DateTimePicker1")->text(), "2024-05-20");
        EXPECT_FALSE(date("DateTimePicker1")->isEnabled());
        EXPECT_TRUE(grey(label("Label18")));

        box("CheckBox12")->click();
        EXPECT_TRUE(date("DateTimePicker1")->isEnabled() && date("DateTimePicker2")->isEnabled());
        EXPECT_TRUE(black(label("Label18")));
        date("DateTimePicker2")->setDate(QDate(2024, 6, 1));

        box("CheckBox9")->click();   // points off
        for (const char* n : {"Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10"})
            EXPECT_FALSE(edit(n)->isEnabled()) << n;
        for (const char* n : {"CheckBox10", "CheckBox11", "CheckBox12"}) EXPECT_FALSE(box(n)->isEnabled()) << n;
        EXPECT_FALSE(date("DateTimePicker1")->isEnabled());
        EXPECT_FALSE(button("BitBtn3")->isEnabled());
        for (const char* n : {"Label9", "Label10", "Label11", "Label15", "Label17", "Label18", "Label19"})
            EXPECT_TRUE(grey(label(n))) << n;
        EXPECT_TRUE(box("CheckBox12")->isChecked());
        EXPECT_EQ(edit("Edit5")->text(), "10");
        button("BitBtn4")->click();
        EXPECT_EQ(messages.last().text, Saved);
    });
    EXPECT_EQ(row("积分设置", "启用积分").toInt(), 0);
    EXPECT_DOUBLE_EQ(row("积分设置", "产品满元").toDouble(), 0.5);
    EXPECT_EQ(row("积分设置", "充值积分").toInt(), 5);
    EXPECT_EQ(row("积分设置", "日期双倍积分").toInt(), 1);
    EXPECT_EQ(row("积分设置", "双倍日期1").toString(), "2024-05-20 00:00:00");
    EXPECT_EQ(row("积分设置", "双倍日期2").toString(), "2024-06-01 00:00:00");

    // Stored period shown as stored when doubling is on.
    exec("update [积分设置] set [启用积分]=1");
    open([&] {
        EXPECT_EQ(date("DateTimePicker2")->text(), "2024-06-01");
        EXPECT_TRUE(date("DateTimePicker2")->isEnabled());
    });
}

TEST_F(SettingsTest, DoublingOffSavesTodayAsThePeriod)
{
    exec("update [积分设置] set [双倍日期1]='2023-02-01 00:00:00',[双倍日期2]='2023-02-02 00:00:00'");
    open([&] { button("BitBtn4")->click(); });
    EXPECT_EQ(row("积分设置", "双倍日期1").toString(), "2024-05-20 00:00:00");
    EXPECT_EQ(row("积分设置", "双倍日期2").toString(), "2024-05-20 00:00:00");
}

TEST_F(SettingsTest, EmptyNumbersBecomeZero)
{
    open([&] {
        box("CheckBox9")->click();
        typeAndLeave(edit("Edit6"), "");
        EXPECT_EQ(edit("Edit6")->text(), "0");
        typeAndLeave(edit("Edit12"), "");
        EXPECT_EQ(edit("Edit12")->text(), "0");
        edit("Edit5")->clear();   // saved without leaving
        edit("Edit15")->clear();
        button("BitBtn4")->click();
        button("BitBtn6")->click();
        EXPECT_EQ(messages.texts(), QStringList({Saved, Saved}));
    });
    EXPECT_EQ(row("积分设置", "服务满元").toDouble(), 0.0);
    EXPECT_EQ(row("积分设置", "服务积分").toInt(), 0);
    EXPECT_EQ(row("提醒设置", "会员到期提醒").toInt(), 0);
    EXPECT_EQ(row("提醒设置", "会员预约提醒").toInt(), 0);
}

TEST_F(SettingsTest, ReminderTabSavesItsRow)
{
    open([&] {
        typeAndLeave(edit("Edit11"), "7");
        typeAndLeave(edit("Edit15"), "45");
        box("CheckBox13")->click();
        button("BitBtn6")->click();
        EXPECT_EQ(messages.last().text, Saved);
    });
    EXPECT_EQ(scalar("select [会员生日提醒]||','||[会员到期提醒]||','||[会员回访提醒]||','||[会员护理提醒]||','||"
                     "[会员预约提醒]||','||[每日提醒] from [提醒设置]").toString(), "7,3,3,3,45,0");
}

// Stored values longer than what may be typed are shown whole, and a
// save without typing writes them back unchanged.
TEST_F(SettingsTest, LongStoredValuesAreShownWholeAndSavedUnchanged)
{
    exec("update [系统参数] set [服务长度]=100");
    exec("update [积分设置] set [服务满元]=0.001234567890123, [服务积分]=1000000000");
    exec("update [提醒设置] set [会员生日提醒]=1000000000");
    open([&] {
        EXPECT_EQ(edit("Edit1")->text(), "100");
        EXPECT_EQ(edit("Edit6")->text(), "1000000000");
        EXPECT_EQ(edit("Edit11")->text(), "1000000000");
        EXPECT_EQ(text::toDouble(edit("Edit5")->text()), 0.001234567890123) << edit("Edit5")->text().toStdString();
        for (const char* save : {"BitBtn1", "BitBtn4", "BitBtn6"}) button(save)->click();
        EXPECT_EQ(messages.texts(), QStringList({Saved, Saved, Saved}));
    });
    EXPECT_EQ(row("系统参数", "服务长度").toInt(), 100);
    EXPECT_EQ(row("积分设置", "服务积分").toLongLong(), 1000000000);
    EXPECT_DOUBLE_EQ(row("积分设置", "服务满元").toDouble(), 0.001234567890123);
    EXPECT_EQ(row("提醒设置", "会员生日提醒").toLongLong(), 1000000000);
}

TEST_F(SettingsTest, EachTabSavesOnlyItsOwnRowAndReopeningReloads)
{
    open([&] {
        find<QTabWidget>(w, "PageControl1")->setCurrentIndex(2);
        edit("Edit11")->setText("9");
        box("CheckBox1")->click();
        find<QTabWidget>(w, "PageControl1")->setCurrentIndex(1);
        box("CheckBox9")->click();
        button("BitBtn4")->click();
        button("BitBtn5")->click();   // close: the other tabs are lost
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(row("积分设置", "启用积分").toInt(), 1);
    EXPECT_EQ(row("系统参数", "服务编号").toInt(), 0);
    EXPECT_EQ(row("提醒设置", "会员生日提醒").toInt(), 3);
    open([&] {
        EXPECT_EQ(find<QTabWidget>(w, "PageControl1")->currentIndex(), 0);
        EXPECT_FALSE(box("CheckBox1")->isChecked());
        EXPECT_EQ(edit("Edit11")->text(), "3");
        EXPECT_TRUE(box("CheckBox9")->isChecked());
    });
}

// Only digits (and the point of the amounts) get in, typed or pasted; a
// malformed amount stops the save before anything is written.
TEST_F(SettingsTest, NumberBoxesRefuseNonNumbers)
{
    exec("update [积分设置] set [启用积分]=1");
    open([&] {
        typeAndLeave(edit("Edit6"), "4x2");
        EXPECT_EQ(edit("Edit6")->text(), "42");
        QApplication::clipboard()->setText("abc");
        edit("Edit8")->selectAll();
        edit("Edit8")->paste();
        EXPECT_EQ(edit("Edit8")->text(), "1");
        QApplication::clipboard()->setText("2.5");
        edit("Edit7")->selectAll();
        edit("Edit7")->paste();
        EXPECT_EQ(edit("Edit7")->text(), "2.5");

        typeAndLeave(edit("Edit5"), "1.2.3");   // a second point is refused
        EXPECT_EQ(edit("Edit5")->text(), "1.23");
        // A text no key could make is still checked by the save.
        edit("Edit5")->setText("1.2.3");
        button("BitBtn4")->click();
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
        EXPECT_NE(messages.last().text, Saved);
        EXPECT_TRUE(messages.last().text.contains("1.2.3"));
    });
    EXPECT_EQ(row("积分设置", "服务积分").toInt(), 1) << "nothing written";
}

TEST_F(SettingsTest, NoSuccessWhenTheRowIsGone)
{
    exec("delete from [提醒设置]");
    open([&] {
        EXPECT_EQ(edit("Edit11")->text(), "0");
        button("BitBtn6")->click();
        EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
        EXPECT_FALSE(messages.texts().contains(Saved));
    });
    EXPECT_EQ(scalar("select count(*) from [提醒设置]").toInt(), 0) << "the window never inserts";
}

TEST_F(SettingsTest, UnreadableTableKeepsTheWindowClosed)
{
    exec("drop table [积分设置]");
    ASSERT_TRUE(registry::open("TqtszForm"));
    EXPECT_TRUE(modals.shown().isEmpty());
    ASSERT_EQ(messages.all().size(), 1u);
    EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
}

TEST_F(SettingsTest, ItemPointsButtonOpensTheItemWindowWhenItExists)
{
    exec("update [积分设置] set [启用积分]=1");
    open([&] { EXPECT_FALSE(button("BitBtn3")->isEnabled()); });

    int opened = 0;
    registry::setOpener("TjfspszForm", [&] { ++opened; });
    open([&] {
        EXPECT_TRUE(button("BitBtn3")->isEnabled());
        button("BitBtn3")->click();
    });
    EXPECT_EQ(opened, 1);
}

TEST_F(SettingsTest, KitStockHelp)
{
    open([&] {
        EXPECT_EQ(testenv::find<QToolButton>(w, "SpeedButton1")->toolTip(), QStringLiteral("提示"));
        testenv::find<QToolButton>(w, "SpeedButton1")->click();
    });
    ASSERT_EQ(messages.all().size(), 1u);
    EXPECT_EQ(messages.last().flags, ui::MB_EXCLAMATION);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("套装参与计算库存，就表示套装看作一个商品，只扣减套装的库存，不扣减组合产品的库存；\n"
                             "套装不计算库存，表示是临时组合的，将扣减组合产品的库存，不扣减套装的库存。"));
}

} // namespace
