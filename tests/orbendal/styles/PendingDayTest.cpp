#include "tests/orbendal/views/ViewsFixture.h"
#include "tests/support/HeldElsewhere.h"

#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/Orbendal.h"
#include "orbendal/settings/Styles.h"
#include "orbendal/styles/dbselect.h"
#include "platform/db/Database.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/system/Clock.h"

#include <QDir>
#include <QFile>

namespace orbendal::test {

using namespace plat::forms;
using plat::sys::Clock;
using suite::test::HeldElsewhere;

namespace {

const QString kPutOff = QStringLiteral("Der heutige Tag wird angelegt, sobald die Datenbank frei ist.");

} // namespace

// Today's day put off while another program held the file, then the file taken up again
// from the database chooser before the next tick.
class PendingDayTest : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        Clock::setFixed(QDateTime(QDate(2026, 3, 14), QTime(23, 59, 59)));
        makeRows({{"13.03.2026", "Freitag"}, {"14.03.2026", "Samstag"}});
        startPlanner();
        ASSERT_EQ(hm().Feld(13).text(), "14.03.2026");
        {
            HeldElsewhere other(file(), HeldElsewhere::How::Writing);
            ASSERT_TRUE(other.holds()) << other.said().toStdString();
            Clock::setFixed(QDateTime(QDate(2026, 3, 15), QTime(0, 0, 0)));
            forms().tickTimers();
        }
        ASSERT_TRUE(hm().Panel3D3.caption().startsWith(kPutOff)) << hm().Panel3D3.caption().toStdString();
        ASSERT_EQ(rowsOf(QStringLiteral("15.03.2026")), 0);
    }
    void TearDown() override {
        QDir::setCurrent(QDir::tempPath()); // the start made the working folder current
        ViewsTest::TearDown();
    }
    QString file() const { return work(QStringLiteral("Plenvo.mdb")); }
    dbselect& chooser() {
        clickOn(hm().menubotao(1));
        clickOn(forms().get<Styles>().dbselectButton);
        auto& w = forms().get<dbselect>();
        EXPECT_TRUE(w.isShown());
        return w;
    }
    // Five ticks of the clock, a second apart.
    void fiveTicks() {
        for (int s = 1; s <= 5; ++s) {
            Clock::setFixed(QDateTime(QDate(2026, 3, 15), QTime(0, 0, s)));
            forms().tickTimers();
        }
    }
};

// "Kompaktieren" of the open file reopens the same file: the day put off for it is made there
// at the next tick, once, and the status line's word on it goes.
TEST_F(PendingDayTest, OutlivesACompactionOfTheOpenFile) {
    auto& w = chooser();
    dialogs().answerMsgBox(vbYes, QStringLiteral("Wollen Sie die Datenbank"));
    dialogs().answerMsgBox(vbOK, QStringLiteral("wurde erfolgreich kompaktiert !"));
    clickOn(w.Command4);
    ASSERT_EQ(om().PlannerDb.path(), file());
    fiveTicks();
    EXPECT_EQ(rowsOf(QStringLiteral("15.03.2026")), 1);
    EXPECT_EQ(hm().Feld(13).text(), "15.03.2026");
    EXPECT_FALSE(hm().Panel3D3.caption().startsWith(kPutOff)) << hm().Panel3D3.caption().toStdString();
}

// Another file taken up drops the day put off for the file left: made in neither, and the
// status line no longer says it will be.
TEST_F(PendingDayTest, IsDroppedWithTheFileLeftAndSaysSoNoMore) {
    const QString other = work(QStringLiteral("Anderer.mdb"));
    ASSERT_TRUE(QFile::copy(file(), other));
    clickOn(hm().menubotao(1));
    dialogs().answerOpen(other);
    clickOn(forms().get<Styles>().Command22);
    ASSERT_EQ(om().PlannerDb.path(), other);
    EXPECT_FALSE(hm().Panel3D3.caption().startsWith(kPutOff)) << hm().Panel3D3.caption().toStdString();
    EXPECT_EQ(rowsOf(QStringLiteral("15.03.2026")), 0);
}

} // namespace orbendal::test
