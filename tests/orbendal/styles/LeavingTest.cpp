#include "tests/orbendal/core/PlannerFixture.h"
#include "tests/support/HeldElsewhere.h"

#include "orbendal/core/Orbendal.h"
#include "orbendal/settings/Styles.h"
#include "orbendal/styles/dbselect.h"
#include "platform/db/Database.h"
#include "platform/db/FileCheck.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/system/ProfileFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <functional>
#include <string>

namespace orbendal::test {

using plat::forms::vbNo;
using plat::forms::vbOK;
using plat::forms::vbYes;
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

namespace {

enum class Way {
    Choice,     // the chooser's "Auswählen": the choice recorded, the program ends
    OtherFile,  // "MDB Öffnen"
    Compaction, // the chooser's "Kompaktieren" of the open file
    EndAtOnce,  // "Programm sofort beenden"
};

struct WayWithAnEdit {
    const char* name;
    Way way;
};

const WayWithAnEdit kWaysWithAnEdit[] = {
    {"Choice", Way::Choice},
    {"OtherFile", Way::OtherFile},
    {"Compaction", Way::Compaction},
    {"EndAtOnce", Way::EndAtOnce},
};

} // namespace

// A day being edited, its title typed over and not saved, when the user takes a way out of
// the file.
class AWayOutWithAnEditOpen : public PlannerTest, public ::testing::WithParamInterface<WayWithAnEdit> {
protected:
    void SetUp() override {
        PlannerTest::SetUp();
        makeDays({{QStringLiteral("10.03.2026"), QStringLiteral("Zehnter")},
                  {QStringLiteral("14.03.2026"), QStringLiteral("Heute")}});
        ASSERT_TRUE(QFile::copy(work("Plenvo.mdb"), work("Termine.mdb")));
        ASSERT_EQ(start(), StartupResult::Running);
    }
    void TearDown() override {
        QDir::setCurrent(QDir::tempPath()); // the start made the working folder current
        PlannerTest::TearDown();
    }
    static QString ini(const char* key) {
        return plat::sys::ProfileFile::getString(QStringLiteral("Plenvo.INI"), QStringLiteral("Databases"),
                                                 QString::fromLatin1(key), QStringLiteral("-"));
    }
    dbselect& chooser() {
        auto& app = forms();
        if (auto* w = app.peek<dbselect>(); w && w->isShown())
            return *w;
        if (auto* styles = app.peek<Styles>(); !styles || !styles->isShown())
            clickOn(hm().menubotao(1));
        clickOn(app.get<Styles>().dbselectButton);
        return app.get<dbselect>();
    }
    // The way out as a user takes it, the question about the edit answered with answer.
    void leave(int answer) {
        const QString ask = QStringLiteral("Bearbeitung abbrechen ?");
        switch (GetParam().way) {
        case Way::Choice: {
            dbselect& w = chooser();
            for (int i = 0; i < w.File1.listCount(); ++i)
                if (QFileInfo(w.File1.list(i)).fileName() == QLatin1String("Termine.mdb"))
                    suite::test::clickRow(w.File1, i);
            ASSERT_EQ(w.Label2.caption(), "Termine.mdb");
            dialogs().answerMsgBox(answer, ask);
            clickOn(w.Command1);
            break;
        }
        case Way::OtherFile:
            if (auto* styles = forms().peek<Styles>(); !styles || !styles->isShown())
                clickOn(hm().menubotao(1));
            dialogs().answerOpen(work("Termine.mdb"));
            dialogs().answerMsgBox(answer, ask);
            clickOn(forms().get<Styles>().Command22);
            break;
        case Way::Compaction: {
            dbselect& w = chooser();
            ASSERT_EQ(w.Label2.caption(), "Plenvo.mdb");
            dialogs().answerMsgBox(vbYes, QStringLiteral("Wollen Sie die Datenbank"));
            dialogs().answerMsgBox(answer, ask);
            if (answer == vbYes)
                dialogs().answerMsgBox(vbOK, QStringLiteral("wurde erfolgreich kompaktiert !"));
            clickOn(w.Command4);
            break;
        }
        case Way::EndAtOnce:
            dialogs().answerMsgBox(answer, ask);
            clickOn(hm().SSCommand1);
            break;
        }
    }
};

// Each way out asks about the open edit as the close box does. No keeps the program, the file,
// the edit and its typed text as they were; Yes drops the edit unsaved and the way goes on.
TEST_P(AWayOutWithAnEditOpen, AsksFirstAndOnNoChangesNothing) {
    const Way way = GetParam().way;
    clickOn(hm().AdresseAendern);
    ASSERT_TRUE(hm().editOpen());
    retype(hm().Feld(1), QStringLiteral("ungespeichert"));
    const QString recorded = ini("Filename");

    leave(vbNo);
    EXPECT_EQ(dialogs().pending(), 0) << "not asked";
    ASSERT_FALSE(forms().ended());
    EXPECT_TRUE(hm().editOpen());
    EXPECT_EQ(hm().Feld(1).text(), "ungespeichert");
    EXPECT_EQ(om().PlannerDb.path(), work("Plenvo.mdb"));
    EXPECT_TRUE(om().DayRs.isOpen());
    // The chooser records the file shown before it asks to compact it, edit or not.
    if (way != Way::Compaction) {
        EXPECT_EQ(ini("Filename"), recorded);
    }
    EXPECT_FALSE(QFileInfo::exists(work("Plenvo.bak"))) << "compacted";
    EXPECT_FALSE(QFileInfo::exists(work("Plenvo.CFG"))) << "settings written for an end";

    leave(vbYes);
    EXPECT_EQ(dialogs().pending(), 0);
    EXPECT_EQ(forms().ended(), way == Way::Choice || way == Way::EndAtOnce);
    if (!forms().ended()) {
        EXPECT_FALSE(hm().editOpen());
        // The other file shows its first day, the compacted one the day it showed.
        EXPECT_EQ(hm().Feld(1).text(), way == Way::OtherFile ? "Zehnter" : "Heute");
    }
    switch (way) {
    case Way::Choice:
        EXPECT_EQ(ini("Filename"), "Termine.mdb");
        break;
    case Way::OtherFile:
        EXPECT_EQ(om().PlannerDb.path(), work("Termine.mdb"));
        break;
    case Way::Compaction:
        EXPECT_TRUE(QFileInfo::exists(work("Plenvo.bak")));
        EXPECT_EQ(om().PlannerDb.path(), work("Plenvo.mdb"));
        break;
    case Way::EndAtOnce:
        EXPECT_TRUE(QFileInfo::exists(work("Plenvo.CFG")));
        break;
    }
    EXPECT_EQ(stored(QStringLiteral("14.03.2026"), QStringLiteral("Titulo")), "Heute");
}

INSTANTIATE_TEST_SUITE_P(LeavingTest, AWayOutWithAnEditOpen, ::testing::ValuesIn(kWaysWithAnEdit),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace orbendal::test
