/*
 * Exercises the quick exit and the copying of entries into another address file, with two small
 * tests of the session counter and the progress step. The window tests queue dialog answers first,
 * then click or choose a menu item, and afterwards read the files on disk, so what counts is what
 * was stored. Rows are set before start(), and a target file is made before the menu call that
 * picks it. The largest test sends one list through the bulk copy and through the mask, then
 * compares both results value by value.
 */
#include "tests/velmora/databases/DatabasesFixture.h"

#include "platform/db/Database.h"
#include "platform/forms/CheckBox.h"
#include "platform/shared/SessionCounter.h"
#include "platform/system/Rtf.h"
#include "platform/system/SeqFileReader.h"
#include "velmora/core/Velmora.h"
#include "velmora/databases/CopyToDatabase.h"
#include "velmora/selection/RecordToMask.h"
#include "velmora/settings/Message.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace velmora::test {

using namespace plat::forms;

namespace {

QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// WriteOnly alone truncates, so longer old content does not survive. A failed ASSERT_TRUE leaves
// just this helper; the calling test runs on.
void writeBytes(const QString& path, const QByteArray& data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// The path is captured by value because the returned handler runs later, when the menu command
// opens the dialog.
std::function<bool(CommonDialogState&)> target(const QString& path) {
    return [path](CommonDialogState& st) {
        EXPECT_EQ(st.dialogTitle, "Zieldatenbank aussuchen...");
        st.fileName = path;
        return true;
    };
}

} // namespace

// A file that is missing, not a number or 0 counts as one earlier run, and this run is added: no
// file, abc and 0 give 2, while 5 gives 6. The surrounding spaces and the CRLF are compared byte
// for byte.
TEST(SessionCounter, CountsFinishedRunsFromWhatTheFileHolds) {
    QTemporaryDir dir;
    const struct {
        const char* stored; // nullptr: no file
        const char* written;
    } cases[] = {
        {nullptr, " 2 \r\n"}, {" 5 \r\n", " 6 \r\n"}, {"abc\r\n", " 2 \r\n"}, {" 0 \r\n", " 2 \r\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        const QString path = dir.path() + "/session.txt";
        QFile::remove(path);
        if (c.stored)
            writeBytes(path, c.stored);
        ASSERT_TRUE(plat::shared::SessionCounter::increment(dir.path()));
        EXPECT_EQ(bytes(path), c.written);
    }
    QString error;
    // A missing folder makes the count fail, and the call must not create it on the way.
    EXPECT_FALSE(plat::shared::SessionCounter::increment(dir.path() + "/fehlt", &error));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/fehlt"));
}

TEST_F(DatabasesTest, QuickExitSavesIntoTheWorkingFolderCountsAndEnds) {
    start();
    // Leaves the entry shown at the start, so the 2 found in velmora.cfg shows that the current
    // position was saved.
    click("Command3D15");
    static_cast<CheckBox*>(forms().byName("config")->control("Check3D5"))->setValue(1);
    writeBytes(work("session.txt"), " 7 \r\n");
    click("SSCommand1");
    EXPECT_TRUE(forms().ended());
    EXPECT_EQ(bytes(work("session.txt")), " 8 \r\n");
    QStringList cfg;
    ASSERT_TRUE(plat::sys::SeqFileReader::readAll(work("velmora.cfg"), cfg));
    EXPECT_EQ(cfg.size(), 196);
    EXPECT_EQ(cfg.value(28).trimmed(), "2"); // item 29: the entry shown now
    EXPECT_TRUE(QFileInfo::exists(work("standart.den")));
    EXPECT_TRUE(QFileInfo::exists(work("lastuser.dat")));
}

TEST_F(DatabasesTest, QuickExitWithAnOpenEntryAsksAndWritesNoCaptions) {
    start();
    // Setting the caption by hand is enough to count as an open entry. No keeps the program
    // running with nothing saved; Yes ends it and writes velmora.cfg, but not standart.den as the
    // exit without an open entry does.
    hm().AdresseAendern.setCaption("OK");
    dialogs().answerMsgBox(vbNo, "Editierung des Eintrags abbrechen ?");
    click("SSCommand1");
    EXPECT_EQ(dialogs().last().title, "Programm beenden ?");
    EXPECT_FALSE(forms().ended());
    EXPECT_FALSE(QFileInfo::exists(work("velmora.cfg")));

    dialogs().answerMsgBox(vbYes, "Editierung des Eintrags abbrechen ?");
    click("SSCommand1");
    EXPECT_TRUE(forms().ended());
    EXPECT_TRUE(QFileInfo::exists(work("velmora.cfg")));
    EXPECT_FALSE(QFileInfo::exists(work("standart.den")));
}

TEST_F(DatabasesTest, QuickExitTellsAFailedWriteBeforeItEnds) {
    start();
    // A file cannot be opened for writing under the name of an existing folder, so this write has
    // to fail.
    QDir().mkpath(work("velmora.cfg")); // a folder in the file's place
    dialogs().answerMsgBox(vbOK, "velmora.cfg");
    click("SSCommand1");
    EXPECT_TRUE(forms().ended());
    // The failed settings file does not stop the rest: the session is still counted, from no file
    // to 2.
    EXPECT_EQ(bytes(work("session.txt")), " 2 \r\n");
}

TEST_F(DatabasesTest, CopyingTheShownEntryTakesTheMaskAndTheStoredStamps) {
    setRows({Row{{"Nachname", "Abel"},
                 {"Vorname", "Anna"},
                 {"Typ", "1010001"},
                 {"Campo1", "gespeichert"},
                 {"Bemerkung", plat::sys::Rtf::fromPlainText("Notiz")}}});
    start();
    // The target already holds a row, so the copied entry has to be appended and is expected at
    // rows[1].
    makeAddressDb(other("ziel.mdb"), {Row{{"Nachname", "Vorher"}}});
    // The entry as the file holds it now is copied: another program's change of it too.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(work("velmora.mdb")).constData(), &db), SQLITE_OK);
    // Waits, as another program does, while the program builds the file's indexes.
    sqlite3_busy_timeout(db, 5000);
    // No WHERE clause is needed, as the file holds one row. The program started while it said
    // Anna, so Anne in the target proves that the copy goes back to the file.
    EXPECT_EQ(sqlite3_exec(db, "UPDATE Adressenstamm SET Vorname = 'Anne'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    dialogs().answerCommon(CommonDialogKind::Open, target(other("ziel.mdb")));
    menu("copiardb");
    const auto rows = rowsOf(other("ziel.mdb"), {"Nachname", "Vorname", "Typ", "Campo1", "Bemerkung"});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1], (QStringList{"Abel", "Anne", "1010001", "gespeichert", "Notiz"}));
    EXPECT_FALSE(forms().isLoaded<Message>());

    // Into the open database itself: a new row with its own number.
    dialogs().answerCommon(CommonDialogKind::Open, target(work("velmora.mdb")));
    menu("copiardb");
    // Source and target are the same file here, so the copy cannot keep number 1 and gets 2.
    EXPECT_EQ(rowsOf(work("velmora.mdb"), {"Laufendenummer"}), (QList<QStringList>{{"1"}, {"2"}}));
}

TEST_F(DatabasesTest, ACopyThatCannotBeStoredWhollyStoresNothingAndSaysWhy) {
    start();
    makeAddressDb(other("ohne.mdb"), {}, "Kunden");
    makeAddressDb(other("schmal.mdb"), {}, "Adressenstamm",
                  [](plat::db::TableDef& t) { t.fields.removeAt(t.indexOf("Campo1")); });
    const struct {
        const char* file;
        // The three targets fail for different reasons: no table of the right name, no Campo1
        // column, no file at all. The text is the part of the message that tells which.
        const char* message;
    } cases[] = {{"ohne.mdb", "keine Tabelle"}, {"schmal.mdb", "Campo1"}, {"fehlt.mdb", "nicht gefunden"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        dialogs().answerCommon(CommonDialogKind::Open, target(other(c.file)));
        dialogs().answerMsgBox(vbOK, c.message);
        menu("copiardb");
    }
    // This target does have the table, so a half stored entry would show here.
    EXPECT_TRUE(rowsOf(other("schmal.mdb"), {"Nachname"}).isEmpty());
    dialogs().cancelCommon(CommonDialogKind::Open);
    menu("copiardb");
}

TEST_F(DatabasesTest, CopyingAllEntriesWalksTheListAndCountsRefusedEntries) {
    setRows({Row{{"Nachname", "Abel"}, {"Typ", "1000000"}}, Row{{"Nachname", "Bo"}, {"Typ", "0000000"}},
             Row{{"Nachname", "Cramer"}, {"Typ", "1000001"}}});
    start();
    makeAddressDb(other("alle.mdb"), {});
    dialogs().answerCommon(CommonDialogKind::Open, target(other("alle.mdb")));
    menu("Multicopy");
    EXPECT_EQ(rowsOf(other("alle.mdb"), {"Nachname", "Typ"}),
              (QList<QStringList>{{"Abel", "1000000"}, {"Bo", "0000000"}, {"Cramer", "1000001"}}));
    EXPECT_EQ(hm().feld(4).text(), "Abel"); // the entry shown stays shown

    // A name too long for the target's column: that entry alone is left out and counted.
    makeAddressDb(other("kurz.mdb"), {}, "Adressenstamm",
                  [](plat::db::TableDef& t) { t.fields[t.indexOf("Nachname")].size = 4; });
    // With a size of 4, Abel just fits, Bo fits and Cramer with 6 letters is refused: 1 of 3 in
    // the message, two rows in the file.
    dialogs().answerCommon(CommonDialogKind::Open, target(other("kurz.mdb")));
    dialogs().answerMsgBox(vbOK, "1 von 3 Einträgen");
    menu("Multicopy");
    EXPECT_EQ(rowsOf(other("kurz.mdb"), {"Nachname"}), (QList<QStringList>{{"Abel"}, {"Bo"}}));

    // Into the open file: the list is walked as it was, each entry once more.
    dialogs().answerCommon(CommonDialogKind::Open, target(work("velmora.mdb")));
    menu("Multicopy");
    // Three rows were there and three are added. A walk that also met its own new rows would go
    // past 6.
    EXPECT_EQ(rowsOf(work("velmora.mdb"), {"Nachname"}).size(), 6);
}

TEST_F(DatabasesTest, CopyingAllEntriesWritesWhatTheMaskShowsForEachEntry) {
    const QString rich =
        QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red200\\green0\\blue0;}"
                       "\\pard\\plain\\f0\\fs28\\b\\cf1 fett\\plain\\f0\\fs20  und rot\\par Zeile}");
    // Values on which a shortcut past the mask could differ: formatted and plain notes, blanks
    // around a name, line breaks in a field, type masks that are short or hold letters, and
    // columns left Null.
    setRows({Row{{"Nachname", "Äbel"},
                 {"Vorname", " Jörg "},
                 {"Typ", "1010001"},
                 {"Bemerkung", rich},
                 {"A1", "Extra"},
                 {"B1", "17"},
                 {"C1", "a@b.de"},
                 {"TEL4", "0815"},
                 {"Geburtstag", "01.02.1960"}},
             // Empty notes right after rich ones, no type mask, most columns Null.
             Row{{"Nachname", "Bo"}, {"Bemerkung", ""}},
             Row{{"Nachname", "Cramer"},
                 {"Bemerkung", "nur Text\r\nzweite Zeile"},
                 {"Typ", "1"},
                 {"Strasse", "Weg 1\r\nHinterhaus"},
                 {"Kontonummer", "12 34"}},
             Row{{"Nachname", "Dorn"}, {"Typ", "x1x1x1x1x"}, {"Telex", QString(200, u't')}}});
    // A value longer than its column, as another program may have stored it: the box keeps
    // only what the column holds.
    start([this] {
        auto db = plat::db::Database::open(work("velmora.mdb"));
        ASSERT_TRUE(bool(db));
        // SQLite does not enforce a declared text length, so all 59 characters are stored. This
        // happens in the start callback, before the address book works on the file.
        ASSERT_EQ(
            sqlite3_exec(db->rawHandle(),
                         "UPDATE Adressenstamm SET Stadt = 'Sehr lange Stadt am Rande der Welt hinter den "
                         "sieben Bergen' WHERE Nachname = 'Dorn'",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        db->close();
    });
    makeAddressDb(other("alle.mdb"), {});
    dialogs().answerCommon(CommonDialogKind::Open, target(other("alle.mdb")));
    menu("Multicopy");
    EXPECT_EQ(hm().feld(4).text(), "Äbel");

    // The same list stored as the mask gives each entry shown in turn.
    makeAddressDb(other("maske.mdb"), {});
    {
        auto maske = CopyTarget::open(other("maske.mdb"), "Adressenstamm");
        ASSERT_TRUE(bool(maske));
        auto& rs = vm().AddressRs;
        // RecordToMask fills the mask from the current record and MaskeInDatenMulti then takes the
        // mask's content, so they must run in this order. A failed move ends the loop too.
        for (auto st = rs.moveFirst(); st && !rs.eof(); st = rs.moveNext()) {
            RecordToMask();
            ASSERT_TRUE(bool(maske->append(CopyToDatabase::MaskeInDatenMulti())));
        }
        maske->close();
    }
    // Keeps the values as QVariant, so Null stays distinct from an empty string. The columns
    // follow maskColumns, which lets the checks below use an index.
    const auto stored = [](const QString& path) {
        QList<QVariantList> out;
        auto db = plat::db::Database::open(path, plat::db::OpenMode::ExclusiveReadOnly);
        auto rs = db->openRecordset("Adressenstamm");
        for (auto st = rs->moveFirst(); st && !rs->eof(); st = rs->moveNext()) {
            QVariantList row;
            for (const char* c : CopyToDatabase::maskColumns())
                row << rs->value(QString::fromLatin1(c));
            out << row;
        }
        db->close();
        return out;
    };
    const auto copied = stored(other("alle.mdb"));
    const auto expected = stored(other("maske.mdb"));
    ASSERT_EQ(copied.size(), 4);
    ASSERT_EQ(expected.size(), 4);
    for (int i = 0; i < copied.size(); ++i)
        for (int c = 0; c < copied[i].size(); ++c) {
            SCOPED_TRACE(
                QStringLiteral("entry %1, %2").arg(i).arg(CopyToDatabase::maskColumns()[c]).toStdString());
            // Null and empty text both turn into an empty string, so comparing strings alone would
            // miss a Null stored as empty.
            EXPECT_EQ(copied[i][c].isNull(), expected[i][c].isNull());
            EXPECT_EQ(copied[i][c].toString(), expected[i][c].toString());
        }
    // Both routes could agree on a wrong length, so the size itself is checked too: Dorn's 59
    // characters come out as 50.
    EXPECT_EQ(copied[3][9].toString().size(), 50); // Stadt, shortened by its box
}

TEST(CopyProgress, StepGrowsWithTheNumberOfEntries) {
    // The pairs sit on both sides of each limit: 100, 500 and 1000 still have the smaller step,
    // and one entry more moves to the next.
    const std::pair<int, int> cases[] = {{1, 1},    {100, 1},   {101, 10},  {500, 10},
                                         {501, 50}, {1000, 50}, {1001, 100}};
    for (const auto& [n, step] : cases)
        EXPECT_EQ(CopyToDatabase::progressStep(n), step) << n;
}

} // namespace velmora::test
