/*
 * Sets the planner's clock by hand and fires its timers by hand, then checks what one tick does to
 * the stored days, the date labels, the weekday and the day counter. Time stands still between two
 * settings, so a test decides exactly which second a tick sees. The days must be stored and the
 * clock set before the start, and a first tick must run before a change of day is tried. Results
 * are read from the window's controls and, for new entries, from the file.
 */
#include "tests/orbendal/core/PlannerFixture.h"

#include "platform/system/Clock.h"
#include "tests/support/CaptionFit.h"

#include <QFile>

namespace orbendal::test {

using plat::sys::Clock;

class DayClockTest : public PlannerTest {
protected:
    // The clock is fixed before the start, which takes its today from it, and the closing tick
    // shows the planner that day before a test moves on. ASSERT_EQ needs a function returning
    // void, hence no result.
    void startAt(const QDateTime& now, const QList<Day>& days) {
        Clock::setFixed(now);
        makeDays(days);
        ASSERT_EQ(start(), StartupResult::Running);
        forms().tickTimers();
    }
    void tickAt(const QDateTime& now) {
        Clock::setFixed(now);
        forms().tickTimers();
    }
};

TEST_F(DayClockTest, AtMidnightTheNewDayGetsItsEntryWithinOneTick) {
    startAt(QDateTime(QDate(2026, 3, 14), QTime(23, 59, 59)), {{"14.03.2026", "Samstag"}});
    EXPECT_EQ(hm().label1.caption(), "23:59:59");
    tickAt(QDateTime(QDate(2026, 3, 15), QTime(0, 0, 0)));
    EXPECT_EQ(storedDates(), QStringList({"14.03.2026", "15.03.2026"}));
    EXPECT_EQ(hm().Feld(13).text(), "15.03.2026");
    EXPECT_EQ(hm().Feld(17).text(), "Sonntag");
    EXPECT_EQ(hm().Label15.caption(), "März");
    // A second tick on the same day must find the entry already made and add none.
    tickAt(QDateTime(QDate(2026, 3, 15), QTime(0, 0, 1)));
    EXPECT_EQ(storedDates().size(), 2);
}

TEST_F(DayClockTest, AtNewYearThreeChangesMakeOneEntry) {
    startAt(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)), {{"31.12.2026", "Silvester"}});
    // Day, month and year all change in this one tick, yet only 01.01.2027 may be added.
    tickAt(QDateTime(QDate(2027, 1, 1), QTime(0, 0, 0)));
    EXPECT_EQ(storedDates(), QStringList({"31.12.2026", "01.01.2027"}));
    EXPECT_EQ(hm().fano.caption(), "2027");
    EXPECT_EQ(hm().fmes.caption(), "01");
    EXPECT_EQ(hm().fdia.caption(), "01");
    EXPECT_EQ(hm().Feld(17).text(), "Freitag");
}

TEST_F(DayClockTest, AChangeOfDaySeenDuringAnEditMakesNoEntry) {
    startAt(QDateTime(QDate(2026, 3, 14), QTime(23, 59, 0)), {{"14.03.2026", "Samstag"}});
    clickOn(hm().AdresseAendern);
    tickAt(QDateTime(QDate(2026, 3, 15), QTime(0, 0, 30)));
    EXPECT_EQ(storedDates().size(), 1);
    EXPECT_EQ(hm().AdresseAendern.caption(), "OK");
}

TEST_F(DayClockTest, TheCounterCountsCalendarDaysAcrossDaylightSavingChanges) {
    struct Case {
        QDateTime now;
        const char* shown;
        const char* counter;
    };
    // Dividing elapsed time by 24 hours would fail here. From 28.03. 23:30 to 30.03. 00:00 only
    // 23.5 hours pass where summer time begins, which is no whole day, but the calendar counts 2.
    const Case cases[] = {
        // Summer time begins on 29.03.2026 and ends on 25.10.2026.
        {QDateTime(QDate(2026, 3, 28), QTime(23, 30)), "30.03.2026", "2"},
        {QDateTime(QDate(2026, 3, 30), QTime(0, 15)), "28.03.2026", "-2"},
        {QDateTime(QDate(2026, 10, 24), QTime(23, 59)), "26.10.2026", "2"},
        {QDateTime(QDate(2026, 10, 26), QTime(0, 1)), "24.10.2026", "-2"},
    };
    // The date of each case's clock is among these four days, so no case needs a new entry for its
    // today.
    startAt(cases[0].now,
            {{"30.03.2026", "a"}, {"28.03.2026", "b"}, {"26.10.2026", "c"}, {"24.10.2026", "d"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Clock::setFixed(c.now);
        hm().Feld(13).setText(c.shown);
        forms().tickTimers();
        EXPECT_EQ(hm().Label17.caption(), c.counter);
    }
}

TEST_F(DayClockTest, ANewDateTypedDuringAnEditGetsItsWeekdayWithinOneTick) {
    startAt(QDateTime(QDate(2026, 3, 14), QTime(9, 0)), {{"14.03.2026", "Samstag"}});
    clickOn(hm().AdresseAendern);
    hm().Feld(13).setText("16.03.2026");
    forms().tickTimers();
    EXPECT_EQ(hm().Feld(17).text(), "Montag");
    EXPECT_EQ(hm().Command2.caption(), "2 Tage Zukunft");
}

TEST_F(DayClockTest, DaysAreSortedByTheCalendarAndTheLatestIsLast) {
    // Compared as text, "01.02.2016" would come before "31.01.2016"; only the calendar puts
    // January first.
    startAt(QDateTime(QDate(2016, 2, 1), QTime(8, 0)), {{"01.02.2016", "Februar"}, {"31.01.2016", "Januar"}});
    clickOn(hm().Command3D16);
    EXPECT_EQ(hm().Feld(13).text(), "31.01.2016");
    clickOn(hm().EinznachHinten);
    EXPECT_EQ(hm().Feld(13).text(), "01.02.2016");
    EXPECT_EQ(hm().Label5.caption(), "Eintrag 2 von 2");
}

} // namespace orbendal::test

namespace orbendal::test {

// The clock and the date beside it take the font size item 35 of the settings file gives;
// at the largest it may give, each label draws its caption smaller, whole in its box: none
// is cut off below (or above), whatever the weekday, month and day.
TEST_F(DayClockTest, TheDateBesideALargeClockIsDrawnWholeInItsBoxes) {
    makeDays({{"14.03.2026", "Heute"}});
    QByteArrayList items(106, "\"\"");
    // Index 34 is item 35 counted from one. The file must be written before the start, which reads
    // it; the other 105 items stay empty quoted strings.
    items[34] = "2048";
    QFile settings(work("Plenvo.CFG"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(items.join("\r\n") + "\r\n");
    settings.close();
    Clock::setFixed(QDateTime(QDate(2026, 3, 14), QTime(10, 30)));
    ASSERT_EQ(start(), StartupResult::Running);
    auto& w = hm();
    // Saturday 14 March, Monday 2 November, Wednesday 30 December: long and short words.
    for (const QDate day : {QDate(2026, 3, 14), QDate(2026, 11, 2), QDate(2026, 12, 30)}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        tickAt(QDateTime(day, QTime(10, 30)));
        // Only captions in Panel3D2, the panel under test, are gathered. Comparing the list with
        // an empty one makes a failure name each cut label and its sizes.
        QStringList cut;
        for (const auto& c : suite::test::CaptionFit::inkCut(w))
            if (w.control(c.control) && w.control(c.control)->container() == &w.Panel3D2)
                cut << QStringLiteral("%1 \"%2\" drawn %3 px high of %4")
                           .arg(c.control, c.text)
                           .arg(c.room)
                           .arg(c.needed);
        EXPECT_EQ(cut, QStringList());
    }
}

} // namespace orbendal::test
