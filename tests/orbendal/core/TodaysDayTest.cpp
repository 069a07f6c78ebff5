#include "tests/orbendal/core/PlannerFixture.h"
#include "tests/support/HeldElsewhere.h"

#include "orbendal/core/Orbendal.h"
#include "orbendal/settings/Message.h"
#include "orbendal/views/mala.h"
#include "platform/db/FileCheck.h"
#include "platform/db/IndexUpkeep.h"
#include "platform/db/OrderIndex.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/system/Clock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QThread>
#include <functional>
#include <memory>
#include <sqlite3.h>

namespace orbendal::test {

using plat::sys::Clock;
using suite::test::HeldElsewhere;
using suite::test::TakesAndLetsGo;

namespace {

const QString kInUse = QStringLiteral("von einem anderen Programm benutzt");
const QString kMissing = QStringLiteral("Das aktuelle Systemdatum exsistiert nicht");

} // namespace

class TodaysDayTest : public PlannerTest {
protected:
    void TearDown() override {
        QDir::setCurrent(QDir::tempPath()); // the start made the working folder current
        PlannerTest::TearDown();
    }
    QString file() const { return work(QStringLiteral("Plenvo.mdb")); }
    void tickAt(const QDateTime& now) {
        Clock::setFixed(now);
        forms().tickTimers();
    }
    // The clock goes on a second a tick, the window handling its events between two ticks,
    // until the window shows the day of that date (at most a while).
    void tickUntilShown(QDateTime now, const QString& date) {
        const QDeadlineTimer deadline(30000);
        while (hm().Feld(13).text() != date && !deadline.hasExpired()) {
            plat::forms::Application::current().doEvents();
            QThread::msleep(100);
            now = now.addSecs(1);
            tickAt(now);
        }
    }
    QString notice() {
        auto* m = forms().peek<Message>();
        return m && m->isShown() ? m->label1.caption() : QString();
    }
};

struct HoldCase {
    const char* name;
    int ms;
};

class TodaysDayAtAHeldDayChange : public TodaysDayTest, public ::testing::WithParamInterface<HoldCase> {};

// The clock passes midnight while another program holds the file: the new day cannot be
// looked up, which is no "not there"; it stays pending, the window says the file is in use,
// and the first tick once the file is free makes it, once.
TEST_P(TodaysDayAtAHeldDayChange, IsMadeOnceWhenTheFileIsFreeAgain) {
    const QDateTime evening(QDate(2026, 3, 14), QTime(23, 59, 59));
    Clock::setFixed(evening);
    makeDays({{"13.03.2026", "Freitag"}, {"14.03.2026", "Samstag"}});
    ASSERT_EQ(start(), StartupResult::Running);
    forms().tickTimers();
    ASSERT_EQ(hm().Feld(13).text(), "14.03.2026");

    TakesAndLetsGo other(file());
    ASSERT_TRUE(other.take(HeldElsewhere::How::Writing, GetParam().ms)) << other.said().toStdString();
    const QDateTime midnight(QDate(2026, 3, 15), QTime(0, 0, 0));
    tickAt(midnight);
    EXPECT_NE(notice(), kMissing) << "a look-up that could not read said the day was not there";
    if (hm().Feld(13).text() != "15.03.2026") {
        EXPECT_TRUE(hm().Panel3D3.caption().contains(kInUse)) << hm().Panel3D3.caption().toStdString();
    }

    tickUntilShown(midnight, QStringLiteral("15.03.2026"));
    EXPECT_EQ(hm().Feld(13).text(), "15.03.2026");
    EXPECT_EQ(hm().Label5.caption(), "Eintrag 3 von 3");
    EXPECT_FALSE(hm().Panel3D3.caption().contains(kInUse));
    tickAt(midnight.addSecs(100));
    EXPECT_EQ(rowsOf(QStringLiteral("15.03.2026")), 1);
}

INSTANTIATE_TEST_SUITE_P(TodaysDayTest, TodaysDayAtAHeldDayChange,
                         ::testing::Values(HoldCase{"OneAndAHalfSeconds", 1500},
                                           HoldCase{"SixSeconds", 6000}),
                         [](const auto& info) { return std::string(info.param.name); });

struct VerdictHoldCase {
    const char* name;
    HeldElsewhere::How how;
};

class TodaysDayAtAHeldVerdict : public TodaysDayTest,
                                public ::testing::WithParamInterface<VerdictHoldCase> {};

// The first start of a day on a large file makes today's day at the whole-file check's
// verdict; another program takes the file just as the verdict comes, shut for reads or only
// for writes. The window waits for it once, briefly, at the verdict and at each tick while
// it holds the file; it makes no day meanwhile, shows no error box and says the file is in
// use; once the file is free, the next tick makes the day, once.
TEST_P(TodaysDayAtAHeldVerdict, IsMadeOnceWhenTheFileIsFreeAgain) {
    constexpr int kDays = 6000;
    const QDateTime morning(QDate(2026, 3, 15), QTime(10, 30));
    Clock::setFixed(morning);
    makeDays({});
    addDaysUpToToday(file(), kDays);
    plat::db::FileCheck::Hold atVerdict(plat::db::FileCheck::Hold::At::Verdict);
    ASSERT_EQ(start(), StartupResult::Running);
    auto& w = hm();
    auto& check = om().PlannerFileCheck;
    ASSERT_TRUE(check.running());
    ASSERT_EQ(w.Feld(13).text(), "14.03.2026") << "yesterday's day shows meanwhile";
    ASSERT_TRUE(atVerdict.waitForCheck()) << "the check read the file";
    auto other = std::make_unique<HeldElsewhere>(file(), GetParam().how);
    ASSERT_TRUE(other->holds()) << other->said().toStdString();

    qint64 stallMs = 0;
    {
        suite::test::WindowStall stall;
        atVerdict.release();
        const QDeadlineTimer deadline(60000);
        while (check.running() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ASSERT_FALSE(check.running());
        // The window handles its events between two ticks of its clock.
        for (int s = 1; s <= 2; ++s) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            tickAt(morning.addSecs(s));
        }
        stallMs = stall.longestMs();
    }
    EXPECT_LT(stallMs, suite::test::kLongestStallMs);
    EXPECT_TRUE(dialogs().asked().empty()) << dialogs().last().prompt.toStdString();
    EXPECT_EQ(w.Feld(13).text(), "14.03.2026");
    EXPECT_EQ(w.Label5.caption(), QStringLiteral("Eintrag %1 von %1").arg(kDays));
    EXPECT_TRUE(w.Panel3D3.caption().contains(kInUse)) << w.Panel3D3.caption().toStdString();
    other.reset();
    EXPECT_EQ(rowsOf(QStringLiteral("15.03.2026")), 0) << "a day was made while the file was held";

    for (int s = 3; s <= 5; ++s) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        tickAt(morning.addSecs(s));
        EXPECT_EQ(rowsOf(QStringLiteral("15.03.2026")), 1) << "after " << s - 2 << " ticks";
    }
    EXPECT_EQ(w.Feld(13).text(), "15.03.2026");
    EXPECT_EQ(w.Label5.caption(), QStringLiteral("Eintrag %1 von %1").arg(kDays + 1));
    EXPECT_FALSE(w.Panel3D3.caption().contains(kInUse)) << w.Panel3D3.caption().toStdString();
    EXPECT_TRUE(dialogs().asked().empty());
}

INSTANTIATE_TEST_SUITE_P(TodaysDayTest, TodaysDayAtAHeldVerdict,
                         ::testing::Values(VerdictHoldCase{"Writing", HeldElsewhere::How::Writing},
                                           VerdictHoldCase{"WriteReserved", HeldElsewhere::How::Reserved}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first start of a day on a file without its date index: the planner's own upkeep
// builds the index beside the window and holds the file for its commit just as today's day
// is made. The day's look-up and write give the upkeep way: the day is made at once and
// once, nothing blames another program, and the index is built all the same.
TEST_F(TodaysDayTest, TheFirstStartOfADayOnAFileWithoutItsDateIndexMakesTheDayOnce) {
    const QDateTime morning(QDate(2026, 3, 15), QTime(10, 30));
    Clock::setFixed(morning);
    // Just over the size whose check runs beside the window: the upkeep begins at its verdict.
    constexpr int kDays = 4000;
    makeDays({});
    addDaysUpToToday(file(), kDays);
    const QString index = plat::db::OrderIndex::nameOf("Plenvo", "Datanacimento");
    const auto indexed = [&] {
        sqlite3* db = nullptr;
        sqlite3_stmt* st = nullptr;
        bool found = false;
        if (sqlite3_open(QFile::encodeName(file()).constData(), &db) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?", -1, &st,
                               nullptr) == SQLITE_OK) {
            const QByteArray name = index.toUtf8();
            sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            found = sqlite3_step(st) == SQLITE_ROW;
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return found;
    };
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(file()).constData(), &db), SQLITE_OK);
        const QByteArray drop = QStringLiteral("DROP INDEX \"%1\"").arg(index).toUtf8();
        EXPECT_EQ(sqlite3_exec(db, drop.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    {
        plat::db::IndexUpkeep::Hold atCommit;
        ASSERT_EQ(start(), StartupResult::Running);
        const QDeadlineTimer deadline(60000);
        while (om().PlannerFileCheck.running() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ASSERT_FALSE(om().PlannerFileCheck.running());
        EXPECT_EQ(hm().Feld(13).text(), "15.03.2026") << hm().Panel3D3.caption().toStdString();
        EXPECT_FALSE(hm().Panel3D3.caption().contains(kInUse)) << hm().Panel3D3.caption().toStdString();
        EXPECT_NE(notice(), kMissing) << "a look-up that could not read said the day was not there";
        atCommit.release();
        ASSERT_TRUE(plat::db::IndexUpkeep::waitIdle());
    }
    EXPECT_TRUE(indexed());
    tickAt(morning.addSecs(100));
    EXPECT_EQ(hm().Feld(13).text(), "15.03.2026") << hm().Panel3D3.caption().toStdString();
    EXPECT_EQ(hm().Label5.caption(), QStringLiteral("Eintrag %1 von %1").arg(kDays + 1));
    EXPECT_FALSE(hm().Panel3D3.caption().contains(kInUse)) << hm().Panel3D3.caption().toStdString();
    EXPECT_EQ(rowsOf(QStringLiteral("15.03.2026")), 1);
    EXPECT_TRUE(dialogs().asked().empty()) << dialogs().last().prompt.toStdString();
}

// The planner's own upkeep holds the file for its commit at the start and again at a step:
// the window's reads give it way at once, show the days and blame no other program.
TEST_F(TodaysDayTest, TheProgramsOwnUpkeepGivesWayToTheStartAndAStep) {
    Clock::setFixed(QDateTime(QDate(2026, 3, 14), QTime(10, 0)));
    makeDays({{"13.03.2026", "Freitag"}, {"14.03.2026", "Samstag"}});
    plat::db::IndexUpkeep::Hold atCommit;
    ASSERT_EQ(start(), StartupResult::Running);
    forms().tickTimers();
    EXPECT_EQ(hm().Feld(13).text(), "14.03.2026");
    ASSERT_TRUE(plat::db::IndexUpkeep::Hold::waitUntilHeld());
    clickOn(hm().Command3D16);
    EXPECT_EQ(hm().Feld(13).text(), "13.03.2026");
    EXPECT_FALSE(hm().Panel3D3.caption().contains(kInUse)) << hm().Panel3D3.caption().toStdString();
    EXPECT_TRUE(dialogs().asked().empty()) << dialogs().last().prompt.toStdString();
    atCommit.release();
}

// The day change seen while an edit is open is put off, not lost: the end of the edit makes
// the new day, once.
TEST_F(TodaysDayTest, ADayChangeSeenDuringAnEditIsMadeWhenTheEditEnds) {
    Clock::setFixed(QDateTime(QDate(2026, 3, 14), QTime(23, 59, 0)));
    makeDays({{"14.03.2026", "Samstag"}});
    ASSERT_EQ(start(), StartupResult::Running);
    forms().tickTimers();
    clickOn(hm().AdresseAendern);
    ASSERT_TRUE(hm().editOpen());
    tickAt(QDateTime(QDate(2026, 3, 15), QTime(0, 0, 30)));
    EXPECT_EQ(rowsOf(QStringLiteral("15.03.2026")), 0) << "no day is made under an open edit";
    clickOn(hm().AdresseAendern);
    ASSERT_FALSE(hm().editOpen());
    EXPECT_EQ(rowsOf(QStringLiteral("15.03.2026")), 1);
    EXPECT_EQ(hm().Feld(13).text(), "15.03.2026");
    tickAt(QDateTime(QDate(2026, 3, 15), QTime(0, 0, 31)));
    EXPECT_EQ(rowsOf(QStringLiteral("15.03.2026")), 1);
}

// A day put off while another program held the file is made by the user's next step once
// the file is free, before the next tick.
TEST_F(TodaysDayTest, ADayPutOffForTheFileIsMadeByTheUsersNextStep) {
    const QDateTime evening(QDate(2026, 3, 14), QTime(23, 59, 59));
    Clock::setFixed(evening);
    makeDays({{"13.03.2026", "Freitag"}, {"14.03.2026", "Samstag"}});
    ASSERT_EQ(start(), StartupResult::Running);
    forms().tickTimers();
    {
        HeldElsewhere other(file(), HeldElsewhere::How::Writing);
        ASSERT_TRUE(other.holds()) << other.said().toStdString();
        Clock::setFixed(QDateTime(QDate(2026, 3, 15), QTime(0, 0, 0)));
        forms().tickTimers();
        EXPECT_TRUE(hm().Panel3D3.caption().contains(kInUse)) << hm().Panel3D3.caption().toStdString();
    }
    clickOn(hm().Command3D16);
    EXPECT_EQ(rowsOf(QStringLiteral("15.03.2026")), 1);
    EXPECT_EQ(hm().Feld(13).text(), "13.03.2026") << "the step went on from the day made";
    EXPECT_EQ(hm().Label5.caption(), "Eintrag 1 von 3");
    forms().tickTimers();
    EXPECT_EQ(rowsOf(QStringLiteral("15.03.2026")), 1);
}

// The overall list shows its selected line, the shown day's, when it opens and after it was
// read again at a day change: today's day, last in the list, needs no End.
TEST_F(TodaysDayTest, TheOverallListShowsTheShownDaysLine) {
    const auto selectedInView = [](plat::forms::ListBox& list) {
        auto* view = qobject_cast<QListView*>(list.widget());
        if (!view)
            return false;
        const QModelIndex current = view->currentIndex();
        return current.isValid() && current.row() == list.listIndex() &&
               view->viewport()->rect().contains(view->visualRect(current));
    };
    Clock::setFixed(QDateTime(QDate(2026, 3, 14), QTime(23, 59, 59)));
    QList<Day> days;
    for (int i = 50; i >= 0; --i) {
        const QDate d = QDate(2026, 3, 14).addDays(-i);
        days.append({d.toString(QStringLiteral("dd.MM.yyyy")), QStringLiteral("Tag")});
    }
    makeDays(days);
    ASSERT_EQ(start(), StartupResult::Running);
    forms().tickTimers();
    clickOn(hm().Command3D9);
    auto& overall = forms().get<mala>();
    ASSERT_TRUE(overall.isShown());
    auto& list = overall.Schnelleauswahlliste;
    ASSERT_EQ(list.listCount(), 51);
    EXPECT_EQ(list.listIndex(), 50);
    EXPECT_TRUE(selectedInView(list)) << "the shown day's line is out of sight";

    tickAt(QDateTime(QDate(2026, 3, 15), QTime(0, 0, 0)));
    ASSERT_EQ(hm().Feld(13).text(), "15.03.2026");
    plat::forms::Application::current().doEvents();
    EXPECT_EQ(list.listCount(), 52);
    EXPECT_EQ(list.listIndex(), 51);
    EXPECT_TRUE(selectedInView(list)) << "the new day's line is out of sight";
}

} // namespace orbendal::test
