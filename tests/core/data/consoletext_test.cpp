// The text forms of the console's summary labels and their readers,
// which cut by GBK bytes (a Chinese character is two bytes).
#include "core/data/consoletext.h"
#include "platform/text/gbk.h"

#include <gtest/gtest.h>

using namespace console;

TEST(ConsoleText, WritersCompose)
{
    struct { double amount; const char* balance; const char* total; const char* debt; } cases[] = {
        {12.5, "12.50元", "消费总额：12.50元", "该会员有欠款：12.50元"},
        {0, "0.00元", "消费总额：0.00元", ""},
        {1234567.005, "1234567.01元", "消费总额：1234567.01元", "该会员有欠款：1234567.01元"},
        {-3, "-3.00元", "消费总额：-3.00元", "该会员有欠款：-3.00元"},
        // Debts that show as 0.00 are no debt, whichever their sign.
        {0.004, "0.00元", "消费总额：0.00元", ""},
        {-0.004, "0.00元", "消费总额：0.00元", ""},
        // The notice rounds as the amount is shown: half a cent shows 0.01.
        {0.005, "0.01元", "消费总额：0.01元", "该会员有欠款：0.01元"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(balanceText(c.amount), QString::fromUtf8(c.balance));
        EXPECT_EQ(consumptionTotalText(c.amount), QString::fromUtf8(c.total));
        EXPECT_EQ(debtNoticeText(c.amount), QString::fromUtf8(c.debt));
    }
    EXPECT_EQ(pointsLabelText(0), QStringLiteral("0分"));
    EXPECT_EQ(pointsLabelText(120), QStringLiteral("120分"));
    EXPECT_EQ(pointsLabelText(-7), QStringLiteral("-7分"));
    EXPECT_EQ(emptyConsumptionTotalText(), QStringLiteral("消费总额：0元"));
    EXPECT_EQ(adviserText(QString()), QStringLiteral("未指定"));
    EXPECT_EQ(adviserText(QStringLiteral("李顾问")), QStringLiteral("李顾问"));
}

// Each reader undoes its writer; the byte counts are those of code page
// 936, so the prefix "消费总额：" is 10 bytes and "元"/"分" 2.
TEST(ConsoleText, ReadersCutByGbkBytes)
{
    EXPECT_EQ(text::gbkLength(QStringLiteral("消费总额：")), 10);
    for (double x : {0.0, 12.5, 99999.99, -3.0}) {
        SCOPED_TRACE(x);
        bool ok = false;
        EXPECT_DOUBLE_EQ(readBalance(balanceText(x), &ok), x);
        EXPECT_TRUE(ok);
        EXPECT_DOUBLE_EQ(readConsumptionTotal(consumptionTotalText(x), &ok), x);
        EXPECT_TRUE(ok);
    }
    EXPECT_EQ(consumptionTotalAmount(consumptionTotalText(12.5)), QStringLiteral("12.50元"));
    EXPECT_EQ(consumptionTotalAmount(emptyConsumptionTotalText()), QStringLiteral("0元"));
    EXPECT_DOUBLE_EQ(readConsumptionTotal(emptyConsumptionTotalText()), 0);
    for (qint64 n : {0LL, 120LL, 2147483648LL}) {
        bool ok = false;
        EXPECT_EQ(readPoints(pointsLabelText(n), &ok), n);
        EXPECT_TRUE(ok);
    }
    bool ok = false;
    EXPECT_DOUBLE_EQ(readDebtNotice(debtNoticeText(45.6), &ok), 45.6);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(readDebtNotice(debtNoticeText(-5), &ok), -5);
    EXPECT_DOUBLE_EQ(readDebtNotice(QString(), &ok), 0);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(isZeroBalance(balanceText(0)));
    EXPECT_TRUE(isZeroBalance(balanceText(0.001)));
    EXPECT_FALSE(isZeroBalance(balanceText(0.01)));
}

// The readers cut by position only, as the windows that copy the labels
// do: what is left must be a number, else 0 and not ok. Nothing throws.
TEST(ConsoleText, MalformedLabelsReadZero)
{
    bool ok = true;
    EXPECT_DOUBLE_EQ(readBalance(QString(), &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(readPoints(QStringLiteral("分"), &ok), 0);
    EXPECT_FALSE(ok);
    // A points text without its unit loses its last digit to the cut.
    EXPECT_EQ(readPoints(QStringLiteral("120"), &ok), 1);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(readConsumptionTotal(QStringLiteral("总额：5元"), &ok), 0);
    EXPECT_FALSE(ok);
}
