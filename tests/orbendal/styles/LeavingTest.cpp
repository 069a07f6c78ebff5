#include "tests/orbendal/core/PlannerFixture.h"
#include "tests/support/DamagedDatabase.h"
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
class PlannerWithAnEdit : public PlannerTest {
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
    void editShownDay() {
        clickOn(hm().AdresseAendern);
        ASSERT_TRUE(hm().editOpen());
        retype(hm().Feld(1), QStringLiteral("ungespeichert"));
    }
    // "MDB Öffnen" of path, the file dialog answered; then the message with words asked, if
    // any, answered with answer.
    void openOther(const QString& path, const QString& asked = {}, int answer = plat::forms::vbOK) {
        if (auto* styles = forms().peek<Styles>(); !styles || !styles->isShown())
            clickOn(hm().menubotao(1));
        dialogs().answerOpen(path);
        if (!asked.isEmpty())
            dialogs().answerMsgBox(answer, asked);
        clickOn(forms().get<Styles>().Command22);
    }
};

class AWayOutWithAnEditOpen : public PlannerWithAnEdit, public ::testing::WithParamInterface<WayWithAnEdit> {
protected:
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
            openOther(work("Termine.mdb"), ask, answer);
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
    editShownDay();
    const QString recorded = ini("Filename");
    const auto iniFile = [] {
        QFile f(plat::sys::ProfileFile::resolve(QStringLiteral("Plenvo.INI")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("none");
    };
    const QByteArray iniBefore = iniFile();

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
        EXPECT_EQ(iniFile(), iniBefore);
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

class AWayThatDoesNotGoOn;

namespace {

// A way out of the file with an edit open that does not go on: the file picked is refused,
// or the choice cannot be recorded. Nothing is asked about the edit.
struct StayingWay {
    const char* name;
    // Makes what the way meets, scripts its refusal and takes the way.
    std::function<void(AWayThatDoesNotGoOn&)> act;
};

void PrintTo(const StayingWay& way, std::ostream* os) {
    *os << way.name;
}

const QString kNotOpened = QStringLiteral("kann nicht geöffnet werden");

} // namespace

class AWayThatDoesNotGoOn : public PlannerWithAnEdit, public ::testing::WithParamInterface<StayingWay> {
public:
    using PlannerWithAnEdit::chooser;
    using PlannerWithAnEdit::dialogs;
    using PlannerWithAnEdit::openOther;
    using PlannerWithAnEdit::work;
};

namespace {

const StayingWay kStayingWays[] = {
    {"OtherFile_not_a_database",
     [](AWayThatDoesNotGoOn& t) {
         QFile foreign(t.work("fremd.mdb"));
         ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
         foreign.write(QByteArray(4096, '\x5a'));
         foreign.close();
         t.openOther(t.work("fremd.mdb"), kNotOpened);
     }},
    {"OtherFile_of_the_address_book",
     [](AWayThatDoesNotGoOn& t) {
         auto db = plat::db::Database::createFromSchema(
             t.work("adressen.mdb"), QStringLiteral("AddressRecord"), QStringLiteral("Adressen"));
         ASSERT_TRUE(db);
         db->close();
         t.openOther(t.work("adressen.mdb"), kNotOpened);
     }},
    {"OtherFile_damaged",
     [](AWayThatDoesNotGoOn& t) {
         ASSERT_TRUE(suite::test::makeDamagedDb(t.work("kaputt.mdb"), QStringLiteral("DayEntryRecord"),
                                                QStringLiteral("Plenvo"), QStringLiteral("Titulo")));
         t.openOther(t.work("kaputt.mdb"), kNotOpened);
     }},
    {"OtherFile_missing", [](AWayThatDoesNotGoOn& t) { t.openOther(t.work("fehlt.mdb"), kNotOpened); }},
    {"OtherFile_another_program_writes",
     [](AWayThatDoesNotGoOn& t) {
         suite::test::HeldElsewhere writer(t.work("Termine.mdb"), suite::test::HeldElsewhere::How::Writing);
         ASSERT_TRUE(writer.holds()) << writer.said().toStdString();
         t.openOther(t.work("Termine.mdb"), QStringLiteral("wird gerade von einem anderen Programm benutzt"));
     }},
    {"Choice_that_cannot_be_recorded",
     [](AWayThatDoesNotGoOn& t) {
         dbselect& w = t.chooser();
         // A folder in the place of the INI file: nothing can be written there.
         const QString iniPath = plat::sys::ProfileFile::resolve(QStringLiteral("Plenvo.INI"));
         QFile::remove(iniPath);
         ASSERT_TRUE(QDir().mkpath(iniPath + QStringLiteral("/x")));
         t.dialogs().answerMsgBox(vbOK, QStringLiteral("kann nicht geschrieben werden"));
         clickOn(w.Command1);
         ASSERT_TRUE(QDir(iniPath).removeRecursively());
     }},
};

} // namespace

// "MDB Öffnen" and "Auswählen" ask about the open edit only once they know they go on: a way
// that stops before says why and keeps the edit, its typed text and the file open.
TEST_P(AWayThatDoesNotGoOn, KeepsTheEditAndItsTypedText) {
    editShownDay();
    GetParam().act(*this);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(dialogs().pending(), 0) << dialogs().pendingDescriptions().join(" | ").toStdString();
    ASSERT_FALSE(forms().ended());
    EXPECT_TRUE(hm().editOpen()) << "the edit was cancelled";
    EXPECT_EQ(hm().Feld(1).text(), "ungespeichert") << "the typed text is gone";
    EXPECT_EQ(om().PlannerDb.path(), work("Plenvo.mdb"));
    EXPECT_TRUE(om().DayRs.isOpen());

    // Still open, the edit is saved as typed into the file open before.
    clickOn(hm().AdresseAendern);
    EXPECT_FALSE(hm().editOpen());
    EXPECT_EQ(stored(QStringLiteral("14.03.2026"), QStringLiteral("Titulo")), "ungespeichert");
}

INSTANTIATE_TEST_SUITE_P(LeavingTest, AWayThatDoesNotGoOn, ::testing::ValuesIn(kStayingWays),
                         [](const auto& info) { return std::string(info.param.name); });

// The question about the edit comes with nothing of the picked file held: meanwhile another
// program may take the file for itself. Once it has let go, Yes takes the file up and No
// keeps the edit in the file open before.
TEST_F(PlannerWithAnEdit, TheFilePickedIsNotHeldWhileTheEditIsAskedAbout) {
    for (const int answer : {vbNo, vbYes}) {
        SCOPED_TRACE(answer == vbYes ? "Yes" : "No");
        editShownDay();
        bool takenMeanwhile = false;
        clickOn(hm().menubotao(1));
        dialogs().answerCommon(plat::forms::CommonDialogKind::Open, [&](plat::forms::CommonDialogState& s) {
            s.fileName = work("Termine.mdb");
            // While the question that follows is open.
            dialogs().whileAsked([&] {
                suite::test::HeldElsewhere other(work("Termine.mdb"),
                                                 suite::test::HeldElsewhere::How::Compacting);
                takenMeanwhile = other.holds();
            });
            return true;
        });
        dialogs().answerMsgBox(answer, QStringLiteral("Bearbeitung abbrechen ?"));
        clickOn(forms().get<Styles>().Command22);
        EXPECT_EQ(dialogs().pending(), 0);
        EXPECT_TRUE(takenMeanwhile);
        EXPECT_EQ(om().PlannerDb.path(), work(answer == vbYes ? "Termine.mdb" : "Plenvo.mdb"));
        EXPECT_EQ(hm().editOpen(), answer == vbNo);
        EXPECT_EQ(hm().Feld(1).text(), answer == vbYes ? "Zehnter" : "ungespeichert");
        if (answer == vbNo)
            clickOn(hm().AdresseAendern);
    }
}

} // namespace orbendal::test
