/*
 * Pins down how amounts, numbers, GBK byte positions, blanks and dates turn into text and back,
 * mostly through tables of an input and its expected result. Several functions look alike but
 * treat halves, signs or bad input differently, and the cases are picked where they part. The
 * tests share no data and can run in any order. The exception to plain input and output is the
 * clock, whose fixed time is global and has to be cleared by the test that sets it.
 */
#include "platform/text/text.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace text;

namespace {

// One amount with two expected results, because the stored value and the shown text follow
// different rules for half a cent.
struct MoneyCase {
    const char* what;
    double value;
    double cents;      // roundCents
    const char* shown; // formatMoney
};

} // namespace

TEST(TextMoney, RoundCentsAndFormatTable)
{
    // roundCents() takes a half to the even cent, while formatMoney() takes it away from zero. So
    // 13.125 is stored as 13.12 but shown as 13.13, whereas 8.375 gives 8.38 both ways, 8 being
    // even. The double nearest to 1.005 lies just below it, yet the text goes by the decimal
    // digits and shows 1.01.
    const MoneyCase cases[] = {
        {"125*10.5/100 half to even down", 125 * 10.5 / 100, 13.12, "13.13"},
        {"135*10.5/100 noise below the half", 135 * 10.5 / 100, 14.18, "14.18"},
        {"135*0.105 noise below the half", 135 * 0.105, 14.18, "14.18"},
        {"333.50*3/100 half to even", 333.50 * 3 / 100, 10.00, "10.01"},
        {"0.125", 0.125, 0.12, "0.13"},
        {"0.135", 0.135, 0.14, "0.14"},
        {"-0.125", -0.125, -0.12, "-0.13"},
        {"1000.01*0.08", 1000.01 * 100 * 0.08 / 100, 80.00, "80.00"},
        {"2.5% of 333", 333 * 2.5 / 100, 8.32, "8.33"},
        {"2.5% of 335", 335 * 2.5 / 100, 8.38, "8.38"},
        {"1.005 shown by its decimal digits", 1.005, 1.00, "1.01"},
        {"-0.001 never shows a minus", -0.001, 0.0, "0.00"},
        {"refund below zero", -200.0, -200.0, "-200.00"},
    };
    for (const MoneyCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(roundCents(c.value), c.cents);
        EXPECT_EQ(formatMoney(c.value), QString::fromLatin1(c.shown));
    }
    // Sums come back exactly, not just close.
    EXPECT_EQ(roundCents(10.00 + 10.01 + 0.99), 21.0);
    // Negative zero compares equal to zero, so only the sign bit can show that the minus is gone.
    EXPECT_FALSE(std::signbit(roundCents(-0.001)));
    EXPECT_EQ(moneyYuan(12.5), QStringLiteral("12.50元"));
    EXPECT_EQ(moneyYuan(0), QStringLiteral("0.00元"));
}

TEST(TextMoney, WholeYuanAndHalfUp)
{
    // The amount is brought to cents before the yuan are cut off: 20.999999 becomes 21.00 and
    // stays 21, but 20.99 drops to 20. Below zero the cut goes towards zero.
    EXPECT_EQ(truncYuan(20.999999), 21.0);
    EXPECT_EQ(truncYuan(20.99), 20.0);
    EXPECT_EQ(truncYuan(-3.7), -3.0);
    EXPECT_EQ(roundYuan(12.5), 13.0);
    EXPECT_EQ(roundYuan(12.49), 12.0);
    EXPECT_EQ(roundYuan(12.495), 13.0); // cents first: 12.50
    // Trunc(amount + 0.5) on both sides of zero.
    EXPECT_EQ(roundYuan(-12.7), -12.0);
    // -0.4 + 0.5 is 0.1, which truncates to 0.
    EXPECT_EQ(roundYuan(-0.4), 0.0);
    EXPECT_FALSE(std::signbit(roundYuan(-0.4)));
    // Unlike roundYuan(), this one sends a half away from zero on both sides, so -0.125 becomes
    // -0.13. It rounds to two decimals unless told otherwise.
    EXPECT_DOUBLE_EQ(roundHalfUp(0.125), 0.13);
    EXPECT_DOUBLE_EQ(roundHalfUp(-0.125), -0.13);
    EXPECT_DOUBLE_EQ(roundHalfUp(1.005), 1.01);
    EXPECT_DOUBLE_EQ(roundHalfUp(2.5, 0), 3.0);
    EXPECT_DOUBLE_EQ(roundHalfUp(0.0449, 2), 0.04);
}

// Neither large nor small values may switch to exponent form, binary noise from 0.1 + 0.2 is
// hidden, and negative zero loses its sign.
TEST(TextNumbers, FormatNumberIsPlainAndShort)
{
    const struct { double v; const char* s; } cases[] = {
        {0.1 + 0.2, "0.3"}, {12.0, "12"}, {12.5, "12.5"}, {-3.0, "-3"}, {-0.0, "0"},
        {100000000.0, "100000000"}, {0.00001, "0.00001"}, {-0.25, "-0.25"},
        {1234567.891, "1234567.891"}, {1e15, "1000000000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.v), QString::fromLatin1(c.s)) << c.s;
    EXPECT_EQ(pointsText(120), QStringLiteral("120分"));
    EXPECT_EQ(pointsText(-5), QStringLiteral("-5分"));
}

// Outer blanks are allowed, but exponents, thousands separators, nan and inf are refused even
// though common number parsers accept some of them. A refused text gives 0, so only ok tells it
// from a typed zero.
TEST(TextNumbers, ParsingTypedBoxes)
{
    const struct { const char* in; bool ok; double v; } doubles[] = {
        {"12", true, 12}, {"12.5", true, 12.5}, {".5", true, 0.5}, {"-3", true, -3},
        {" 7.25 ", true, 7.25}, {"12.", true, 12},
        {"", false, 0}, {"   ", false, 0}, {"1..2", false, 0}, {"abc", false, 0},
        {"1e5", false, 0}, {"1e5x", false, 0}, {"1,000", false, 0}, {"-", false, 0},
        {".", false, 0}, {"nan", false, 0}, {"inf", false, 0},
    };
    for (const auto& c : doubles) {
        // Starts as the opposite of the expected flag, so a parser that never writes it fails the
        // check.
        bool ok = !c.ok;
        EXPECT_EQ(toDouble(QString::fromLatin1(c.in), &ok), c.v) << c.in;
        EXPECT_EQ(ok, c.ok) << c.in;
    }
    EXPECT_EQ(toDouble(QStringLiteral("abc")), 0.0); // no ok pointer

    // An integer too large for 64 bits is refused with 0, not cut to the largest value.
    const struct { const char* in; bool ok; qint64 v; } ints[] = {
        {"12", true, 12}, {"-3", true, -3}, {" 0042 ", true, 42},
        {"12.5", false, 0}, {"", false, 0}, {"x1", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const auto& c : ints) {
        bool ok = !c.ok;
        EXPECT_EQ(toInt(QString::fromLatin1(c.in), &ok), c.v) << c.in;
        EXPECT_EQ(ok, c.ok) << c.in;
    }

    EXPECT_TRUE(isAllDigits(QStringLiteral("000123")));
    EXPECT_FALSE(isAllDigits(QString()));
    EXPECT_FALSE(isAllDigits(QStringLiteral("12a")));
    EXPECT_FALSE(isAllDigits(QStringLiteral(" 12")));
    EXPECT_FALSE(isAllDigits(QStringLiteral("１２"))); // full-width digits
}

TEST(TextGbk, EncodingAndBytePositions)
{
    // Five double-byte characters, five ASCII ones and one more double-byte character make 10 + 5
    // + 2 = 17 bytes, so the amount starts at byte 10.
    const QString label = QStringLiteral("卡内余额：12.50元");
    // The literal is split because A is a hex digit and would otherwise be read as part of the
    // \xa8 escape.
    EXPECT_EQ(toGbk(QStringLiteral("卡A")), QByteArray("\xbf\xa8" "A"));
    EXPECT_EQ(fromGbk(toGbk(label)), label);
    EXPECT_EQ(gbkLength(label), 17);
    EXPECT_EQ(gbkDropLeft(label, 10), QStringLiteral("12.50元"));
    EXPECT_EQ(gbkDropRight(QStringLiteral("120分"), 2), QStringLiteral("120"));
    EXPECT_EQ(gbkLeft(label, 4), QStringLiteral("卡内"));
    EXPECT_EQ(gbkMid(label, 10, 5), QStringLiteral("12.50"));
    EXPECT_EQ(gbkMid(label, 10), QStringLiteral("12.50元"));

    // A cut through a double-byte character drops that character.
    EXPECT_EQ(gbkLeft(label, 3), QStringLiteral("卡"));
    EXPECT_EQ(gbkDropLeft(label, 1), QStringLiteral("内余额：12.50元"));
    EXPECT_EQ(gbkDropRight(label, 1), QStringLiteral("卡内余额：12.50"));

    // Out of range never fails.
    EXPECT_EQ(gbkDropLeft(label, 100), QString());
    EXPECT_EQ(gbkDropRight(label, 100), QString());
    // A negative start counts as 0, and the length of 4 bytes is still taken in full.
    EXPECT_EQ(gbkMid(label, -3, 4), QStringLiteral("卡内"));

    // Characters outside GBK become one '?' each and count one byte.
    const QString emoji = QStringLiteral("a") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("b");
    // In a QString the emoji is a surrogate pair of two units, yet it has to give a single
    // question mark.
    EXPECT_EQ(toGbk(emoji), QByteArray("a?b"));
    EXPECT_EQ(gbkLength(emoji), 3);
    EXPECT_EQ(gbkDropLeft(emoji, 2), QStringLiteral("b"));

    // Broken bytes decode to a replacement character, not to nothing.
    EXPECT_EQ(fromGbk(QByteArray("A\xbf")), QStringLiteral("A") + QChar(0xFFFD));
}

// The ideographic space U+3000 and the no-break space U+00A0 must survive, which rules out
// QString::trimmed(), since that removes both.
TEST(TextTrim, OnlyBlanksAndControlsAreTrimmed)
{
    EXPECT_EQ(trimmed(QStringLiteral(" \t\r\n abc \x01")), QStringLiteral("abc"));
    EXPECT_EQ(trimmed(QStringLiteral("\u3000张三\u3000")), QStringLiteral("\u3000张三\u3000"));
    EXPECT_EQ(trimmed(QStringLiteral("\u00a0x")), QStringLiteral("\u00a0x"));
    EXPECT_EQ(trimmed(QStringLiteral("a b")), QStringLiteral("a b"));
    EXPECT_EQ(trimLeft(QStringLiteral("  a  ")), QStringLiteral("a  "));
    EXPECT_EQ(trimRight(QStringLiteral("  a  ")), QStringLiteral("  a"));
    EXPECT_EQ(trimmed(QStringLiteral("   ")), QString());
}

TEST(TextDates, TextsAndParsing)
{
    const QDate d(2024, 3, 5);
    const QDateTime dt(d, QTime(7, 8, 9));
    EXPECT_EQ(dateText(d), QStringLiteral("2024-03-05"));
    EXPECT_EQ(dateTimeText(dt), QStringLiteral("2024-03-05 07:08:09"));
    EXPECT_EQ(timeText(QTime(23, 0, 1)), QStringLiteral("23:00:01"));
    // The two ends of a day are texts to the second, both belonging to the day, so they can bound
    // an inclusive range.
    EXPECT_EQ(dayStart(d), QStringLiteral("2024-03-05 00:00:00"));
    EXPECT_EQ(dayEnd(d), QStringLiteral("2024-03-05 23:59:59"));
    EXPECT_EQ(yymmdd(d), QStringLiteral("240305"));

    EXPECT_EQ(parseDateTime(QStringLiteral("2024-03-05 07:08:09")), dt);
    EXPECT_EQ(parseDateTime(QStringLiteral("2024-03-05T07:08:09")), dt);
    EXPECT_EQ(parseDateTime(QStringLiteral("2024-03-05")), QDateTime(d, QTime(0, 0)));
    EXPECT_EQ(parseDateTime(QStringLiteral("2024-03-05 07:08:09")).timeSpec(), Qt::LocalTime);
    EXPECT_EQ(parseDate(QStringLiteral("2024-03-05 23:59:59")), d);
    EXPECT_EQ(parseDate(QStringLiteral("2024-03-05")), d);
    // The text has the right shape but names a day that does not exist; it must come back invalid,
    // not move on to March.
    EXPECT_FALSE(parseDateTime(QStringLiteral("2024-02-30")).isValid());
    EXPECT_FALSE(parseDateTime(QString()).isValid());
    EXPECT_FALSE(parseDate(QStringLiteral("00-00")).isValid());
}

TEST(TextClock, FixedClockDoesNotAdvance)
{
    // The fixed time has 750 ms, and now() must cut them off rather than round up into the new
    // year.
    setFixedNow(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58, 750)));
    EXPECT_EQ(now(), QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58)));
    EXPECT_EQ(now(), now());
    EXPECT_EQ(today(), QDate(2023, 12, 31));
    clearFixedNow();
    const QDateTime real = now();
    EXPECT_EQ(real.time().msec(), 0);
    // Whole seconds and two separate clock readings can differ by a second, hence the allowance of
    // 2.
    EXPECT_LE(std::abs(real.secsTo(QDateTime::currentDateTime())), 2);
}
