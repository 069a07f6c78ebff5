#include "tests/orbendal/views/ViewsFixture.h"

#include "orbendal/core/Orbendal.h"
#include "orbendal/settings/Styles.h"
#include "orbendal/views/mala.h"
#include "platform/db/BeforeRead.h"
#include "platform/db/Database.h"
#include "platform/db/FileCheck.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/system/ProfileFile.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/support/HeldCheck.h"
#include "tests/support/HeldElsewhere.h"
#include "tests/support/OtherProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orbendal::test {

using suite::test::stallOf;

using namespace plat::forms;

class DatabaseChoiceTest : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        makeRows({{"10.03.2026", "Zehnter", "1000000", ""}});
        startPlanner();
        QDir().mkpath(otherDir());
        clickOn(hm().menubotao(1));
    }
    QString otherDir() const { return QFileInfo(workDir()).absolutePath() + QStringLiteral("/kalender"); }
    QString ini(const char* key) const {
        return plat::sys::ProfileFile::getString(QStringLiteral("Plenvo.INI"), QStringLiteral("Databases"),
                                                 QString::fromLatin1(key), QStringLiteral("-"));
    }
    // A planner database with days (date, title) in this order of running numbers.
    void makeOther(const QString& file, const QList<std::pair<QString, QString>>& days) {
        auto db = plat::db::Database::createFromSchema(
            otherDir() + QLatin1Char('/') + file, QStringLiteral("DayEntryRecord"), QStringLiteral("Plenvo"));
        ASSERT_TRUE(db);
        auto rs = db->openRecordset(QStringLiteral("Plenvo"));
        ASSERT_TRUE(rs);
        for (const auto& [date, title] : days) {
            ASSERT_TRUE(rs->addNew());
            rs->setValue(QStringLiteral("Datanacimento"), date);
            rs->setValue(QStringLiteral("Titulo"), title);
            // Listed in the overall list as the planner stores a day.
            rs->setValue(QStringLiteral("Tipo"), QStringLiteral("0000001"));
            rs->setValue(QStringLiteral("Firma"), QString(""));
            ASSERT_TRUE(rs->update());
        }
        db->close();
    }
    // The words that a refusal of the file holds; none when it is taken up.
    void choose(const QString& path, const QString& refusal = {}) {
        dialogs().answerOpen(path);
        if (!refusal.isEmpty())
            dialogs().answerMsgBox(vbOK, refusal);
        clickOn(forms().get<Styles>().Command22);
    }
    // The file open before a refused choice stays open: an edit of the shown day is saved.
    void expectTheOpenFileTakesASave() {
        clickOn(hm().AdresseAendern);
        ASSERT_TRUE(hm().editOpen());
        retype(hm().Feld(1), QStringLiteral("Gespeichert"));
        clickOn(hm().AdresseAendern);
        EXPECT_FALSE(hm().editOpen());
        EXPECT_EQ(stored(hm().Feld(13).text(), QStringLiteral("Titulo")), QStringLiteral("Gespeichert"));
    }
    static inline const QString kNotOpened = QStringLiteral("kann nicht geöffnet werden");
    static inline const QString kInUse = QStringLiteral("wird gerade von einem anderen Programm benutzt");
};

// The chosen file becomes the planner's database, ".mdb" added when missing; its days
// come in calendar order, as at start-up, and the next start opens the same file.
TEST_F(DatabaseChoiceTest, AChosenPlannerDatabaseIsOpenedAndRemembered) {
    makeOther(QStringLiteral("Termine.mdb"),
              {{"02.05.2026", "Später"}, {"30.04.2026", "Früher"}, {"01.05.2026", "Mitte"}});
    choose(otherDir() + QStringLiteral("/Termine"));
    const auto& asked = dialogs().last().state;
    EXPECT_EQ(asked.initDir, workDir());
    EXPECT_EQ(asked.fileName, QStringLiteral("Plenvo.mdb"));
    EXPECT_EQ(asked.dialogTitle,
              workDir() + QStringLiteral(" - Escolha um banco de dados  .mdb  para abrir..."));
    auto& s = om();
    EXPECT_EQ(s.PlannerWorkDir, otherDir());
    EXPECT_EQ(s.PlannerDbFileName, QStringLiteral("Termine.mdb"));
    EXPECT_EQ(s.DayTableName, QStringLiteral("Plenvo"));
    EXPECT_EQ(ini("Workdir"), otherDir());
    EXPECT_EQ(ini("Filename"), QStringLiteral("Termine.mdb"));
    EXPECT_EQ(ini("DbPlenvo"), QStringLiteral("Plenvo"));
    EXPECT_EQ(s.DayRs.recordCount(), 3);
    EXPECT_EQ(QDir::currentPath(), otherDir());
    EXPECT_EQ(hm().SortiertNach.caption(), QStringLiteral("Datanascimento"));
    QStringList walked{hm().Feld(1).text()};
    for (int i = 0; i < 2; ++i) {
        clickOn(hm().EinznachHinten);
        walked << hm().Feld(1).text();
    }
    EXPECT_EQ(walked, QStringList({"Früher", "Mitte", "Später"}));
}

// The overall list follows "MDB Öffnen": whether it was hidden (F5 opens it again) or
// shown at the switch, it lists the days of the file taken up, and a line opens its day
// there, not the day of that line's place or number in the file left.
TEST_F(DatabaseChoiceTest, TheOverallListListsTheDaysOfTheFileTakenUp) {
    makeOther(QStringLiteral("Termine.mdb"),
              {{"02.05.2026", "Später"}, {"30.04.2026", "Früher"}, {"01.05.2026", "Mitte"}});
    auto dates = [](plat::forms::ListBox& list) {
        QStringList out;
        for (int i = 0; i < list.listCount(); ++i)
            out << list.list(i).left(10);
        return out;
    };
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown at the switch" : "hidden at the switch");
        if (om().PlannerDbFileName != QLatin1String("Plenvo.mdb"))
            choose(workDir() + QStringLiteral("/Plenvo.mdb"));
        typeKey(hm().Bemerkung, Qt::Key_F5);
        auto& o = forms().get<mala>();
        ASSERT_TRUE(o.isShown());
        ASSERT_EQ(dates(o.Schnelleauswahlliste), QStringList({"10.03.2026", "14.03.2026"}));
        if (!shown)
            typeKey(o.Schnelleauswahlliste, Qt::Key_Escape);
        choose(otherDir() + QStringLiteral("/Termine.mdb"));
        ASSERT_EQ(om().PlannerDbFileName, QStringLiteral("Termine.mdb"));
        if (!shown)
            typeKey(hm().Bemerkung, Qt::Key_F5);
        ASSERT_TRUE(o.isShown());
        EXPECT_EQ(dates(o.Schnelleauswahlliste), QStringList({"30.04.2026", "01.05.2026", "02.05.2026"}));
        EXPECT_EQ(o.Label3.caption(), "3");
        clickRow(o.Schnelleauswahlliste, 1);
        EXPECT_EQ(hm().Feld(13).text(), "01.05.2026");
        EXPECT_EQ(hm().Feld(1).text(), "Mitte");
        typeKey(o.Schnelleauswahlliste, Qt::Key_Escape);
    }
}

// A cancel, a damaged, foreign or missing file: a message (not for the cancel) that names
// the file once, and the planner goes on with its database, the INI file untouched.
TEST_F(DatabaseChoiceTest, ABadChoiceChangesNothing) {
    QFile damaged(otherDir() + QStringLiteral("/kaputt.mdb"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(4096, '\x5a'));
    damaged.close();
    ASSERT_TRUE(suite::test::makeDamagedDb(otherDir() + QStringLiteral("/beschaedigt.mdb"),
                                           QStringLiteral("DayEntryRecord"), QStringLiteral("Plenvo"),
                                           QStringLiteral("Titulo")));
    {
        auto db =
            plat::db::Database::createFromSchema(otherDir() + QStringLiteral("/adressen.mdb"),
                                                 QStringLiteral("AddressRecord"), QStringLiteral("Adressen"));
        ASSERT_TRUE(db);
        db->close();
    }
    const QString shown = hm().Feld(1).text();
    const char* files[] = {nullptr, "kaputt.mdb", "beschaedigt.mdb", "adressen.mdb", "fehlt.mdb"};
    for (const char* f : files) {
        SCOPED_TRACE(f ? f : "cancel");
        if (f) {
            const QString path = otherDir() + QLatin1Char('/') + QString::fromLatin1(f);
            choose(path, kNotOpened);
            EXPECT_EQ(dialogs().last().prompt.count(path), 1) << dialogs().last().prompt.toStdString();
        } else {
            dialogs().cancelCommon(CommonDialogKind::Open);
            clickOn(forms().get<Styles>().Command22);
        }
        EXPECT_EQ(om().PlannerWorkDir, workDir());
        EXPECT_EQ(om().PlannerDbFileName, QStringLiteral("Plenvo.mdb"));
        EXPECT_TRUE(om().DayRs.isOpen());
        EXPECT_EQ(ini("Filename"), QStringLiteral("-"));
        EXPECT_EQ(hm().Feld(1).text(), shown);
    }
}

// A large file is looked at bounded, as at the start; it is read whole after the switch,
// off the window thread, with the start's verdicts.
TEST_F(DatabaseChoiceTest, ALargeChosenFileIsReadWholeAfterTheSwitch) {
    const struct {
        const char* file;
        bool damaged;
    } cases[] = {{"gross.mdb", false}, {"kaputt.mdb", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = otherDir() + QLatin1Char('/') + QString::fromLatin1(c.file);
        makeOther(QString::fromLatin1(c.file), {});
        addDaysUpToToday(path, 6000);
        if (c.damaged)
            damageUnreadPage(path);
        plat::db::FileCheck::Hold hold;
        choose(path);
        EXPECT_EQ(om().PlannerDbFileName, QString::fromLatin1(c.file));
        EXPECT_TRUE(om().PlannerFileCheck.running()) << "the window thread read only the first look";
        if (c.damaged)
            dialogs().answerMsgBox(vbOK, QStringLiteral("ist beschädigt"));
        suite::test::letTheVerdictCome(hold, om().PlannerFileCheck);
        EXPECT_EQ(dialogs().pending(), 0);
        EXPECT_EQ(om().DayRs.isOpen(), !c.damaged);
        EXPECT_EQ(hm().AdresseAendern.enabled(), !c.damaged);
    }
}

// A file another program is writing when its table list is read is in use, not a file
// without a day table: the planner says so in its own words and goes on with its database.
TEST_F(DatabaseChoiceTest, AFileAnotherProgramIsWritingIsInUseNotForeign) {
    const QString path = otherDir() + QStringLiteral("/belegt.mdb");
    makeOther(QStringLiteral("belegt.mdb"), {});
    addDaysUpToToday(path, 6000);
    suite::test::WriterAtRead writer(path, plat::db::BeforeRead::Read::TableList);
    writer.arm();
    choose(path, kInUse);
    ASSERT_TRUE(writer.holds()) << "another program began its write at that read";
    writer.release();
    EXPECT_EQ(dialogs().pending(), 0);
    const QString said = dialogs().last().prompt;
    EXPECT_FALSE(said.contains(QStringLiteral("keine Tabelle"))) << said.toStdString();
    EXPECT_EQ(om().PlannerDbFileName, QStringLiteral("Plenvo.mdb"));
    EXPECT_TRUE(om().DayRs.isOpen());
}

struct HeldFileCase {
    const char* name;
    suite::test::HeldElsewhere::How how;
};

class DatabaseChoiceOfAHeldFile : public DatabaseChoiceTest,
                                  public ::testing::WithParamInterface<HeldFileCase> {};

// "MDB Öffnen" of a file another program writes or compacts waits for it once, briefly: the
// planner says in its own words that the file is in use, and the file open before stays open
// and takes saves.
TEST_P(DatabaseChoiceOfAHeldFile, IsInUseAfterOneShortWait) {
    const QString path = otherDir() + QStringLiteral("/belegt.mdb");
    makeOther(QStringLiteral("belegt.mdb"), {{"01.05.2026", "Mai"}});
    suite::test::HeldElsewhere other(path, GetParam().how);
    ASSERT_TRUE(other.holds()) << other.said().toStdString();
    dialogs().answerOpen(path);
    dialogs().answerMsgBox(vbOK, kInUse);
    EXPECT_LT(stallOf([this] { clickOn(forms().get<Styles>().Command22); }), suite::test::kLongestStallMs);
    EXPECT_EQ(dialogs().pending(), 0);
    EXPECT_EQ(dialogs().last().prompt,
              QStringLiteral("Die Datenbank %1 wird gerade von einem anderen Programm benutzt. Die bisherige "
                             "Datenbank bleibt geöffnet; wählen Sie die Datei noch einmal, sobald das andere "
                             "Programm sie freigibt.")
                  .arg(path));
    EXPECT_EQ(om().PlannerDbFileName, QStringLiteral("Plenvo.mdb"));
    EXPECT_EQ(ini("Filename"), QStringLiteral("-"));

    expectTheOpenFileTakesASave();
}

INSTANTIATE_TEST_SUITE_P(DatabaseChoiceTest, DatabaseChoiceOfAHeldFile,
                         ::testing::Values(HeldFileCase{"Writing", suite::test::HeldElsewhere::How::Writing},
                                           HeldFileCase{"Compacting",
                                                        suite::test::HeldElsewhere::How::Compacting}),
                         [](const auto& info) { return std::string(info.param.name); });

// Another program takes the file over each read of "MDB Öffnen" and lets it go again a while
// later, each hold shorter than a wait: the window waits for it about a second in all, not
// a second for each read, and the file open before stays open and takes saves.
TEST_F(DatabaseChoiceTest, AFileTakenAtEachReadIsWaitedForOnceInAll) {
    const QString path = otherDir() + QStringLiteral("/belegt.mdb");
    makeOther(QStringLiteral("belegt.mdb"), {{"01.05.2026", "Mai"}, {"02.05.2026", "Mai 2"}});
    suite::test::TakesAndLetsGo other(path);
    other.takeAtEachRead(suite::test::HeldElsewhere::How::Writing, 800);
    dialogs().answerOpen(path);
    dialogs().answerMsgBox(vbOK, kInUse);
    EXPECT_LT(stallOf([this] { clickOn(forms().get<Styles>().Command22); }), suite::test::kLongestStallMs);
    EXPECT_GE(other.takes(), 2) << "a read after the first wait met the other program again";
    EXPECT_EQ(dialogs().pending(), 0);
    EXPECT_EQ(om().PlannerDbFileName, QStringLiteral("Plenvo.mdb"));

    expectTheOpenFileTakesASave();
}

} // namespace orbendal::test
