#include "tests/orbendal/core/PlannerFixture.h"
#include "tests/support/HeldCheck.h"
#include "tests/support/HeldElsewhere.h"

#include "orbendal/core/Orbendal.h"
#include "orbendal/views/mala.h"
#include "platform/db/FileCheck.h"
#include "platform/forms/ScriptedDialogs.h"

#include <QDir>
#include <QMap>
#include <algorithm>
#include <functional>

namespace orbendal::test {

using namespace plat::forms;
using suite::test::HeldElsewhere;
using suite::test::TakesAndLetsGo;

namespace {

constexpr int kDays = 4000;
const QString kInUse = QStringLiteral("von einem anderen Programm benutzt");

} // namespace

// The planner started on a file of a few thousand days, up to today's, each with its
// running number in date order.
class ShownDayTest : public PlannerTest {
protected:
    void SetUp() override {
        PlannerTest::SetUp();
        makeDays({});
        addDaysUpToToday(file(), kDays);
        plat::db::FileCheck::Hold hold;
        ASSERT_EQ(start(), StartupResult::Running);
        suite::test::letTheVerdictCome(hold, om().PlannerFileCheck);
        forms().tickTimers();
        ASSERT_EQ(hm().Label5.caption(), QStringLiteral("Eintrag %1 von %1").arg(kDays));
    }
    void TearDown() override {
        QDir::setCurrent(QDir::tempPath()); // the start made the working folder current
        PlannerTest::TearDown();
    }
    QString file() const { return work(QStringLiteral("Plenvo.mdb")); }

    // What the window shows of its day: number, date, title, position.
    QStringList shown() {
        return {hm().Laufendenummer.caption(), hm().Feld(13).text(), hm().Feld(1).text(),
                hm().Label5.caption()};
    }
    // The day shown is the day its position names: its own number, date and title, at its
    // place among the days of the file (all in date order).
    void expectShownIsTheDayAtItsPosition(const QMap<qint64, QStringList>& days) {
        const qint64 number = hm().Laufendenummer.caption().toLongLong();
        ASSERT_TRUE(days.contains(number)) << "shown number " << number;
        EXPECT_EQ(hm().Feld(13).text(), days.value(number).at(0));
        EXPECT_EQ(hm().Feld(1).text(), days.value(number).at(1));
        const auto place = std::distance(days.begin(), days.find(number)) + 1;
        EXPECT_EQ(hm().Label5.caption(), QStringLiteral("Eintrag %1 von %2").arg(place).arg(days.size()));
    }
    int inUseMessages() {
        return int(std::ranges::count_if(dialogs().asked(), [](const ScriptedDialogs::Question& q) {
            return q.kind == QLatin1String("MsgBox") && q.prompt.contains(kInUse);
        }));
    }
    // The user's action, with the in-use message answered should it come: how often it came.
    int actTellingInUse(const std::function<void()>& act) {
        dialogs().clear();
        dialogs().answerMsgBox(vbOK, kInUse);
        act();
        const int told = inUseMessages();
        dialogs().clear();
        return told;
    }
    // "Ändern", a new title, OK: only the day shown takes it.
    void editShownDay(const QString& title) {
        const auto before = daysByNumber();
        const qint64 number = hm().Laufendenummer.caption().toLongLong();
        clickOn(hm().AdresseAendern);
        ASSERT_TRUE(hm().editOpen());
        retype(hm().Feld(1), title);
        clickOn(hm().AdresseAendern);
        ASSERT_FALSE(hm().editOpen());
        auto expected = before;
        expected[number][1] = title;
        EXPECT_EQ(daysByNumber(), expected);
        expectShownIsTheDayAtItsPosition(expected);
    }
    // "Löschen", yes: only the day shown goes.
    void deleteShownDay() {
        const auto before = daysByNumber();
        const qint64 number = hm().Laufendenummer.caption().toLongLong();
        dialogs().answerMsgBox(vbYes, QStringLiteral("Aktuellen Datensatz löschen ?"));
        clickOn(hm().AdresseLoeschen);
        auto expected = before;
        expected.remove(number);
        EXPECT_EQ(daysByNumber(), expected);
        expectShownIsTheDayAtItsPosition(expected);
    }
};

namespace {

struct Move {
    const char* name;
    const char* from; // the button that puts the window on the day the move starts from
    std::function<void(Hauptmaske&)> act;
    bool far; // the day it goes to is far from the one shown: it is read from the file
};

const Move kMoves[] = {
    {"first", "Command3D15", [](Hauptmaske& w) { clickOn(w.Command3D16); }, true},
    {"last", "Command3D16", [](Hauptmaske& w) { clickOn(w.Command3D15); }, true},
    {"today", "Command3D16", [](Hauptmaske& w) { clickOn(w.Command2); }, true},
    {"next", "Command3D16", [](Hauptmaske& w) { clickOn(w.EinznachHinten); }, false},
    {"previous", "Command3D15", [](Hauptmaske& w) { clickOn(w.EinzNachvorne); }, false},
};

} // namespace

// A move whose day another program keeps from being read leaves the window on the day it
// shows, position and all, and says once that the file is in use; once the other program
// has let go, "Ändern" with OK and "Löschen" change the day shown and no other.
TEST_F(ShownDayTest, AMoveThatCannotReadItsDayKeepsTheShownDayAndEditsChangeOnlyIt) {
    int told = 0;
    for (const Move& m : kMoves) {
        SCOPED_TRACE(m.name);
        clickOn(*hm().control(QString::fromLatin1(m.from)));
        forms().tickTimers(); // the clock's tick puts the today button in line with the day
        ASSERT_TRUE(hm().Command2.enabled() || std::string(m.name) != "today");
        const QStringList wasShown = shown();
        {
            HeldElsewhere other(file(), HeldElsewhere::How::Writing);
            ASSERT_TRUE(other.holds()) << other.said().toStdString();
            const int toldNow = actTellingInUse([&] { m.act(hm()); });
            // A day near the one shown may have been read with it; a far one is read now.
            if (m.far || shown() == wasShown) {
                EXPECT_EQ(toldNow, 1) << "the window said nothing";
                EXPECT_EQ(shown(), wasShown);
            } else {
                EXPECT_EQ(toldNow, 0);
            }
            told += toldNow;
        }
        const auto days = daysByNumber();
        expectShownIsTheDayAtItsPosition(days);
        EXPECT_TRUE(hm().AdresseAendern.enabled());
        editShownDay(QStringLiteral("Geändert ") + QString::fromLatin1(m.name));
        deleteShownDay();
    }
    EXPECT_GE(told, 3);
}

// Another program that takes the file for a while at each move and lets it go again: the
// window shows the day its position names, whether the move waited it out or not.
TEST_F(ShownDayTest, AMoveAgainstAWriterInBurstsShowsTheDayItsPositionNames) {
    TakesAndLetsGo other(file());
    for (const Move& m : kMoves) {
        SCOPED_TRACE(m.name);
        clickOn(*hm().control(QString::fromLatin1(m.from)));
        for (int hold : {600, 2500}) {
            SCOPED_TRACE(hold);
            ASSERT_TRUE(other.take(HeldElsewhere::How::Writing, hold)) << other.said().toStdString();
            EXPECT_LE(actTellingInUse([&] { m.act(hm()); }), 1);
            expectShownIsTheDayAtItsPosition(daysByNumber());
        }
    }
    editShownDay(QStringLiteral("Zuletzt"));
}

// A line of the overall list whose day cannot be read keeps the day shown and says so.
TEST_F(ShownDayTest, AnOverallListLineThatCannotReadItsDayKeepsTheShownDay) {
    clickOn(hm().Command3D9);
    auto& list = forms().get<mala>();
    ASSERT_TRUE(list.isShown());
    ASSERT_GT(list.Schnelleauswahlliste.listCount(), 1);
    const QStringList wasShown = shown();
    {
        HeldElsewhere other(file(), HeldElsewhere::How::Writing);
        ASSERT_TRUE(other.holds()) << other.said().toStdString();
        EXPECT_EQ(actTellingInUse([&] { clickRow(list.Schnelleauswahlliste, 0); }), 1)
            << "the window said nothing";
        EXPECT_EQ(shown(), wasShown);
    }
    expectShownIsTheDayAtItsPosition(daysByNumber());
    editShownDay(QStringLiteral("Nach der Liste"));
}

// "Ändern" reads the day again: while another program keeps it from being read, the window
// says so and begins no edit; once the file is free the edit begins from the day as stored.
TEST_F(ShownDayTest, AnEditThatCannotReadItsDayBeginsNothing) {
    clickOn(hm().Command3D16);
    const auto before = daysByNumber();
    const QStringList wasShown = shown();
    {
        HeldElsewhere other(file(), HeldElsewhere::How::Writing);
        ASSERT_TRUE(other.holds()) << other.said().toStdString();
        EXPECT_EQ(actTellingInUse([&] { clickOn(hm().AdresseAendern); }), 1) << "the window said nothing";
        EXPECT_FALSE(hm().editOpen());
        EXPECT_EQ(shown(), wasShown);
        EXPECT_TRUE(hm().EinznachHinten.enabled());
    }
    EXPECT_EQ(daysByNumber(), before);
    editShownDay(QStringLiteral("Danach"));
}

} // namespace orbendal::test
