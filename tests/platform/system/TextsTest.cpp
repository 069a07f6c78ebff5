/*
 * Pins the conversions between values and text in Texts: dates, times, numbers and Windows-1252
 * bytes. The number readers differ in strictness: val takes what it can from the start of a text
 * and otherwise gives 0, while cInt and cLng give no value for text they cannot take whole.
 */
#include "platform/system/Texts.h"

#include <gtest/gtest.h>

using namespace plat::sys;

TEST(TextsTest, DatesAndTimes) {
    EXPECT_EQ(Texts::dateText(QDate(2026, 3, 4)), "04.03.2026");
    EXPECT_EQ(Texts::dateText(QDate(2026, 3, 4), "/"), "04/03/2026");
    EXPECT_EQ(Texts::dateText(QDate()), "");
    EXPECT_EQ(Texts::timeText(QTime(7, 5, 9)), "07:05:09");
    EXPECT_EQ(Texts::parseDate("4.3.2026"), QDate(2026, 3, 4));
    // Two-digit years fall in either century: 24 is 2024, 45 is 1945. A day the month lacks is
    // refused, not carried into March.
    EXPECT_EQ(Texts::parseDate(" 29.02.24 "), QDate(2024, 2, 29));
    EXPECT_EQ(Texts::parseDate("01.01.45"), QDate(1945, 1, 1));
    EXPECT_FALSE(Texts::parseDate("31.02.2026"));
    EXPECT_FALSE(Texts::parseDate("heute"));
    EXPECT_EQ(Texts::parseTime("7:05"), QTime(7, 5));
    EXPECT_EQ(Texts::parseTime("23:59:59"), QTime(23, 59, 59));
    EXPECT_FALSE(Texts::parseTime("24:00"));
    // 14.03.2026 is a Saturday; 15.03.2026 a Sunday.
    EXPECT_EQ(Texts::weekdayName(QDate(2026, 3, 14)), "Samstag");
    // Days count from Sunday as 1.
    EXPECT_EQ(Texts::weekdayNumber(QDate(2026, 3, 15)), 1);
    EXPECT_EQ(Texts::weekdayName(QDate(2026, 3, 15)), "Sonntag");
    EXPECT_EQ(Texts::monthName(3), "März");
    EXPECT_EQ(Texts::monthName(13), "");
}

TEST(TextsTest, ValTakesTheLeadingNumber) {
    // Blanks between digits are skipped, a comma ends the number, an exponent without digits is
    // ignored (1E is 1), and &H and &o introduce hex and octal.
    const std::pair<const char*, double> cases[] = {
        {"", 0},   {"abc", 0},       {"12abc", 12}, {" 1 2 3", 123}, {"-5", -5},
        {"+7", 7}, {"3.75 m", 3.75}, {"3,75", 3},   {".5", 0.5},     {"1e3", 1000},
        {"1E", 1}, {"&H1F", 31},     {"&o17", 15},  {"&HZ", 0},      {"137 ", 137},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        EXPECT_DOUBLE_EQ(Texts::val(QString::fromUtf8(text)), value);
    }
}

TEST(TextsTest, StrAndPrintKeepTheSignPosition) {
    // Zero and positive numbers get a blank where the minus would stand; printNumber adds another
    // at the end.
    EXPECT_EQ(Texts::str(12), " 12");
    EXPECT_EQ(Texts::str(0), " 0");
    EXPECT_EQ(Texts::str(-3), "-3");
    EXPECT_EQ(Texts::str(2.5), " 2.5");
    EXPECT_EQ(Texts::str(0.5), " .5");
    EXPECT_EQ(Texts::str(-0.25), "-.25");
    EXPECT_EQ(Texts::str(1e20), " 1E+20");
    EXPECT_EQ(Texts::printNumber(8), " 8 ");
    EXPECT_EQ(Texts::printNumber(-8), "-8 ");
}

TEST(TextsTest, CIntRoundsHalfToEvenAndReportsFailure) {
    EXPECT_EQ(Texts::cInt("42"), 42);
    EXPECT_EQ(Texts::cInt(" -7 "), -7);
    // An exact half goes to the even neighbour, 2,5 to 2 and 3,5 to 4, while 2,51 goes up.
    EXPECT_EQ(Texts::cInt("2,5"), 2);
    EXPECT_EQ(Texts::cInt("3,5"), 4);
    EXPECT_EQ(Texts::cInt("2,51"), 3);
    EXPECT_EQ(Texts::cInt("2.5", "."), 2);
    EXPECT_EQ(Texts::cInt("32767"), 32767);
    // cInt ends at the signed 16-bit limit, cLng at the 32-bit one.
    EXPECT_FALSE(Texts::cInt("32768"));
    EXPECT_FALSE(Texts::cInt(""));
    EXPECT_FALSE(Texts::cInt("12a"));
    EXPECT_FALSE(Texts::cInt("-"));
    EXPECT_EQ(Texts::cLng("100000"), 100000);
    EXPECT_FALSE(Texts::cLng("3000000000"));
}

TEST(TextsTest, NumericFormatPatterns) {
    // In a pattern, 0 forces a digit and # drops an absent one, so 0.5 gives ,5 and 3 keeps its
    // bare point. Here 2.5 becomes 3 where cInt gives 2, and a negative value rounded to zero
    // loses its minus.
    struct Case {
        double value;
        const char* pattern;
        const char* sign;
        const char* expected;
    } cases[] = {
        {1, "0#", ",", "01"},
        {0, "0#", ",", "00"},
        {1996, "0#", ",", "1996"},
        {1234.5, "######0.00", ",", "1234,50"},
        {0.004, "######0.00", ",", "0,00"},
        {-2.345, "######0.00", ",", "-2,35"},
        {29.6966, "####.##", ",", "29,7"},
        {0.5, "####.##", ",", ",5"},
        {3, "####.##", ".", "3."},
        {1234567, "#,##0", ",", "1.234.567"},
        {2.5, "0", ",", "3"},
        {-0.001, "0.00", ",", "0,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern + std::string(" ") + std::to_string(c.value));
        EXPECT_EQ(Texts::format(c.value, c.pattern, c.sign), c.expected);
    }
    EXPECT_EQ(Texts::fixed(7), "7,00");
    EXPECT_EQ(Texts::fixed(0.125, "."), "0.13");
    EXPECT_EQ(Texts::twoDigits(9), "09");
}

TEST(TextsTest, Windows1252RoundTrip) {
    QByteArray all;
    // All 256 bytes must return, even the five that Windows-1252 leaves unassigned.
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const QString text = Texts::fromWindows1252(all);
    EXPECT_EQ(Texts::toWindows1252(text), all);
    EXPECT_EQ(Texts::fromWindows1252("\x80\x94\xe4\xdf"), QString::fromUtf8("€”äß"));
    // Ł has no Windows-1252 byte and becomes a question mark.
    EXPECT_EQ(Texts::toWindows1252(QString::fromUtf8("Ł€x")), QByteArray("?\x80x"));
    EXPECT_TRUE(Texts::fitsWindows1252(QString::fromUtf8("Grüße €")));
    EXPECT_FALSE(Texts::fitsWindows1252(QString::fromUtf8("日本")));
}
