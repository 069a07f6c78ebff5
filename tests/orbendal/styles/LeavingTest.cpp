#include "tests/orbendal/core/PlannerFixture.h"
#include "tests/support/HeldElsewhere.h"

#include "orbendal/core/Orbendal.h"
#include "orbendal/settings/Styles.h"
#include "platform/db/Database.h"
#include "platform/db/FileCheck.h"
#include "platform/forms/ScriptedDialogs.h"

#include <QDir>
#include <QTest>
#include <functional>
#include <string>

namespace orbendal::test {

using suite::test::stallOf;

enum class WayOut {
    OtherFile, // "MDB Öffnen" of another planner file
    Exit,      // "Programm sofort beenden"
};

struct LeavingCase {
    const char* name;
    WayOut way;
};

class LeavingAWaitingCheck : public PlannerTest, public ::testing::WithParamInterface<LeavingCase> {
protected:
    void TearDown() override {
        QDir::setCurrent(QDir::tempPath()); // the start made the working folder current
        PlannerTest::TearDown();
    }
};

// The user leaves a large file whose check of the whole file waits for another program's
// write: the window goes on at once, it does not wait for the check to give up.
TEST_P(LeavingAWaitingCheck, HoldsTheWindowUpNoLongerThanAShortWait) {
    makeDays({});
    addDaysUpToToday(work("Plenvo.mdb"), 6000);
    const QString other = workDir() + "/Termine.mdb";
    {
        auto db = plat::db::Database::createFromSchema(other, QStringLiteral("DayEntryRecord"),
                                                       QStringLiteral("Plenvo"));
        ASSERT_TRUE(db) << db.message().toStdString();
        db->close();
    }
    plat::db::FileCheck::Hold hold;
    ASSERT_EQ(start(), StartupResult::Running);
    ASSERT_TRUE(hold.waitForCheck());
    suite::test::HeldElsewhere writer(work("Plenvo.mdb"), suite::test::HeldElsewhere::How::Writing);
    ASSERT_TRUE(writer.holds()) << writer.said().toStdString();
    hold.release();
    QTest::qWait(300); // the check meets the write and waits for it
    ASSERT_TRUE(om().PlannerFileCheck.running());

    std::function<void()> leave;
    if (GetParam().way == WayOut::OtherFile) {
        clickOn(hm().menubotao(1));
        dialogs().answerOpen(other);
        leave = [this] { clickOn(forms().get<Styles>().Command22); };
    } else {
        leave = [this] { clickOn(hm().SSCommand1); };
    }
    EXPECT_LT(stallOf(leave), suite::test::kLongestStallMs);
    EXPECT_FALSE(om().PlannerFileCheck.running());
    if (GetParam().way == WayOut::OtherFile)
        EXPECT_EQ(om().PlannerDbFileName, QStringLiteral("Termine.mdb"));
    else
        EXPECT_TRUE(forms().ended());
    writer.release();
}

INSTANTIATE_TEST_SUITE_P(LargePlannerFile, LeavingAWaitingCheck,
                         ::testing::Values(LeavingCase{"OtherFile", WayOut::OtherFile},
                                           LeavingCase{"Exit", WayOut::Exit}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace orbendal::test
