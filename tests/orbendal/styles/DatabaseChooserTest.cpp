#include "tests/orbendal/views/ViewsFixture.h"

#include "tests/support/Compaction.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/HeldElsewhere.h"
#include "tests/support/Leftovers.h"
#include "tests/support/SeenWhileCompacting.h"

#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/Orbendal.h"
#include "orbendal/settings/Styles.h"
#include "orbendal/styles/dbselect.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseCompaction.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/system/Folders.h"
#include "platform/system/ProfileFile.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QProcess>
#include <QStyledItemDelegate>
#include <QTest>

namespace orbendal::test {

using namespace plat::forms;

class DatabaseChooserTest : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        makeRows({{"10.03.2026", "Zehnter", "1000000", ""},
                  {"11.03.2026", "Elfter", "1000000", ""},
                  {"14.03.2026", "Heute", "1000000", ""}});
    }
    // The planner started, its settings window open and the chooser opened from there.
    dbselect& open() {
        startPlanner();
        clickOn(hm().menubotao(1));
        clickOn(forms().get<Styles>().dbselectButton);
        auto& w = forms().get<dbselect>();
        EXPECT_TRUE(w.isShown());
        return w;
    }
    QString ini(const char* key) const {
        return plat::sys::ProfileFile::getString(QStringLiteral("Plenvo.INI"), QStringLiteral("Databases"),
                                                 QString::fromLatin1(key), QStringLiteral("-"));
    }
    static QByteArray bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Titles of the days stored in a database file, in table order.
    static QStringList titles(const QString& path) {
        QStringList out;
        auto db = plat::db::Database::open(path, plat::db::OpenMode::ExclusiveReadOnly);
        if (!db)
            return {QStringLiteral("(kein Öffnen)")};
        auto rs = db->openRecordset(QStringLiteral("Plenvo"));
        for (bool ok = rs && rs->recordCount() > 0 && rs->moveFirst(); ok && !rs->eof(); rs->moveNext())
            out << rs->text(QStringLiteral("Titulo"));
        db->close();
        return out;
    }
    static int rowOf(const ListBox& list, const QString& text) {
        for (int i = 0; i < list.listCount(); ++i)
            if (list.list(i) == text || QFileInfo(list.list(i)).fileName() == text)
                return i;
        return -1;
    }
    static void clickRow(ListBox& list, const QString& text) {
        const int row = rowOf(list, text);
        ASSERT_GE(row, 0) << text.toStdString();
        suite::test::clickRow(list, row);
    }
    static void doubleClickRow(ListBox& list, const QString& text) {
        const int row = rowOf(list, text);
        ASSERT_GE(row, 0) << text.toStdString();
        suite::test::doubleClickRow(list, row);
    }
    // Plenvo.CFG in the working folder whose ninth item names this picture.
    void settingsWithPicture(const QString& picture) {
        QFile f(work(QStringLiteral("Plenvo.CFG")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (int i = 1; i <= 8; ++i)
            f.write("\"\"\r\n");
        f.write("\"" + picture.toLocal8Bit() + "\"\r\n");
    }
    // "Kompaktieren", its question answered, then the message that names the outcome.
    void compact(dbselect& w, int answer, const QString& outcome = {}) {
        dialogs().answerMsgBox(answer, QStringLiteral("Wollen Sie die Datenbank"));
        if (!outcome.isEmpty())
            dialogs().answerMsgBox(vbOK, outcome);
        clickOn(w.Command4);
    }
    // Every name in the working folder that belongs to a database: .mdb and .bak files.
    QStringList databaseFiles() const {
        return QDir(workDir()).entryList({QStringLiteral("*.mdb"), QStringLiteral("*.bak")},
                                         QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
};

// Without INI keys but the folder the window shows the program's defaults, lists the
// databases of the folder and shows the personal picture of the settings file at 1592
// twips wide.
TEST_F(DatabaseChooserTest, TheChooserShowsTheIniValuesTheFolderAndThePicture) {
    QImage(200, 100, QImage::Format_RGB32).save(work(QStringLiteral("ich.png")));
    settingsWithPicture(work(QStringLiteral("ich.png")));
    auto& w = open();
    EXPECT_EQ(w.label1.caption(), workDir());
    EXPECT_EQ(w.Label2.caption(), "Plenvo.mdb");
    EXPECT_EQ(w.Label3.caption(), "Plenvo");
    EXPECT_EQ(w.Dir1.path(), workDir());
    EXPECT_EQ(w.File1.path(), workDir());
    EXPECT_GE(rowOf(w.File1, QStringLiteral("Plenvo.mdb")), 0);
    EXPECT_EQ(om().PlannerSettings[9], work(QStringLiteral("ich.png")));
    EXPECT_TRUE(w.Image1.visible());
    EXPECT_TRUE(w.Image1.stretch());
    EXPECT_NEAR(w.Image1.width(), 1592, 0.5);
    EXPECT_NEAR(w.Image1.height(), 746, 0.5);
    EXPECT_EQ(w.caption(), "");

    // "Schliessen" hides it; a second showing keeps what the lists show.
    clickRow(w.File1, QStringLiteral("Plenvo.mdb"));
    clickOn(w.Command2);
    EXPECT_FALSE(w.isShown());
    clickOn(forms().get<Styles>().dbselectButton);
    EXPECT_TRUE(w.isShown());
    EXPECT_EQ(w.Label2.caption(), "Plenvo.mdb");
}

// The folder list names the sub-folders of the shown folder, so each line is told apart
// (its List keeps the whole path); paths read without a gap after each "/".
TEST_F(DatabaseChooserTest, TheFolderListNamesItsFoldersAndPathsReadWithoutGaps) {
    QDir().mkpath(work(QStringLiteral("Archiv/alt")));
    QDir().mkpath(work(QStringLiteral("Bilder")));
    auto& w = open();
    const auto shown = [&w] {
        auto* view = static_cast<QAbstractItemView*>(w.Dir1.widget());
        auto* lines = static_cast<QStyledItemDelegate*>(view->itemDelegate());
        QStringList out;
        for (int i = 0; i < view->model()->rowCount(); ++i)
            out << lines->displayText(view->model()->index(i, 0).data(), QLocale());
        return out;
    };
    EXPECT_EQ(shown(), QStringList({"Archiv", "Bilder"}));
    EXPECT_EQ(w.Dir1.list(0), work(QStringLiteral("Archiv")));
    doubleClickRow(w.Dir1, QStringLiteral("Archiv"));
    EXPECT_EQ(shown(), QStringList({"alt"}));
    EXPECT_EQ(w.label1.caption(), work(QStringLiteral("Archiv")));

    for (const Control* paths :
         {static_cast<const Control*>(&w.label1), static_cast<const Control*>(&w.Drive1)}) {
        SCOPED_TRACE(paths->name().toStdString());
        const QFontMetrics m(paths->widget()->font());
        EXPECT_LE(m.horizontalAdvance(QLatin1Char('/')) - (m.boundingRect(QLatin1Char('/')).right() + 1), 1);
    }
}

TEST_F(DatabaseChooserTest, PicturesAreFittedToTheImageWidth) {
    const struct {
        QSizeF natural;
        QSizeF shown;
    } cases[] = {
        {{3000, 1500}, {1592, 746}},
        {{1000, 2000}, {1592 * 0.9, 3284 * 0.9}}, // higher than 1164: 90 % once
        {{1692, 1164}, {1592, 1064}},
        {{0, 0}, {1692, 1164}}, // no picture
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.natural.width());
        const QSizeF shown = dbselect::fitPicture(c.natural);
        EXPECT_NEAR(shown.width(), c.shown.width(), 0.01);
        EXPECT_NEAR(shown.height(), c.shown.height(), 0.01);
    }
}

// A folder chosen in the list changes the folder shown but not the file until a file is
// clicked; a double click on the file records folder, file and table with the fixed
// telephone keys and ends the planner at once, its database closed and no settings
// written.
TEST_F(DatabaseChooserTest, ADoubleClickedFileIsRecordedAndThePlannerEnds) {
    QDir().mkpath(work(QStringLiteral("kalender")));
    QFile::copy(work(QStringLiteral("Plenvo.mdb")), work(QStringLiteral("kalender/Termine.mdb")));
    auto& w = open();
    doubleClickRow(w.Dir1, work(QStringLiteral("kalender")));
    EXPECT_EQ(w.label1.caption(), work(QStringLiteral("kalender")));
    EXPECT_EQ(w.File1.path(), work(QStringLiteral("kalender")));
    EXPECT_EQ(w.Label2.caption(), "Plenvo.mdb");
    clickRow(w.File1, QStringLiteral("Termine.mdb"));
    EXPECT_EQ(w.Label2.caption(), "Termine.mdb");
    EXPECT_FALSE(forms().ended());

    doubleClickRow(w.File1, QStringLiteral("Termine.mdb"));
    EXPECT_TRUE(forms().ended());
    EXPECT_FALSE(om().PlannerDb.isOpen());
    EXPECT_FALSE(om().DayRs.isOpen());
    EXPECT_EQ(ini("Workdir"), work(QStringLiteral("kalender")));
    EXPECT_EQ(ini("Filename"), "Termine.mdb");
    EXPECT_EQ(ini("Filenametel"), "Telephone.mdb");
    EXPECT_EQ(ini("DbPlenvo"), "Plenvo");
    EXPECT_EQ(ini("DbTelephone"), "Telephone");
    EXPECT_FALSE(QFileInfo::exists(work(QStringLiteral("Plenvo.CFG"))));
}

// Another place of the drive list shows its folder; "Auswählen" then records it with the
// file name read before. An INI file that cannot be written is reported and the planner
// goes on.
TEST_F(DatabaseChooserTest, AnotherPlaceIsRecordedWithTheOldFileNameUnlessTheIniIsNotWritable) {
    auto& w = open();
    // The working folder lies in the root place; the home folder is the next one.
    const QString home = QDir::homePath();
    ASSERT_NE(home, "/");
    ASSERT_EQ(w.Drive1.drive(), "/");
    clickRow(w.Drive1, home);
    EXPECT_EQ(w.Dir1.path(), home);
    EXPECT_EQ(w.File1.path(), home);
    EXPECT_EQ(w.label1.caption(), home);
    EXPECT_EQ(w.Label2.caption(), "Plenvo.mdb");

    // A folder in the place of the INI file: nothing can be written there.
    const QString iniPath = plat::sys::Folders::findCaseInsensitive(plat::sys::Folders::windowsDir(),
                                                                    QStringLiteral("Plenvo.INI"));
    ASSERT_TRUE(QFile::remove(iniPath));
    ASSERT_TRUE(QDir().mkpath(iniPath + QStringLiteral("/x")));
    dialogs().answerMsgBox(vbOK, QStringLiteral("kann nicht geschrieben werden"));
    clickOn(w.Command1);
    EXPECT_FALSE(forms().ended());
    EXPECT_TRUE(om().DayRs.isOpen());

    ASSERT_TRUE(QDir(iniPath).removeRecursively());
    clickOn(w.Command1);
    EXPECT_TRUE(forms().ended());
    EXPECT_EQ(ini("Workdir"), home);
    EXPECT_EQ(ini("Filename"), "Plenvo.mdb");
}

// The open database is closed, compacted and opened again on the day it showed; the
// previous file replaces the old backup, no temporary file stays, and another database
// whose name looks like a temporary copy is left alone.
TEST_F(DatabaseChooserTest, CompactingTheOpenDatabaseKeepsThePreviousFileAsBackup) {
    QFile old(work(QStringLiteral("Plenvo.bak")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("alte Sicherung");
    old.close();
    ASSERT_TRUE(QFile::copy(work(QStringLiteral("Plenvo.mdb")), work(QStringLiteral("Plenv$.mdb"))));
    const QByteArray neighbour = bytes(work(QStringLiteral("Plenv$.mdb")));
    const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(work(QStringLiteral("Plenvo.mdb")), permissions));
    auto& w = open();
    ASSERT_EQ(hm().Feld(1).text(), "Heute");
    clickOn(hm().EinzNachvorne);
    ASSERT_EQ(hm().Feld(1).text(), "Elfter");
    const QStringList before = titles(work(QStringLiteral("Plenvo.mdb")));
    const int pages = suite::test::pageSize(work(QStringLiteral("Plenvo.mdb")));
    compact(w, vbYes, QStringLiteral("wurde erfolgreich kompaktiert !"));
    const auto& asked = dialogs().asked();
    ASSERT_GE(asked.size(), 2u);
    const auto& question = asked[asked.size() - 2];
    const QString path = work(QStringLiteral("Plenvo.mdb"));
    EXPECT_EQ(question.prompt, QStringLiteral("Wollen Sie die Datenbank\r kompaktieren ?\r") + path);
    EXPECT_EQ(question.title, QStringLiteral("Datenbankkompaktierer ") + path);
    EXPECT_EQ(question.buttons, 52);
    EXPECT_EQ(dialogs().last().prompt,
              QStringLiteral("Die datenbank: ") + path + QStringLiteral("\rwurde erfolgreich kompaktiert !"));

    EXPECT_EQ(databaseFiles(), QStringList({"Plenv$.mdb", "Plenvo.bak", "Plenvo.mdb"}));
    EXPECT_EQ(QDir(workDir()).entryList({QStringLiteral("*~tmp~*")}, QDir::Files), QStringList());
    EXPECT_EQ(bytes(work(QStringLiteral("Plenv$.mdb"))), neighbour);
    EXPECT_EQ(titles(path), before);
    EXPECT_EQ(titles(work(QStringLiteral("Plenvo.bak"))), before);
    EXPECT_EQ(suite::test::pageSize(path), pages);
    // Owner, group and others; the user bits only say what this test may do.
    EXPECT_EQ(QFile::permissions(path) & QFileDevice::Permissions(0x7077), permissions);
    EXPECT_TRUE(om().DayRs.isOpen());
    EXPECT_EQ(om().PlannerDb.path(), path);
    EXPECT_EQ(hm().Feld(1).text(), "Elfter");
    EXPECT_EQ(ini("Workdir"), workDir());
    EXPECT_EQ(ini("Filename"), "Plenvo.mdb");
    EXPECT_EQ(ini("DbPlenvo"), "Plenvo");
    EXPECT_TRUE(w.isShown());
}

// From the answered question to the end of a compaction of the open database, the chooser
// is drawn again, the wait cursor shows and a notice says what is done. A file size limit met
// meanwhile (a backup stick's 4 GiB) is named as such; nothing of the compaction stays beside the file (its
// earlier backup went first), which keeps every day, and the planner goes on with it.
TEST_F(DatabaseChooserTest, ACompactionShowsThatItWorksAndNamesAFullDisk) {
    const QString path = work(QStringLiteral("Plenvo.mdb"));
    ASSERT_TRUE(suite::test::loosen(path));
    const QString scratch = QDir(cacheDir()).filePath(QStringLiteral("kompakt.mdb"));
    ASSERT_TRUE(QDir().mkpath(cacheDir()));
    ASSERT_TRUE(plat::db::Database::compact(path, scratch));
    const qint64 whole = QFileInfo(path).size();
    const qint64 compacted = QFileInfo(scratch).size();
    ASSERT_LT(compacted * 2, whole);
    auto& w = open();
    // On the screen, as the user sees it: a window never put there is not drawn.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QStringList days = titles(path);
    const struct {
        const char* step;
        rlim_t limit;      // from the start
        rlim_t limitLater; // from the backup on (the write back)
        const char* says;
    } cases[] = {
        {"backup", rlim_t((compacted + whole) / 2), 0, "wurde nicht kompaktiert: die Sicherung"},
        {"write back", 0, rlim_t(compacted),
         "wurde nicht kompaktiert: die kompaktierte Kopie lässt sich nicht zurückschreiben"},
        {"none", 0, 0, "wurde erfolgreich kompaktiert !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        const bool full = c.limit || c.limitLater;
        QFile old(work(QStringLiteral("Plenvo.bak")));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alte Sicherung");
        old.close();
        std::optional<suite::test::FileSizeLimit> limit;
        suite::test::SeenWhileCompacting seen(w, [&](plat::db::DatabaseCompaction::Step step) {
            if (step == plat::db::DatabaseCompaction::Step::BackupKept && c.limitLater)
                limit.emplace(c.limitLater);
        });
        dialogs().whileAsked([&] { seen.fromNow(); });
        if (c.limit)
            limit.emplace(c.limit);
        compact(w, vbYes, QString::fromUtf8(c.says));
        limit.reset();
        if (full) {
            EXPECT_TRUE(dialogs().last().prompt.endsWith(QStringLiteral("überschreitet die erlaubte Größe.")))
                << dialogs().last().prompt.toStdString();
        }
        EXPECT_EQ(QDir(workDir()).entryList({QStringLiteral("Plenvo.mdb*"), QStringLiteral("Plenvo.bak"),
                                             QStringLiteral("*~tmp~*")},
                                            QDir::Files | QDir::Hidden),
                  full ? QStringList({"Plenvo.mdb"}) : QStringList({"Plenvo.bak", "Plenvo.mdb"}));
        EXPECT_EQ(titles(path), days);
        EXPECT_TRUE(om().DayRs.isOpen());
        ASSERT_TRUE(seen.taken);
        EXPECT_EQ(seen.cursor, Qt::WaitCursor);
        EXPECT_TRUE(seen.noticeShown);
        EXPECT_EQ(seen.notice, QStringLiteral("Die Datenbank ") + QDir::toNativeSeparators(path) +
                                   QStringLiteral("\rwird kompaktiert.\rBitte warten..."));
        EXPECT_GT(seen.drawn, 0);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_NE(suite::test::SeenWhileCompacting::noticeNow(), seen.notice);
    }
}

// "No" to the question records the shown database in the INI file and touches no file.
TEST_F(DatabaseChooserTest, AnsweringNoTouchesNoFile) {
    auto& w = open();
    const QByteArray before = bytes(work(QStringLiteral("Plenvo.mdb")));
    compact(w, vbNo);
    EXPECT_EQ(databaseFiles(), QStringList({"Plenvo.mdb"}));
    EXPECT_EQ(bytes(work(QStringLiteral("Plenvo.mdb"))), before);
    EXPECT_EQ(ini("Filename"), "Plenvo.mdb");
    EXPECT_TRUE(om().DayRs.isOpen());
}

// Whatever step fails, the database stays under its name as it was, the failure is
// reported (never the success notice), and the planner goes on with its day list.
TEST_F(DatabaseChooserTest, AFailedCompactionLeavesTheDatabaseAndSaysWhy) {
    const struct {
        const char* what;
        const char* file;    // the database compacted ("" the open one)
        const char* blocker; // a folder with a file in it under this name
        const char* reason;
    } cases[] = {
        {"damaged file", "kaputt.mdb", "", ""},
        {"missing file", "fehlt.mdb", "", "die Datei gibt es nicht"},
        {"its backup would be itself", "alt.bak", "", "die Sicherung"},
        {"old backup cannot go", "", "Plenvo.bak", "die alte Sicherung"},
    };
    {
        QFile f(work(QStringLiteral("kaputt.mdb")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, '\x5a'));
    }
    ASSERT_TRUE(QFile::copy(work(QStringLiteral("Plenvo.mdb")), work(QStringLiteral("alt.bak"))));
    auto& w = open();
    const QString path = work(QStringLiteral("Plenvo.mdb"));
    const QStringList days = titles(path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = *c.file ? QString::fromLatin1(c.file) : QStringLiteral("Plenvo.mdb");
        const QString target = work(name);
        if (*c.blocker) {
            ASSERT_TRUE(QDir().mkpath(work(QString::fromLatin1(c.blocker)) + QStringLiteral("/x")));
        }
        const QByteArray before = bytes(target);
        w.Label2.setCaption(name);
        const QStringList filesBefore = databaseFiles();
        compact(w, vbYes, QStringLiteral("wurde nicht kompaktiert: ") + QString::fromLatin1(c.reason));
        EXPECT_EQ(bytes(target), before);
        EXPECT_EQ(databaseFiles(), filesBefore);
        EXPECT_EQ(titles(path), days);
        EXPECT_TRUE(om().DayRs.isOpen());
        EXPECT_EQ(om().PlannerDb.path(), path);
        EXPECT_EQ(dialogs().pending(), 0);
        if (*c.blocker) {
            ASSERT_TRUE(QDir(work(QString::fromLatin1(c.blocker))).removeRecursively());
        }
    }
}

// Another program, as its own process, keeps the planner's database open and saves into
// it: "Kompaktieren" says so and leaves the file, every save of the other program is kept,
// and none fails.
TEST_F(DatabaseChooserTest, CompactionIsRefusedWhileAnotherProgramHasTheDatabaseOpen) {
    auto& w = open();
    const QString path = work(QStringLiteral("Plenvo.mdb"));
    QProcess saver;
    saver.start(QStringLiteral(SUITE_DB_SAVER), {path, "Plenvo", "Titulo", "hold", "20", "20"});
    QByteArray said;
    while (!said.contains("ready") && saver.waitForReadyRead(10000))
        said += saver.readAllStandardOutput();
    ASSERT_TRUE(said.contains("ready")) << said.toStdString();
    compact(w, vbYes, QStringLiteral("wurde nicht kompaktiert: sie ist in einem anderen Programm geöffnet"));
    EXPECT_EQ(databaseFiles(), QStringList({"Plenvo.mdb"}));
    EXPECT_TRUE(om().DayRs.isOpen());
    EXPECT_EQ(hm().Feld(1).text(), "Heute");
    saver.write("los\n");
    saver.closeWriteChannel();
    ASSERT_TRUE(saver.waitForFinished(30000));
    said += saver.readAllStandardOutput();
    EXPECT_FALSE(said.contains("fail")) << said.toStdString();
    const QStringList days = titles(path);
    for (int n = 1; n <= 20; ++n)
        EXPECT_TRUE(days.contains(QString::number(n))) << n;
}

// A program not of the suite keeps the planner's database open (no use mark), with its
// journal on disk or off, and commits an edit between the compaction's check of its copy and
// the write back: the edit it was told is stored is in the file, or "Kompaktieren" was refused
// with words; after the compaction that program's next edit goes into the compacted file.
TEST_F(DatabaseChooserTest, CompactionLosesNoCommitOfAProgramNotOfTheSuite) {
    auto& w = open();
    const QString path = work(QStringLiteral("Plenvo.mdb"));
    for (const char* journal : {"DELETE", "OFF"}) {
        SCOPED_TRACE(journal);
        suite::test::PlainSqlProgram plain(path);
        ASSERT_TRUE(plain.ready());
        ASSERT_EQ(plain.run(QStringLiteral("PRAGMA journal_mode=%1").arg(QLatin1String(journal))), "ok");
        QString said;
        {
            plat::db::DatabaseCompaction::AtStep at([&](plat::db::DatabaseCompaction::Step step) {
                if (step == plat::db::DatabaseCompaction::Step::Checked)
                    said = plain.run(
                        QStringLiteral("UPDATE Plenvo SET Titulo = 'Bearbeitet' WHERE Titulo = 'Zehnter'"));
            });
            compact(w, vbYes, QStringLiteral("kompaktiert"));
        }
        const QString told = dialogs().last().prompt;
        ASSERT_FALSE(said.isEmpty()) << told.toStdString();
        SCOPED_TRACE(said.toStdString() + " / " + told.toStdString());
        EXPECT_TRUE(told.contains("erfolgreich kompaktiert"));
        EXPECT_EQ(titles(path).contains(QStringLiteral("Bearbeitet")), said == "ok");
        EXPECT_TRUE(om().DayRs.isOpen());
        const QString danach = QStringLiteral("Danach %1").arg(QLatin1String(journal));
        EXPECT_EQ(
            plain.run(QStringLiteral("UPDATE Plenvo SET Titulo = '%1' WHERE Titulo = 'Elfter'").arg(danach)),
            "ok");
        EXPECT_TRUE(titles(path).contains(danach)) << "a commit after the compaction is not in the file";
        ASSERT_EQ(
            plain.run(QStringLiteral("UPDATE Plenvo SET Titulo = 'Elfter' WHERE Titulo = '%1'").arg(danach)),
            "ok");
    }
}

TEST_F(DatabaseChooserTest, TheBackupNameFollowsTheFileName) {
    const struct {
        const char* path;
        const char* backup;
    } cases[] = {{"/d/Plenvo.mdb", "/d/Plenvo.bak"},    {"/d/TERMINE.MDB", "/d/TERMINE.bak"},
                 {"/d/Plenv$.mdb", "/d/Plenv$.bak"},    {"/d/termine.db", "/d/termine.db.bak"},
                 {"/d/x.a.b", "/d/x.a.b.bak"},          {"/d/.mdb", "/d/.mdb.bak"},
                 {"/d.mdb/Plenvo", "/d.mdb/Plenvo.bak"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(plat::db::DatabaseCompaction::backupName(c.path), c.backup);
    }
}

// The planner set to a database of any name (its INI file names it) and compacted from
// the chooser: the file an older rule took for the backup stays, the old backup goes.
class PlannerBackupNameTest : public DatabaseChooserTest,
                              public ::testing::WithParamInterface<suite::test::BackupName> {};

TEST_P(PlannerBackupNameTest, CompactionReplacesNoFileButTheDatabasesOwnBackup) {
    const auto& c = GetParam();
    const QString chosen = QString::fromLatin1(c.chosen);
    ASSERT_TRUE(QFile::rename(work(QStringLiteral("Plenvo.mdb")), work(chosen)));
    ASSERT_TRUE(plat::sys::ProfileFile::writeString(QStringLiteral("Plenvo.INI"), QStringLiteral("Databases"),
                                                    QStringLiteral("Filename"), chosen));
    for (const auto& [name, content] : {std::pair{c.beside, "fremde Datei"}, {c.backup, "alte Sicherung"}}) {
        QFile f(work(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    auto& w = open();
    ASSERT_EQ(om().PlannerDb.path(), work(chosen));
    const QStringList before = titles(work(chosen));
    compact(w, vbYes, QStringLiteral("wurde erfolgreich kompaktiert !"));
    EXPECT_EQ(QString::fromLatin1(bytes(work(QString::fromLatin1(c.beside)))), "fremde Datei");
    EXPECT_EQ(titles(work(QString::fromLatin1(c.backup))), before);
    EXPECT_EQ(titles(work(chosen)), before);
    QStringList expected{chosen, QString::fromLatin1(c.backup), QString::fromLatin1(c.beside)};
    expected.sort();
    EXPECT_EQ(QDir(workDir()).entryList(expected, QDir::Files, QDir::Name), expected);
    EXPECT_EQ(QDir(workDir()).entryList({QStringLiteral("*~tmp~*")}, QDir::Files), QStringList());
    EXPECT_EQ(hm().Feld(1).text(), "Heute");
}

INSTANTIATE_TEST_SUITE_P(Names, PlannerBackupNameTest, ::testing::ValuesIn(suite::test::kBackupNames));

// The planner's database reached through a symbolic link: the linked file is compacted,
// the link stays and the planner goes on with it; the backup is a file of its own.
TEST_F(DatabaseChooserTest, CompactionThroughALinkCompactsTheLinkedFileAndKeepsTheLink) {
    ASSERT_TRUE(QDir().mkpath(work(QStringLiteral("share"))));
    const QString target = work(QStringLiteral("share/Plenvo.mdb"));
    const QString link = work(QStringLiteral("Plenvo.mdb"));
    ASSERT_TRUE(QFile::rename(link, target));
    ASSERT_TRUE(QFile::link(target, link));
    // An earlier compaction there was cut off, in a folder no start cleans.
    suite::test::placeLeftovers({{work(QStringLiteral("share/Plenvo.mdb.~tmp~Ab12Cd")), true},
                                 {work(QStringLiteral("share/Plenvo.mdb.~tmp~Ab12Cd-journal")), true}});
    const QByteArray before = bytes(target);
    auto& w = open();
    compact(w, vbYes, QStringLiteral("wurde erfolgreich kompaktiert !"));
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_FALSE(QFileInfo(work(QStringLiteral("Plenvo.bak"))).isSymLink());
    EXPECT_EQ(bytes(work(QStringLiteral("Plenvo.bak"))), before);
    EXPECT_EQ(QDir(work(QStringLiteral("share"))).entryList(QDir::Files | QDir::Hidden),
              QStringList({"Plenvo.mdb"}));
    EXPECT_TRUE(om().DayRs.isOpen());
    EXPECT_EQ(hm().Feld(1).text(), "Heute");
}

} // namespace orbendal::test
