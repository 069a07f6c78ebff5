/*
 * Checks how a day, or a month and year typed in search mode, turns into a month's headers, its
 * cells 29 to 31, the highlighted day and the names. The first three tests pass plain values to
 * MonthGrid::build through gridOf and need no window. The last one starts the planner and reads
 * the same results from the captions and colours of mesviewer, which follows a change of day once
 * the timers have ticked.
 */
#include "tests/orbendal/views/ViewsFixture.h"

#include "orbendal/views/MonthGrid.h"
#include "orbendal/views/mesviewer.h"

#include <gtest/gtest.h>

namespace orbendal::test {

namespace {

// Outside search mode the month comes from the entry, so both boxes may stay empty; in search mode
// the boxes decide headers and cells.
MonthGrid::View gridOf(const char* entry, bool search = false, const char* month = "",
                       const char* year = "") {
    return MonthGrid::build({.entryDate = QString::fromLatin1(entry),
                             .separator = QStringLiteral("."),
                             .searchMode = search,
                             .monthBox = QString::fromLatin1(month),
                             .yearBox = QString::fromLatin1(year)});
}

} // namespace

// Each weekday a month can begin on heads the first column, and the columns run on from it.
TEST(MonthGridRules, TheHeadersNameTheWeekdayOfEachColumnForEveryFirstDay) {
    const struct {
        const char* entry;
        const char* first;
        // June 2026 begins on a Monday, so Sunday stands in column 7, which is index 6 of the
        // header.
        int sundayColumn; // 1..7
    } cases[] = {
        {"10.02.2026", "Son", 1}, {"10.06.2026", "Mon", 7}, {"10.09.2026", "Die", 6},
        {"10.04.2026", "Mit", 5}, {"10.01.2026", "Don", 4}, {"10.05.2026", "Fre", 3},
        {"10.08.2026", "Sam", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        const auto v = gridOf(c.entry);
        ASSERT_TRUE(v.header);
        EXPECT_EQ((*v.header)[0], c.first);
        EXPECT_EQ((*v.header)[size_t(c.sundayColumn - 1)], "Son");
        EXPECT_EQ(std::count(v.header->begin(), v.header->end(), QStringLiteral("Son")), 1);
    }
    const auto september = gridOf("31.08.2005", true, "09", "2005");
    EXPECT_EQ(*september.header, (std::array<QString, 7>{"Don", "Fre", "Sam", "Son", "Mon", "Die", "Mit"}));
}

TEST(MonthGridRules, TheMonthShowsTheCellsItHasWithLeapYearsByTheCalendar) {
    const struct {
        const char* entry;
        // 1900 and 2100 divide by 100 but not by 400, so their February ends at 28; 2000 divides
        // by 400 and keeps its 29th.
        std::array<bool, 3> shown; // 29, 30, 31
    } cases[] = {
        {"01.02.1900", {false, false, false}}, {"01.02.2000", {true, false, false}},
        {"01.02.2028", {true, false, false}},  {"01.02.2100", {false, false, false}},
        {"01.04.2026", {true, true, false}},   {"01.12.2026", {true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(gridOf(c.entry).shown, c.shown);
    }
}

TEST(MonthGridRules, SearchModeTakesTheTypedMonthAndKeepsWhatItCannotRead) {
    // "1" is January for the cells, but no month name.
    auto v = gridOf("31.08.2005", true, "1", "2006");
    EXPECT_EQ(v.mes, "1");
    EXPECT_FALSE(v.monat);
    ASSERT_TRUE(v.header);
    EXPECT_EQ((*v.header)[0], "Son");
    // Highlight and weekday still come from the entry, 31.08.2005, although the headers are those
    // of January 2006.
    EXPECT_EQ(v.highlight, 31);
    EXPECT_EQ(v.weekday, "Mittwoch");
    // An unreadable month does not fall back to the entry's August: the headers are missing and
    // cells 29 to 31 hidden.
    for (const char* month : {"13", "ab", "", "0'"}) {
        SCOPED_TRACE(month);
        v = gridOf("31.08.2005", true, month, "2006");
        EXPECT_FALSE(v.monat);
        EXPECT_FALSE(v.header);
        EXPECT_EQ(v.shown, (std::array<bool, 3>{false, false, false}));
    }
    v = gridOf("", false);
    EXPECT_EQ(v.highlight, 0);
    EXPECT_FALSE(v.weekday);
}

// The overview follows the shown day within one tick, with today's cell highlighted and the
// Sundays red.
TEST_F(ViewsTest, TheOverviewFollowsTheShownDayOnEveryTick) {
    makeRows({{"31.12.2025", "Silvester", "0000001", ""}});
    startPlanner();
    auto& v = forms().get<mesviewer>();
    EXPECT_FALSE(v.isShown());
    EXPECT_EQ(v.dia.caption(), "14");
    EXPECT_EQ(v.monat.caption(), "März");
    EXPECT_EQ(v.ano.caption(), "2026");
    EXPECT_EQ(v.diasemana.caption(), "Samstag");
    EXPECT_EQ(v.Text1.text(), "03");
    EXPECT_EQ(v.Text2.text(), "2026");
    // March 2026 begins on a Sunday: the first column is the red one.
    EXPECT_EQ(v.week(2).caption(), "Son");
    // Red is the low byte of these colours; the count shows that no second header has it.
    int red = 0;
    for (int i = 1; i <= 7; ++i)
        red += v.week(i).foreColor() == 0x0000FF ? 1 : 0;
    EXPECT_EQ(red, 1);
    for (int d : {1, 8, 15, 22, 29})
        EXPECT_EQ(v.days(d).backColor(), mesviewer::SundayBack) << d;
    EXPECT_EQ(v.days(14).backColor(), mesviewer::CurrentBack);
    EXPECT_EQ(v.days(13).backColor(), mesviewer::PlainBack);
    EXPECT_TRUE(v.days(31).visible());

    clickOn(hm().Command3D16);
    // The month view picks up the new day at the tick. Cell 14 loses its highlight and becomes a
    // plain Sunday cell, since December 2025 has Sundays on 7, 14, 21 and 28.
    forms().tickTimers();
    EXPECT_EQ(v.monat.caption(), "Dezember");
    EXPECT_EQ(v.ano.caption(), "2025");
    EXPECT_EQ(v.Text2.text(), "2025");
    EXPECT_EQ(v.days(31).backColor(), mesviewer::CurrentBack);
    EXPECT_EQ(v.days(13).backColor(), mesviewer::PlainBack);
    EXPECT_EQ(v.days(14).backColor(), mesviewer::SundayBack) << "December 2025 begins on a Monday";
}

} // namespace orbendal::test
