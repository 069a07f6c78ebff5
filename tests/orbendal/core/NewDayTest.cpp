#include "tests/orbendal/core/PlannerFixture.h"
#include "tests/support/CommitAtLockWait.h"
#include "tests/support/HeldCheck.h"
#include "tests/support/ThreadReads.h"

#include "orbendal/core/Orbendal.h"
#include "orbendal/views/mala.h"
#include "orbendal/views/malasp.h"
#include "platform/db/FileCheck.h"
#include "platform/db/OrderIndex.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/system/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace orbendal::test {

namespace {

QStringList linesOf(plat::forms::ListBox& list) {
    QStringList out;
    for (int i = 0; i < list.listCount(); ++i)
        out << list.list(i).section(QLatin1Char(' '), 0, 0);
    return out;
}

// The dates the step buttons go through, from the first day on, as many as there are.
QStringList datesStepped(Hauptmaske& w, int days) {
    QStringList out;
    clickOn(w.Command3D16);
    out << w.Feld(13).text();
    for (int i = 1; i < days; ++i) {
        clickOn(w.EinznachHinten);
        out << w.Feld(13).text();
    }
    return out;
}

// The bytes of the pages of one table or index of the file.
qint64 bytesOf(const QString& file, const QString& name) {
    sqlite3* db = nullptr;
    qint64 bytes = 0;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_open(QFile::encodeName(file).constData(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT sum(pgsize) FROM dbstat WHERE name = ?", -1, &st, nullptr) ==
            SQLITE_OK) {
        const QByteArray n = name.toUtf8();
        sqlite3_bind_text(st, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW)
            bytes = sqlite3_column_int64(st, 0);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return bytes;
}

} // namespace

class NewDayTest : public PlannerTest {
protected:
    void TearDown() override {
        QDir::setCurrent(QDir::tempPath()); // the start made the working folder current
        PlannerTest::TearDown();
    }
};

// The day made at the start takes its date's place among the days: the step buttons, the
// month list and the overall list go through the days in calendar order, texts that are no
// date first, today's day between the days before and after it.
TEST_F(NewDayTest, TodaysNewDayStandsInItsDatePlaceForStepsAndLists) {
    makeDays({{"20.03.2026", "Zukunft"},
              {"Notiz", "Notiz"},
              {"10.03.2026", "Dienstag"},
              {"13.03.2026", "Gestern"},
              {"01.03.2026", "Sonntag"}});
    // Days stored by the planner carry a Firma; the lists draw a day without one as a line.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(work("Plenvo.mdb")).constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "UPDATE Plenvo SET Firma = ''", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    ASSERT_EQ(start(), StartupResult::Running);
    auto& w = hm();
    ASSERT_EQ(w.Feld(13).text(), "14.03.2026");
    EXPECT_EQ(w.Label5.caption(), "Eintrag 5 von 6");

    struct Step {
        const char* button;
        const char* date;
        const char* position;
    };
    const Step steps[] = {
        {"EinzNachvorne", "13.03.2026", "Eintrag 4 von 6"},
        {"EinznachHinten", "14.03.2026", "Eintrag 5 von 6"},
        {"EinznachHinten", "20.03.2026", "Eintrag 6 von 6"},
        {"Command3D16", "Notiz", "Eintrag 1 von 6"},
        {"EinznachHinten", "01.03.2026", "Eintrag 2 von 6"},
        {"EinznachHinten", "10.03.2026", "Eintrag 3 von 6"},
        {"EinznachHinten", "13.03.2026", "Eintrag 4 von 6"},
        {"EinznachHinten", "14.03.2026", "Eintrag 5 von 6"},
        {"Command3D15", "20.03.2026", "Eintrag 6 von 6"},
        {"EinzNachvorne", "14.03.2026", "Eintrag 5 von 6"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.button) + " to " + s.date);
        clickOn(*w.control(s.button));
        EXPECT_EQ(w.Feld(13).text(), s.date);
        EXPECT_EQ(w.Label5.caption(), s.position);
    }

    clickOn(w.Command3D10);
    EXPECT_EQ(linesOf(forms().get<malasp>().Schnelleauswahlliste),
              QStringList({"01.03.2026", "10.03.2026", "13.03.2026", "14.03.2026", "20.03.2026"}));
    clickOn(w.Command3D9);
    auto& overall = forms().get<mala>();
    ASSERT_TRUE(overall.isShown());
    EXPECT_EQ(linesOf(overall.Schnelleauswahlliste),
              QStringList({"Notiz", "01.03.2026", "10.03.2026", "13.03.2026", "14.03.2026", "20.03.2026"}));
}

// The first start of a day on a large file makes today's day when the check found the file
// sound, while the user already works: the window thread reads a few pages for it, not
// every day of the file again. The days' date index is larger than the planner's page
// cache, so a sort of all days by date would read it from the file once more.
TEST_F(NewDayTest, TodaysDayOnALargeFileIsMadeWithoutReadingEveryDayAgain) {
    constexpr int kDays = 120000;
    const QString file = work("Plenvo.mdb");
    makeDays({});
    addDaysUpToToday(file, kDays);
    plat::sys::Clock::setFixed(QDateTime(QDate(2026, 3, 15), QTime(10, 30)));
    plat::db::FileCheck::Hold hold;
    suite::test::ThreadReads reads(file);
    ASSERT_EQ(start(), StartupResult::Running);
    ASSERT_TRUE(om().PlannerFileCheck.running());
    ASSERT_EQ(hm().Feld(13).text(), "14.03.2026") << "yesterday's day shows meanwhile";
    const qint64 before = reads.bytes();

    suite::test::letTheVerdictCome(hold, om().PlannerFileCheck);
    const qint64 read = reads.bytes() - before;
    auto& w = hm();
    EXPECT_EQ(w.Feld(13).text(), "15.03.2026");
    EXPECT_EQ(w.Label5.caption(), QStringLiteral("Eintrag %1 von %1").arg(kDays + 1));
    const qint64 dateIndex = bytesOf(file, plat::db::OrderIndex::nameOf("Plenvo", "Datanacimento"));
    ASSERT_GT(dateIndex, 2 << 20);
    EXPECT_LT(read, dateIndex / 2) << "the window thread read " << read << " bytes";
    EXPECT_EQ(storedDates().size(), kDays + 1);
}

// Another program stores a day while the planner's new day waits for the file: the new day
// takes its place among all days of the file, the other program's day among them, in the
// count and in the steps, and so after the next new day too.
TEST_F(NewDayTest, ADayAnotherProgramStoresWhileTheNewDayWaitsIsAmongTheDays) {
    using plat::sys::Clock;
    Clock::setFixed(QDateTime(QDate(2026, 3, 14), QTime(23, 59, 59)));
    makeDays({{"10.03.2026", "Dienstag"}, {"13.03.2026", "Freitag"}, {"14.03.2026", "Samstag"}});
    suite::test::CommitAtLockWait other;
    ASSERT_EQ(start(), StartupResult::Running);
    forms().tickTimers();
    auto& w = hm();
    ASSERT_EQ(w.Label5.caption(), "Eintrag 3 von 3");

    ASSERT_TRUE(other.write(work("Plenvo.mdb"), "INSERT INTO Plenvo (Datanacimento, Titulo, Tipo) "
                                                "VALUES ('12.03.2026', 'Anderer', '0000001')"));
    Clock::setFixed(QDateTime(QDate(2026, 3, 15), QTime(0, 0, 0)));
    forms().tickTimers();
    ASSERT_TRUE(other.committed()) << "the new day never waited for the other program";
    ASSERT_EQ(storedDates().size(), 5);
    EXPECT_EQ(w.Feld(13).text(), "15.03.2026");
    EXPECT_EQ(w.Label5.caption(), "Eintrag 5 von 5");
    EXPECT_EQ(datesStepped(w, 5),
              QStringList({"10.03.2026", "12.03.2026", "13.03.2026", "14.03.2026", "15.03.2026"}));

    Clock::setFixed(QDateTime(QDate(2026, 3, 16), QTime(0, 0, 0)));
    forms().tickTimers();
    ASSERT_EQ(storedDates().size(), 6);
    EXPECT_EQ(w.Feld(13).text(), "16.03.2026");
    EXPECT_EQ(w.Label5.caption(), "Eintrag 6 von 6");
    EXPECT_EQ(datesStepped(w, 6), QStringList({"10.03.2026", "12.03.2026", "13.03.2026", "14.03.2026",
                                               "15.03.2026", "16.03.2026"}));
}

namespace {

struct ClockCase {
    const char* name;
    const char* before; // another program's commit before the start (none: "")
    const char* sql;    // and at 23:59:59, while 14.03.2026 is shown
    const char* title;
    const char* position;
};

const char* const kTodayStored =
    "INSERT INTO Plenvo (Datanacimento, Titulo, Tipo) VALUES ('15.03.2026', 'Fremd', '0000001')";
const char* const kShownDeleted = "DELETE FROM Plenvo WHERE Datanacimento = '14.03.2026'";

// clang-format off
const ClockCase kClockCases[] = {
    {"TodayStoredElsewhere",          "",           kTodayStored,  "Fremd", "Eintrag 4 von 4"},
    {"ShownDayDeleted",               "",           kShownDeleted, "",      "Eintrag 3 von 3"},
    {"ShownDayDeletedTodayStored",    "",           "DELETE FROM Plenvo WHERE Datanacimento = '14.03.2026';"
                                                    "INSERT INTO Plenvo (Datanacimento, Titulo, Tipo) "
                                                    "VALUES ('15.03.2026', 'Fremd', '0000001')",
                                                                   "Fremd", "Eintrag 3 von 3"},
    {"TodayReadAndDeletedElsewhere",  kTodayStored, "DELETE FROM Plenvo WHERE Datanacimento = '15.03.2026'",
                                                                   "",      "Eintrag 4 von 4"},
};
// clang-format on

} // namespace

class TodayAfterAnotherProgramsCommit : public NewDayTest, public ::testing::WithParamInterface<ClockCase> {};

// The clock's new day is decided on the file as it holds it at the day change, not on the days
// read before another program's commit: today's day it stored shows, never a second row of
// one date; today's day it deleted is made again; the day shown that it deleted stands in
// the way of nothing.
TEST_P(TodayAfterAnotherProgramsCommit, IsDecidedOnTheFileAsItHoldsItAtTheDayChange) {
    using plat::sys::Clock;
    const ClockCase& c = GetParam();
    Clock::setFixed(QDateTime(QDate(2026, 3, 14), QTime(23, 59, 59)));
    makeDays({{"10.03.2026", "Dienstag"}, {"13.03.2026", "Freitag"}, {"14.03.2026", "Samstag"}});
    if (*c.before)
        elsewhere(QString::fromLatin1(c.before));
    ASSERT_EQ(start(), StartupResult::Running);
    forms().tickTimers();
    auto& w = hm();
    ASSERT_EQ(w.Feld(13).text(), "14.03.2026");
    elsewhere(QString::fromLatin1(c.sql));
    Clock::setFixed(QDateTime(QDate(2026, 3, 15), QTime(0, 0, 0)));
    forms().tickTimers();
    EXPECT_TRUE(dialogs().asked().empty()) << dialogs().last().prompt.toStdString();
    EXPECT_EQ(rowsOf("15.03.2026"), 1);
    EXPECT_EQ(w.Feld(13).text(), "15.03.2026");
    EXPECT_EQ(w.Feld(1).text(), c.title);
    EXPECT_EQ(w.Label5.caption(), c.position) << "the days as the file holds them";
    EXPECT_EQ(w.Laufendenummer.caption().trimmed(), stored("15.03.2026", "Numeroatual"));
    EXPECT_EQ(daysByNumber().size(), storedDates().size()) << "a running number twice";
}

INSTANTIATE_TEST_SUITE_P(NewDayTest, TodayAfterAnotherProgramsCommit, ::testing::ValuesIn(kClockCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace orbendal::test
