/*
 * Checks the window that draws the planner's days, first through the page writer alone and then
 * through its button. Two days go into the file before the start; one test feeds a record straight
 * to a recording surface and compares the texts, then clicks the button and compares the count
 * shown. The other holds the file elsewhere, so the click has to end in a message and leave the
 * count as it was.
 */
#include "tests/orbendal/search/SearchFixture.h"
#include "tests/support/HeldElsewhere.h"

#include "orbendal/core/Orbendal.h"
#include "orbendal/search/PlannerPage.h"
#include "orbendal/search/exprint.h"
#include "platform/db/Database.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/print/RecordingSurface.h"

namespace orbendal::test {

class AllEntriesDrawingTest : public PlannerSearchTest {
protected:
    void SetUp() override {
        PlannerSearchTest::SetUp();
        // The first day fills four fields so that the page order shows; the second has only a
        // title.
        makeDays({
            {"01.03.2026",
             {{"Titulo", "Erster"}, {"Nome", "eins"}, {"Bairro", "sieben"}, {"Celular", "Sonntag"}}},
            {"02.03.2026", {{"Titulo", "Zweiter"}}},
        });
        startPlanner();
    }
};

TEST_F(AllEntriesDrawingTest, EachDayIsWrittenInThePageLayoutAndCounted) {
    auto days = plat::db::Database::open(work("Plenvo.mdb"));
    ASSERT_TRUE(days);
    auto rs = days->openRecordset(QStringLiteral("Plenvo"));
    ASSERT_TRUE(rs && rs->moveFirst());
    struct Case {
        bool shortPage;
        QStringList texts;
    } cases[] = {
        {false, {"01.03.2026", "Sonntag", "Erster", "eins", "sieben"}},
        {true, {"Erster"}},
    };
    // The same record is written twice: the full page gives date, Celular, title, Nome and Bairro
    // in that order, the short page the title alone.
    for (const Case& c : cases) {
        plat::print::RecordingSurface s;
        PlannerPage::writeEntry(s, *rs, c.shortPage);
        ASSERT_FALSE(s.pages().empty());
        QStringList got;
        for (const auto& t : s.pages().front().texts())
            if (!t.text.isEmpty())
                got << t.text;
        EXPECT_EQ(got, c.texts) << c.shortPage;
    }
    days->close();

    auto& w = forms().get<exprint>();
    w.show();
    clickOn(w.Command1);
    EXPECT_EQ(w.label1.caption(), QString::number(om().DayRs.recordCount()));
}

// Drawn while another program holds the file: the window says why, once, instead of drawing
// nothing as if there were no days.
TEST_F(AllEntriesDrawingTest, ADrawingThatCannotReadTheDaysSaysSo) {
    auto& w = forms().get<exprint>();
    w.show();
    const QString before = w.label1.caption();
    suite::test::HeldElsewhere other(work("Plenvo.mdb"), suite::test::HeldElsewhere::How::Writing);
    ASSERT_TRUE(other.holds()) << other.said().toStdString();
    // The answer is queued before the click because the box is modal; none pending afterwards
    // means it was asked.
    dialogs().answerMsgBox(plat::forms::vbOK, QStringLiteral("von einem anderen Programm benutzt"));
    clickOn(w.Command1);
    EXPECT_EQ(dialogs().pending(), 0) << "the window said nothing";
    EXPECT_EQ(w.label1.caption(), before);
}

} // namespace orbendal::test
