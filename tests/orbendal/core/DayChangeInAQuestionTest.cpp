#include "tests/orbendal/core/PlannerFixture.h"
#include "tests/support/HeldElsewhere.h"

#include "orbendal/core/Orbendal.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/system/Clock.h"

#include <QDir>

namespace orbendal::test {

using plat::sys::Clock;
using suite::test::HeldElsewhere;

namespace {

const QString kInUse = QStringLiteral("von einem anderen Programm benutzt");
const QDateTime kEvening(QDate(2026, 3, 14), QTime(23, 59, 59));
const QDateTime kMidnight(QDate(2026, 3, 15), QTime(0, 0, 0));

struct DueCase {
    const char* name;
    bool putOffForTheFile; // the day change was seen while another program held the file
};

} // namespace

class DayChangeInAQuestion : public PlannerTest, public ::testing::WithParamInterface<DueCase> {
protected:
    void TearDown() override {
        QDir::setCurrent(QDir::tempPath()); // the start made the working folder current
        PlannerTest::TearDown();
    }
    QString file() const { return work(QStringLiteral("Plenvo.mdb")); }
};

// "Löschen" while today's day is due (past midnight, or put off while another program held
// the file): the clock ticks inside the question's own event loop. The tick makes no day and
// moves nothing; "Ja" deletes the day the question named; today's day is made afterwards,
// once.
TEST_P(DayChangeInAQuestion, WaitsForTheAnswerAndIsMadeOnceAfterwards) {
    Clock::setFixed(kEvening);
    makeDays({{"13.03.2026", "Freitag"}, {"14.03.2026", "Samstag"}});
    ASSERT_EQ(start(), StartupResult::Running);
    forms().tickTimers();
    ASSERT_EQ(hm().Feld(13).text(), "14.03.2026");
    QDateTime inTheQuestion = kMidnight;
    if (GetParam().putOffForTheFile) {
        HeldElsewhere other(file(), HeldElsewhere::How::Writing);
        ASSERT_TRUE(other.holds()) << other.said().toStdString();
        Clock::setFixed(kMidnight);
        forms().tickTimers();
        ASSERT_TRUE(hm().Panel3D3.caption().contains(kInUse)) << hm().Panel3D3.caption().toStdString();
        ASSERT_TRUE(om().NewDayPending);
        inTheQuestion = kMidnight.addSecs(1);
    }
    ASSERT_EQ(rowsOf(QStringLiteral("15.03.2026")), 0);
    ASSERT_EQ(hm().Feld(13).text(), "14.03.2026");

    int madeInTheQuestion = -1;
    QString shownInTheQuestion;
    dialogs().answerInEventLoop().whileAsked([&] {
        Clock::setFixed(inTheQuestion);
        forms().tickTimers();
        madeInTheQuestion = rowsOf(QStringLiteral("15.03.2026"));
        shownInTheQuestion = hm().Feld(13).text();
    });
    dialogs().answerMsgBox(plat::forms::vbYes, QStringLiteral("Aktuellen Datensatz löschen ?"));
    clickOn(hm().AdresseLoeschen);
    ASSERT_EQ(dialogs().asked().size(), 1u);
    EXPECT_TRUE(dialogs().last().prompt.contains(QStringLiteral("14.03.2026")))
        << dialogs().last().prompt.toStdString();
    EXPECT_EQ(madeInTheQuestion, 0) << "the tick made a day while the question was open";
    EXPECT_EQ(shownInTheQuestion, "14.03.2026");

    EXPECT_EQ(rowsOf(QStringLiteral("14.03.2026")), 0) << "the day the question named stayed";
    EXPECT_EQ(rowsOf(QStringLiteral("13.03.2026")), 1);
    EXPECT_EQ(rowsOf(QStringLiteral("15.03.2026")), 1) << "today's day was not made after the answer";
    EXPECT_EQ(hm().Feld(13).text(), "15.03.2026");
    EXPECT_FALSE(hm().Panel3D3.caption().contains(kInUse));
    Clock::setFixed(inTheQuestion.addSecs(1));
    forms().tickTimers();
    EXPECT_EQ(rowsOf(QStringLiteral("15.03.2026")), 1);
    EXPECT_EQ(hm().Label5.caption(), "Eintrag 2 von 2");
}

INSTANTIATE_TEST_SUITE_P(DayChangeInAQuestionTest, DayChangeInAQuestion,
                         ::testing::Values(DueCase{"PastMidnight", false}, DueCase{"PutOffForTheFile", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace orbendal::test
