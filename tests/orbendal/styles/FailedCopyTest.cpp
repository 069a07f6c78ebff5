#include "tests/orbendal/core/PlannerFixture.h"

#include "tests/support/DamagedDatabase.h"
#include "tests/support/HeldCheck.h"

#include "orbendal/core/Orbendal.h"
#include "orbendal/settings/Styles.h"
#include "orbendal/styles/Form5.h"
#include "orbendal/styles/dbselect.h"
#include "platform/db/FileCheck.h"
#include "platform/forms/ScriptedDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <ostream>
#include <string>

namespace orbendal::test {

using namespace plat::forms;

namespace {

enum class FailedCopy { CompactionRefusedInUse, CompactionFailsOnTheDamage, BackupCopyFails };

struct FailedCopyCase {
    const char* name;
    FailedCopy how;
};

void PrintTo(const FailedCopyCase& c, std::ostream* os) {
    *os << c.name;
}

// Another program, as its own process, keeps the file open until it ends.
class OtherProgramHolding {
public:
    explicit OtherProgramHolding(const QString& path) {
        process_.start(QStringLiteral(SUITE_DB_SAVER), {path, "Plenvo", "Titulo", "hold", "0", "0"});
        QByteArray said;
        while (!said.contains("ready") && process_.waitForReadyRead(10000))
            said += process_.readAllStandardOutput();
        EXPECT_TRUE(said.contains("ready")) << said.toStdString();
    }
    ~OtherProgramHolding() {
        process_.closeWriteChannel();
        process_.waitForFinished(30000);
    }
    OtherProgramHolding(const OtherProgramHolding&) = delete;
    OtherProgramHolding& operator=(const OtherProgramHolding&) = delete;

private:
    QProcess process_;
};

} // namespace

// The planner on a large file damaged where only its whole-file check looks, the check
// held so that it still runs when the file is closed for a compaction or a backup copy.
class FailedCopyTest : public PlannerTest, public ::testing::WithParamInterface<FailedCopyCase> {
protected:
    plat::db::FileCheck::Hold hold;
    QString file() const { return work("Plenvo.mdb"); }

    void compactFromTheChooser(const QString& outcome) {
        clickOn(hm().menubotao(1));
        clickOn(forms().get<Styles>().dbselectButton);
        dialogs().answerMsgBox(vbYes, QStringLiteral("Wollen Sie die Datenbank"));
        dialogs().answerMsgBox(vbOK, QStringLiteral("wurde nicht kompaktiert: ") + outcome);
        clickOn(forms().get<dbselect>().Command4);
    }
    // The exit button's backup into a folder where the copy cannot be written.
    void backUpWhereTheCopyFails() {
        const QString place = QFileInfo(workDir()).absolutePath() + QStringLiteral("/ablage");
        ASSERT_TRUE(QDir().mkpath(place + QStringLiteral("/zu/Plenvo.mdb")));
        dialogs().onModal(QStringLiteral("Form5"), [&](Form& f) {
            auto& b = static_cast<Form5&>(f);
            retype(b.Text3, place);
            retype(b.Text2, QStringLiteral("zu"));
            clickOn(b.Command3D1);
            clickOn(b.Command3D3);
        });
        dialogs().answerMsgBox(vbOK, QStringLiteral("Die Datenbank"));
        clickOn(hm().Command3D1);
    }
};

// Whatever made the copy fail, the planner takes the file up again as when it is chosen:
// it reads it whole once more, tells the damage, closes the days and writes nothing.
TEST_P(FailedCopyTest, ThePlannerChecksItsFileAgain) {
    makeDays({});
    addDaysUpToToday(file(), 6000);
    damageUnreadPage(file());
    ASSERT_EQ(start(), StartupResult::Running);
    ASSERT_TRUE(om().PlannerFileCheck.running());
    const QByteArray before = suite::test::fileDigest(file());

    switch (GetParam().how) {
    case FailedCopy::CompactionRefusedInUse: {
        OtherProgramHolding other(file());
        compactFromTheChooser(QStringLiteral("sie ist in einem anderen Programm geöffnet"));
        break;
    }
    case FailedCopy::CompactionFailsOnTheDamage:
        compactFromTheChooser(QStringLiteral("Die Datenbank konnte nicht komprimiert werden"));
        break;
    case FailedCopy::BackupCopyFails:
        backUpWhereTheCopyFails();
        break;
    }
    EXPECT_EQ(dialogs().pending(), 0);
    EXPECT_TRUE(om().PlannerFileCheck.running()) << "the file is read whole again";

    dialogs().answerMsgBox(vbOK, QStringLiteral("ist beschädigt"));
    suite::test::letTheVerdictCome(hold, om().PlannerFileCheck);
    EXPECT_EQ(dialogs().pending(), 0);
    EXPECT_FALSE(om().DayRs.isOpen());
    EXPECT_EQ(hm().Label5.caption(), "Eintrag 0 von 0");
    EXPECT_FALSE(hm().AdresseAendern.enabled());
    typeKey(hm().Feld(1), Qt::Key_F3);
    EXPECT_FALSE(hm().editOpen());
    EXPECT_EQ(suite::test::fileDigest(file()), before) << "nothing went into the damaged file";
}

INSTANTIATE_TEST_SUITE_P(
    LargeDamagedFile, FailedCopyTest,
    ::testing::Values(FailedCopyCase{"CompactionRefusedInUse", FailedCopy::CompactionRefusedInUse},
                      FailedCopyCase{"CompactionFailsOnTheDamage", FailedCopy::CompactionFailsOnTheDamage},
                      FailedCopyCase{"BackupCopyFails", FailedCopy::BackupCopyFails}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace orbendal::test
