/*
 * Checks three rules of the planner on fixed values, without starting it: reading and writing
 * day-first dates, scaling a picture into a panel, and finding the current hour in a note. No
 * window or database is involved; even the time and whether the day is today are passed in as
 * arguments.
 */
#include "orbendal/core/DayDate.h"
#include "orbendal/core/HourFinder.h"
#include "orbendal/core/PictureFit.h"

#include <gtest/gtest.h>

namespace orbendal::test {

TEST(DayDateTest, OnlyRealDaysInTheDayFirstFormAreDates) {
    struct Case {
        const char* text;
        QDate day; // invalid: no date
    };
    // Day and month need two digits and the year four, with dots, slashes or no separators, but
    // not mixed ones. The day must exist: 29.02 passes in 2028, a leap year, and fails in 2027.
    const Case cases[] = {
        {"05.09.2005", QDate(2005, 9, 5)},
        {"29.02.2028", QDate(2028, 2, 29)},
        {"01.01.1899", QDate(1899, 1, 1)},
        {"31.12.2100", QDate(2100, 12, 31)},
        {"05/09/2005", QDate(2005, 9, 5)},
        {"05092005", QDate(2005, 9, 5)},
        {"31.02.2027", {}},
        {"29.02.2027", {}},
        {"5.9.2005", {}},
        {"05.09.05", {}},
        {"05.09-2005", {}},
        {"aa.bb.cccc", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto day = DayDate::parse(c.text);
        EXPECT_EQ(day.has_value(), c.day.isValid());
        if (day) {
            EXPECT_EQ(*day, c.day);
        }
    }
    EXPECT_EQ(DayDate::text(QDate(2005, 9, 5), "."), "05.09.2005");
    EXPECT_EQ(DayDate::text(QDate(2005, 9, 5), ""), "05092005");
    EXPECT_EQ(DayDate::weekdayName(QDate(2026, 3, 15)), "Sonntag");
    EXPECT_EQ(DayDate::monthName("03"), "März");
    EXPECT_EQ(DayDate::monthName("13"), "");
    EXPECT_EQ(DayDate::daysFrom(QDate(2026, 12, 31), "01.01.2027"), 1);
}

TEST(DayDateTest, TheCriterionQuotesTheDateText) {
    EXPECT_EQ(DayDate::criterion("05.09.2005"), "LEFT([datanacimento], 10) = '05.09.2005'");
    EXPECT_EQ(DayDate::criterion("05092005"), "LEFT([datanacimento], 8) = '05092005'");
    // The length counts the quote once, giving 7 for o'clock, though the SQL literal doubles it.
    EXPECT_EQ(DayDate::criterion("o'clock"), "LEFT([datanacimento], 7) = 'o''clock'");
}

TEST(PictureFitTest, APictureKeepsItsProportionsAndTheFittingEnds) {
    struct Case {
        QSizeF picture, panel, expected;
    };
    // A panel 4096 wide leaves 4000 for the picture: 6000 x 3000 shrinks to 4000 x 2000, and even
    // 4096 x 2048 shrinks. A smaller picture is not enlarged.
    const Case cases[] = {
        {{6000, 3000}, {4096, 3000}, {4000, 2000}},
        {{4096, 2048}, {4096, 3000}, {4000, 2000}},
        {{1000, 500}, {4096, 3000}, {1000, 500}},
    };
    for (const Case& c : cases) {
        const QSizeF got = PictureFit::fit(c.picture, c.panel);
        EXPECT_NEAR(got.width(), c.expected.width(), 0.5);
        EXPECT_NEAR(got.height(), c.expected.height(), 0.5);
    }
    // Taller than the panel: shrinks in steps of one per cent until it fits.
    const QSizeF tall = PictureFit::fit({2000, 5000}, {4096, 3000});
    EXPECT_LE(tall.height(), 3000);
    // The size one step earlier was still over 3000, so the result stays above 2970.
    EXPECT_GT(tall.height(), 3000 * 0.99);
    EXPECT_NEAR(tall.width() / tall.height(), 0.4, 0.001);
    // A panel no wider than its margin still ends.
    const QSizeF tiny = PictureFit::fit({2000, 5000}, {50, 10});
    EXPECT_LE(tiny.width(), 50);
}

TEST(HourFinderTest, TheCurrentHourIsSelectedAndStampedOnlyOnToday) {
    const QString note = "13:00 Mittag\n14:00 Besprechung\n15:00";
    const auto today = HourFinder::find(note, "14:37:05", true);
    EXPECT_EQ(today.text, "13:00 Mittag\n14:37 Besprechung\n15:00");
    // On today the selection starts behind the stamped time and its space; on another day it
    // covers the minutes, "00".
    EXPECT_EQ(today.text.mid(today.selStart, today.selLength), "Be");
    const auto other = HourFinder::find(note, "14:37:05", false);
    EXPECT_EQ(other.text, note);
    EXPECT_EQ(other.text.mid(other.selStart, other.selLength), "00");
    const auto twice = HourFinder::find("14:00 a\n14:00 b", "14:05:00", true);
    EXPECT_EQ(twice.text, "14:05 a\n14:05 b");
    EXPECT_EQ(twice.stamps.size(), 2);
    // Both lines are stamped but the last one is selected: it starts at 8, and 14 is just behind
    // its "14:05 ".
    EXPECT_EQ(twice.selStart, 14);
    EXPECT_EQ(HourFinder::find("kein Stundenplan", "09:00:00", true).selStart, -1);
}

} // namespace orbendal::test
