/*
 * Opens address files through the main window's menu and button and checks which file the program
 * holds afterwards. The answers to the dialogs are queued before the click, because the click runs
 * the modal dialogs to their end before it returns. The tests then compare the program state in
 * vm(), the stored settings read by ini() and the mask shown by hm(). An opening that succeeds
 * adds a line to the database list, and from then on the list form comes up ahead of the file
 * dialog, so a later opening in the same test has to queue an answer for it as well.
 */
#include "tests/velmora/databases/DatabasesFixture.h"

#include "platform/db/Database.h"
#include "platform/shared/PasswordFile.h"
#include "platform/system/SeqFileWriter.h"
#include "tests/support/AsAnotherUser.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/support/ShownPicture.h"
#include "velmora/core/Velmora.h"
#include "velmora/databases/DatabaseSwitch.h"
#include "velmora/databases/GlobalViewList.h"
#include "velmora/databases/malaglobalview.h"
#include "velmora/settings/AboutBox.h"
#include "velmora/settings/senha.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <unistd.h>

namespace velmora::test {

using namespace plat::forms;

namespace {

// Answers the open dialog with a file, the read-only box ticked or not.
std::function<bool(CommonDialogState&)> choose(const QString& path, bool readOnly = false) {
    // Captured by value, since the answer runs only when the dialog comes up, after this function
    // has returned. The title check ties it to the open dialog, so a Save dialog needs an answer
    // of its own.
    return [path, readOnly](CommonDialogState& st) {
        EXPECT_EQ(st.dialogTitle, "Datenbank öffnen...");
        st.fileName = path;
        st.flags = readOnly ? 1 : 0;
        return true;
    };
}

// The file is closed when f goes out of scope, so the bytes are on disk before the program opens
// it. A failed ASSERT leaves only this helper; the calling test runs on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// After "Öffnen" and "Neue Datenbank" the position line counts the file now open, not the
// one left (the mask may keep the entry shown before); after "Datenbank Schliessen" it counts
// none.
TEST_F(DatabasesTest, ThePositionLineCountsTheFileNowOpen) {
    start();
    // Standing on entry 2 makes a stale line visible: a position kept from the file left would
    // read 2, while the next file has just one entry.
    click("Command3D15"); // the last entry
    ASSERT_EQ(hm().Label8.caption(), "Eintrag 2 von 2 ");
    makeAddressDb(other("eins.mdb"), {Row{{"Nachname", "Cramer"}, {"Typ", "1000000"}}});
    dialogs().answerCommon(CommonDialogKind::Open, choose(other("eins.mdb")));
    menu("abrirdmb");
    EXPECT_EQ(vm().DbFileName, "eins.mdb");
    EXPECT_EQ(hm().Label8.caption(), "Eintrag 1 von 1 ");
    dialogs().answerCommon(CommonDialogKind::Save, [this](CommonDialogState& st) {
        st.fileName = other("leer.mdb");
        return true;
    });
    menu("newdb");
    EXPECT_EQ(dialogs().pending(), 0);
    EXPECT_EQ(vm().DbFileName, "leer.mdb");
    EXPECT_EQ(hm().Label8.caption(), "Eintrag 0 von 0 ");

    // The list already holds eins.mdb from the first opening, so its form appears first; its close
    // button leaves it without a choice and the file dialog follows.
    dialogs().onModal("malaglobalview", [this](Form&) { click("malaglobalview", "Command3D1"); });
    dialogs().answerCommon(CommonDialogKind::Open, choose(other("eins.mdb")));
    menu("abrirdmb");
    ASSERT_EQ(hm().Label8.caption(), "Eintrag 1 von 1 ");
    menu("fechardb");
    EXPECT_FALSE(vm().AddressDb.isOpen());
    EXPECT_EQ(hm().Label8.caption(), "Eintrag 0 von 0 ");
}

// The folder of the picked file brings its own settings and field captions, so this test lays both
// files beside the database before opening it.
TEST_F(DatabasesTest, OpeningSwitchesToTheChosenDatabaseWithItsFolder) {
    start();
    makeAddressDb(other("kunden.mdb"), {Row{{"Nachname", "Cramer"}, {"Typ", "0010000"}},
                                        Row{{"Nachname", "Dorn"}, {"Typ", "0010000"}}});
    {
        plat::sys::SeqFileWriter cfg(other("velmora.cfg"));
        for (int i = 1; i <= 196; ++i)
            cfg.writeText(i == 29 ? QStringLiteral("2") : QString());
        ASSERT_TRUE(cfg.commit());
        plat::sys::SeqFileWriter den(other("standart.den"));
        // Counting starts at 0, so "Eigen13:" is the fourteenth line and belongs to caption 13.
        // Caption 4 would be "Eigen4:" if it were taken from the file, which is how the check
        // below tells a fixed caption from a read one.
        for (int i = 0; i <= 24; ++i)
            den.writeText(QStringLiteral("Eigen%1:").arg(i));
        ASSERT_TRUE(den.commit());
    }
    dialogs().answerCommon(CommonDialogKind::Open, choose(other("kunden.mdb")));
    menu("abrirdmb");

    Velmora& s = vm();
    EXPECT_EQ(s.WorkDir, other({}));
    EXPECT_EQ(s.DbFileName, "kunden.mdb");
    EXPECT_EQ(s.ReadOnlyFlag, "0");
    EXPECT_EQ(ini("Workdir"), other({}));
    EXPECT_EQ(ini("Filename"), "kunden.mdb");
    EXPECT_EQ(ini("Dbvelmora"), "Adressenstamm");
    EXPECT_EQ(ini("ReadOnly"), "0");
    EXPECT_TRUE(hm().caption().endsWith("  -  kunden.mdb  -  Adressenstamm"));
    // The entry the new folder's settings name is shown.
    EXPECT_EQ(hm().feld(4).text(), "Dorn");
    EXPECT_EQ(s.AddressRs2.recordCount(), 2);
    // Fixed captions whatever the file says; the others from the file.
    EXPECT_EQ(hm().beschreibung(4).caption(), "Nachname:");
    EXPECT_EQ(hm().beschreibung(13).caption(), "Eigen13:");
    EXPECT_FALSE(forms().isLoaded<AboutBox>());
    // The database list holds the opened file with the time of opening.
    const auto lines = GlobalViewList::lines(s.GlobalViewRs);
    // One line only: the file the program started with was not picked in the dialog and does not
    // count as an opening here.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].text, other("kunden.mdb"));
    s.GlobalViewRs.moveLast();
    EXPECT_EQ(s.GlobalViewRs.value("Datainicial").toString(), "03-14-2026");
    EXPECT_EQ(s.GlobalViewRs.value("Horainicial").toString(), "10:30:00");
}

// An address file in WAL mode in a folder this user may not write (a copy on a read-only
// medium): the engine cannot make its log there. "Öffnen" names that, never "no valid
// database", and the file open stays; the same file without a log opens there.
TEST_F(DatabasesTest, AFileInWalModeInAFolderWithoutWriteRightsIsNamed) {
    start();
    const QString folder = other(QStringLiteral("nur-lesen"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString wal = folder + QStringLiteral("/protokoll.mdb"),
                  plain = folder + QStringLiteral("/ohne.mdb");
    for (const QString& path : {wal, plain}) {
        makeAddressDb(path, {Row{{"Nachname", "Cramer"}, {"Typ", "1000000"}}});
        if (path == wal) {
            // The journal mode is stored in the database file itself and outlasts this connection.
            // Closing the last connection removes the log, so the program meets a WAL file with no
            // log beside it and has to create one.
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
    }
    // Permission bits do not stop root from writing, so the test needs an ordinary user. Without
    // the check below, a run as root would open the file and prove nothing. The object stays in
    // scope to the end of the test.
    suite::test::AsAnotherUser user(QFileInfo(workDir()).absolutePath());
    ASSERT_TRUE(user.switched() || ::geteuid() != 0);
    // Reading and entering the folder stay allowed, so the file itself can be found and read; just
    // the creation of new files in it fails.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::ExeOther));

    dialogs().answerCommon(CommonDialogKind::Open, choose(wal));
    dialogs().answerMsgBox(vbOK, QStringLiteral("protokoll.mdb"));
    menu("abrirdmb");
    // The queued answer matches on the file name alone, so the reason given is checked on the full
    // text of the last message.
    const QString said = dialogs().last().prompt;
    EXPECT_TRUE(said.contains(QStringLiteral("WAL-Modus")) && said.contains(QStringLiteral("nicht anlegen")))
        << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("keine gültige"))) << said.toStdString();
    EXPECT_EQ(vm().DbFileName, "velmora.mdb");
    EXPECT_TRUE(vm().AddressRs.isOpen());
    EXPECT_FALSE(QFileInfo::exists(wal + QStringLiteral("-wal")));

    // The counterpart: same folder, same rights, same rows, but no log needed. It shows that the
    // refusal above came from the journal mode and not from the folder alone.
    dialogs().answerCommon(CommonDialogKind::Open, choose(plain));
    menu("abrirdmb");
    EXPECT_EQ(vm().DbFileName, "ohne.mdb");
    EXPECT_EQ(hm().feld(4).text(), "Cramer");
}

// Five files fail for five different reasons, and each message must name its own. They run after a
// single start(), so the state is checked after every case and a change left by one shows up under
// its file name.
TEST_F(DatabasesTest, AFileThatIsNoAddressDatabaseIsNamedAndChangesNothing) {
    start();
    writeFile(other("text.mdb"), "Dies ist keine Datenbank");
    QByteArray jet(2048, '\0');
    // Replaces 15 bytes by 15, at offsets 4 to 18, so the buffer keeps its 2048 bytes.
    jet.replace(4, 15, "Standard Jet DB");
    writeFile(other("alt.mdb"), jet);
    // A sound database whose only fault is the table name, so it passes the checks on the file and
    // fails at the one for the table. fehlt.mdb in the table below is never made.
    makeAddressDb(other("fremd.mdb"), {}, "Kunden");
    ASSERT_TRUE(suite::test::makeDamagedAddressDb(other("kaputt.mdb")));
    const struct {
        const char* file;
        const char* message;
    } cases[] = {{"text.mdb", "keine Adressdatenbank"},
                 {"alt.mdb", "Importprogramm Fennick"},
                 {"fremd.mdb", "keine Tabelle Adressenstamm"},
                 {"fehlt.mdb", "nicht gefunden"},
                 {"kaputt.mdb", "ist beschädigt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        dialogs().answerCommon(CommonDialogKind::Open, choose(other(c.file)));
        dialogs().answerMsgBox(vbOK, other(c.file));
        menu("abrirdmb");
        EXPECT_TRUE(dialogs().last().prompt.contains(c.message)) << dialogs().last().prompt.toStdString();
        EXPECT_EQ(vm().WorkDir, workDir());
        EXPECT_EQ(vm().DbFileName, "velmora.mdb");
        EXPECT_EQ(ini("Filename"), "velmora.mdb");
        EXPECT_TRUE(vm().AddressRs.isOpen());
        EXPECT_EQ(hm().feld(4).text(), "Abel");
    }
}

TEST_F(DatabasesTest, ReadOnlyOpenMakesBothHandlesReadOnlyAndKeepsThemSoOnReopen) {
    start();
    makeAddressDb(other("archiv.mdb"), {Row{{"Nachname", "Ernst"}, {"Typ", "1000000"}}});
    dialogs().answerCommon(CommonDialogKind::Open, choose(other("archiv.mdb"), true));
    menu("abrirdmb");
    Velmora& s = vm();
    EXPECT_EQ(s.ReadOnlyFlag, "1");
    EXPECT_EQ(ini("ReadOnly"), "1");
    EXPECT_TRUE(s.AddressDb.isReadOnly());
    EXPECT_TRUE(s.AddressDb2.isReadOnly());
    // A copy of the handle shares its connection, so it still tells, after the member was
    // replaced, whether the old connection was closed.
    const plat::db::Database before = s.AddressDb2;
    ASSERT_TRUE(bool(DatabaseSwitch::ReopenSecondDatabase()));
    EXPECT_FALSE(before.isOpen()); // the previous handle is closed, not left behind
    EXPECT_TRUE(s.AddressDb2.isReadOnly());
}

TEST_F(DatabasesTest, PasswordOfTheNewFolderIsAskedFirstAndACancelKeepsEverything) {
    start();
    makeAddressDb(other("geheim.mdb"), {Row{{"Nachname", "Fuchs"}, {"Typ", "1000000"}}});
    // The password belongs to the folder, not to the database: the file lies beside geheim.mdb and
    // is found through its directory.
    ASSERT_TRUE(plat::shared::PasswordFile(other({}), "lumet.pwd").save("xy"));

    dialogs().answerCommon(CommonDialogKind::Open, choose(other("geheim.mdb")));
    // The check runs while the password form is up, the one moment at which it can be seen that
    // the old file is still open.
    dialogs().onModal("senha", [](Form& f) {
        EXPECT_TRUE(vm().AddressRs.isOpen()); // nothing closed before the password
        f.close();                            // the close box: no password given
    });
    menu("abrirdmb");
    EXPECT_EQ(vm().WorkDir, workDir());
    EXPECT_EQ(vm().DbFileName, "velmora.mdb");
    EXPECT_EQ(ini("Filename"), "velmora.mdb");

    // No answer for the list form is queued: the cancelled attempt must not have added a line to
    // the database list.
    dialogs().answerCommon(CommonDialogKind::Open, choose(other("geheim.mdb")));
    dialogs().onModal("senha", [](Form& f) { typeInto(static_cast<senha&>(f).Text2, "xy"); });
    menu("abrirdmb");
    EXPECT_EQ(vm().DbFileName, "geheim.mdb");
    EXPECT_EQ(ini("Filename"), "geheim.mdb");
}

TEST_F(DatabasesTest, NoToTheOpenEntryQuestionAndACancelledDialogKeepTheDatabase) {
    start();
    makeAddressDb(other("a.mdb"), {Row{{"Nachname", "Gerber"}}});
    // The caption alone marks a new entry as open, so setting it is enough to bring the question
    // without typing anything. It is set back below, before the cancelled dialog, which must bring
    // no question.
    hm().NeueAdresse.setCaption("Speichern");
    // The question comes once the file picked is found good; No keeps the open database.
    dialogs().answerCommon(CommonDialogKind::Open, choose(other("a.mdb")));
    dialogs().answerMsgBox(vbNo, "Neuen Eintrag abbrechen ?");
    menu("abrirdmb");
    dialogs().answerCommon(CommonDialogKind::Open, choose(other("a.mdb")));
    dialogs().answerMsgBox(vbNo, "Neuen Eintrag abbrechen ?");
    click("SSCommand12");
    EXPECT_EQ(vm().DbFileName, "velmora.mdb");
    hm().NeueAdresse.setCaption("&Neu");

    dialogs().cancelCommon(CommonDialogKind::Open);
    menu("abrirdmb");
    EXPECT_EQ(vm().DbFileName, "velmora.mdb");
    EXPECT_TRUE(vm().AddressRs.isOpen());
    EXPECT_EQ(hm().mousePointer(), vbDefault);
}

TEST_F(DatabasesTest, TheDatabaseListPresetsTheDialogAndKeepsEachPathOnce) {
    start();
    makeAddressDb(other("a.mdb"), {Row{{"Nachname", "Gerber"}, {"Typ", "1000000"}}});
    // Opening the first database twice leaves one row for it, the last one.
    for (int i = 0; i < 2; ++i) {
        // On the first pass the list is still empty and its form does not appear; on the second it
        // holds a.mdb and has to be closed first.
        if (i == 1)
            dialogs().onModal("malaglobalview", [this](Form&) { click("malaglobalview", "Command3D1"); });
        dialogs().answerCommon(CommonDialogKind::Open, choose(other("a.mdb")));
        menu("abrirdmb");
    }
    dialogs().onModal("malaglobalview", [this](Form&) { click("malaglobalview", "Command3D1"); });
    dialogs().answerCommon(CommonDialogKind::Open, choose(work("velmora.mdb")));
    menu("abrirdmb");
    auto lines = GlobalViewList::lines(vm().GlobalViewRs);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].text, other("a.mdb"));
    EXPECT_EQ(lines[1].text, work("velmora.mdb"));

    // A line picked in the list presets the dialog's folder and file.
    dialogs().onModal("malaglobalview", [this](Form& f) {
        auto& w = static_cast<malaglobalview&>(f);
        // Label3 counts the lines: 2 here, and 1 once a line was removed further down.
        EXPECT_EQ(w.Label3.caption(), "2");
        EXPECT_TRUE(w.SSCommand2.visible());
        clickRow(w.Schnelleauswahlliste, 0);
        click("malaglobalview", "SSCommand2");
    });
    // The picked path arrives split into folder and bare file name. Returning false cancels the
    // dialog, so the presets are seen and the open database stays.
    dialogs().answerCommon(CommonDialogKind::Open, [this](CommonDialogState& st) {
        EXPECT_EQ(st.initDir, other({}));
        EXPECT_EQ(st.fileName, "a.mdb");
        return false;
    });
    menu("abrirdmb");
    EXPECT_EQ(vm().DbFileName, "velmora.mdb");

    // Managing: the right button shows "Entfernen" (off until a line is chosen), no "Öffnen".
    dialogs().onModal("malaglobalview", [this](Form& f) {
        auto& w = static_cast<malaglobalview&>(f);
        EXPECT_TRUE(w.Command1.visible());
        EXPECT_FALSE(w.Command1.enabled());
        EXPECT_FALSE(w.SSCommand2.visible());
        // The close button and the "open" picture show what they are, not a bare grey face.
        EXPECT_GT(suite::test::colouredPixelsShown(w.Command3D1), 20);
        EXPECT_GT(suite::test::colouredPixelsShown(w.Image1), 20);
        clickRow(w.Schnelleauswahlliste, 0); // the press chooses the line before it is heard
        EXPECT_TRUE(w.Command1.enabled());
        // Takes the chosen line, a.mdb, out of the list at once while the form stays up, so Escape
        // is still needed to leave it.
        click("malaglobalview", "Command1");
        EXPECT_EQ(w.Label3.caption(), "1");
        typeKey(w, Qt::Key_Escape);
    });
    // The same button opens a file with the left button and manages the list with the right one.
    // Removing a line touches the list alone; the open database is checked to be unchanged.
    click("Hauptmaske", "SSCommand12", Qt::RightButton);
    lines = GlobalViewList::lines(vm().GlobalViewRs);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].text, work("velmora.mdb"));
    EXPECT_EQ(vm().DbFileName, "velmora.mdb");
}

} // namespace velmora::test
