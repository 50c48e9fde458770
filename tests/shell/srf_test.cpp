// The input-method window keeps its choice in the INI file for the next start.
#include "support/testenv.h"
#include "core/data/datamodule.h"
#include "core/data/paths.h"
#include "shell/srf.h"
#include "platform/ini/ini.h"
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>

using testenv::ProgramTest;

namespace {
QString storedInput()
{
    return ini::IniFile(paths::iniFile()).readString("dorvex", "Input", "<none>");
}
}

TEST_F(ProgramTest, InputMethodOkWritesTheChoiceAndCancelWritesNothing)
{
    TsrfForm w;
    auto* list = testenv::find<QComboBox>(&w, "ComboBox1");
    list->addItem(QStringLiteral(" 搜狗拼音 "));
    list->setCurrentIndex(list->count() - 1);

    ini::IniFile(paths::iniFile()).writeString("dorvex", "Input", "before");
    testenv::find<QPushButton>(&w, "BitBtn2")->click();
    EXPECT_EQ(storedInput(), QStringLiteral("before"));

    testenv::find<QPushButton>(&w, "BitBtn1")->click();
    EXPECT_EQ(storedInput(), QStringLiteral("搜狗拼音"));
    // The choice applies at the next start only.
    EXPECT_NE(appliedInputMethod(), QStringLiteral("搜狗拼音"));

    list->setCurrentIndex(-1);
    testenv::find<QPushButton>(&w, "BitBtn1")->click();
    EXPECT_EQ(storedInput(), QString());
}

TEST_F(ProgramTest, InputMethodThatCannotBeSavedSaysSoAndStaysOpen)
{
    // A folder where the INI file should be makes the write fail.
    QFile::remove(paths::iniFile());
    ASSERT_TRUE(QDir().mkpath(paths::iniFile()));
    TsrfForm w;
    w.show();
    testenv::find<QPushButton>(&w, "BitBtn1")->click();
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("无法保存输入法设置：")));
    EXPECT_EQ(messages.last().flags, 16);
    EXPECT_TRUE(w.isVisible());
}
