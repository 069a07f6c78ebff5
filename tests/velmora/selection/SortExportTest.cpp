/*
 * Drives the sort window and the export window of the address program by clicks, then checks the
 * main window, the settings, the current row and the bytes of the exported file. Answers to
 * windows and messages are armed through dialogs() before the step that opens them, because that
 * step returns only after the window has closed. useSort() does this for the sort window and
 * notice() for the message about a new order. The later tests let a second program write to or
 * hold the database file while a window is open.
 */
#include "platform/db/OrderIndex.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "tests/support/AddressDatabase.h"
#include "tests/support/HeldElsewhere.h"
#include "tests/support/Leftovers.h"
#include "tests/velmora/selection/SelectionFixture.h"
#include "velmora/selection/ExportTextFile.h"
#include "velmora/selection/Form3.h"
#include "velmora/selection/frmExport.h"

#include <QFile>
#include <sqlite3.h>

namespace velmora::test {

using namespace plat::forms;

class SortAndExport : public SelectionTest {
protected:
    void SetUp() override {
        SelectionTest::SetUp();
        openFixture();
    }
    // Works in the sort window, which tells each new order in a notice, and closes it.
    void useSort(std::function<void(Form3&)> act) {
        // The handler runs inside the click below, while the window is open. Registered after that
        // click, it would come too late to act and to close the window.
        dialogs().onModal(QStringLiteral("Form3"), [this, act](Form& f) {
            auto& w = static_cast<Form3&>(f);
            act(w);
            clickOn(w.Command3D1);
        });
        clickOn(mainCtl("Command3D24"));
    }
    // Arms the check of one message and closes that message. Call it before the click that brings
    // the message; a test with two messages arms one before each click.
    void notice(const QString& text) {
        // The text is captured by value because the handler runs after this method has returned.
        dialogs().onModal(QStringLiteral("Message"), [text](Form& f) {
            EXPECT_EQ(f.control(QStringLiteral("label1"))->get(QStringLiteral("Caption")).toString(), text);
            f.unload();
        });
    }
    QString label(const char* name) { return hm().ctl<Label>(QString::fromLatin1(name)).caption(); }
};

// The four orders follow one another in the same main window, so each choice starts from the order
// left by the one before. Entry 2 stays current throughout, even where the list begins with
// another entry, as with entry 7 by Nachname.
TEST_F(SortAndExport, SortOptionsReorderAndTheEntryOnViewIsFoundAgain) {
    clickOn(mainCtl("EinznachHinten")); // entry 2
    const struct {
        int option;
        const char* shown;
        const char* first;
        // The wording of the notice can differ from the label and the column: option 25 is shown
        // as Bild, announced as IMAGEM and indexed on Telex.
        const char* caption;
        const char* column; // read from its index since the choice
    } cases[] = {{5, "Nachname", "7", "NACHNAME", "Nachname"},
                 {4, "Departament", "1", "DEPARTAMENT", "Departament"},
                 {25, "Bild", "1", "IMAGEM", "Telex"},
                 {21, "Laufendenummer", "1", "LAUFENDENUMMER", "Laufendenummer"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        useSort([&](Form3& w) {
            notice(QStringLiteral("Sortierung der Datenbank:    %1   A - Z").arg(c.caption));
            clickOn(w.Option3D1(c.option));
        });
        EXPECT_EQ(label("SortiertNach"), c.shown);
        EXPECT_EQ(label("currentindex"), QString::number(c.option));
        EXPECT_EQ(vm().Settings[65], QString::number(c.option));
        EXPECT_EQ(listed().front(), c.first);
        // A new order can move the entry to another place, so it is found again by its number. The
        // record set and the window are checked separately, as one could move without the other.
        EXPECT_EQ(vm().AddressRs.text(QStringLiteral("Laufendenummer")), "2");
        EXPECT_EQ(shown(), "2");
        EXPECT_TRUE(suite::test::indexesOf(vm().AddressDb, vm().AddressTableName)
                        .contains(plat::db::OrderIndex::nameOf(vm().AddressTableName, c.column)));
    }
}

TEST_F(SortAndExport, DirectionIsKeptWithTheTypeFilterAndStoredInTheSettings) {
    // Each ? stands for one character of the seven in Typ, so this pattern asks for a 1 in the
    // first place and leaves the other six open.
    vm().TypeFilterPattern = QStringLiteral("1??????");
    useSort([&](Form3& w) {
        notice(QStringLiteral("Sortierung der Datenbank:    NACHNAME   A - Z"));
        clickOn(w.Option3D1(5));
        // Changing the direction brings a second notice, which names the column as Nachname and no
        // longer in capitals.
        notice(QStringLiteral("Sortierung der Datenbank:    Nachname   Z - A"));
        clickOn(w.AZCHECK);
    });
    EXPECT_EQ(vm().Settings[66], "True");
    EXPECT_EQ(label("Label5"), "Z - A");
    EXPECT_EQ(listed().front(), "4"); // Zander
    // Opening and closing the window without a choice must bring no notice, restore the check box
    // from the stored direction and leave the list as it was.
    useSort([&](Form3& w) { EXPECT_TRUE(w.AZCHECK.value()); });
    EXPECT_EQ(listed().front(), "4");
    // No fixture entry has a 1 in the second place, so the next sort ends with an empty list.
    vm().TypeFilterPattern = QStringLiteral("?1?????");
    useSort([&](Form3& w) {
        notice(QStringLiteral("Sortierung der Datenbank:    VORNAME   Z - A"));
        clickOn(w.Option3D1(6));
        // Armed after the option click, because the message is expected when useSort() closes the
        // window.
        dialogs().answerMsgBox(vbOK, "Cadastro não pode ser encontrado");
    });
    EXPECT_TRUE(listed().isEmpty());
}

TEST_F(SortAndExport, AnEntryNotFoundAgainShowsTheCurrentRow) {
    // Entry 2 is hidden once the type filter applies to the new order.
    clickOn(mainCtl("EinznachHinten"));
    // The pattern alone does not hide entry 2 yet; it takes effect with the sort below.
    vm().TypeFilterPattern = QStringLiteral("1??????");
    {
        // The current row is entry 2. Its new Typ has a 0 in the first place, so it no longer fits
        // the pattern and cannot be found again after the sort.
        plat::db::Recordset& rs = vm().AddressRs;
        rs.edit();
        rs.setValue(QStringLiteral("Typ"), QStringLiteral("0100000"));
        rs.update();
    }
    useSort([&](Form3& w) {
        notice(QStringLiteral("Sortierung der Datenbank:    NACHNAME   A - Z"));
        clickOn(w.Option3D1(5));
        dialogs().answerMsgBox(vbOK, "Cadastro não pode ser encontrado");
    });
    EXPECT_EQ(shown(), vm().AddressRs.text(QStringLiteral("Laufendenummer")));
    // Entry 7 comes first by Nachname, so the window falls back to the start of the new order.
    EXPECT_EQ(shown(), "7");
}

// Fixes the layout: a blank stands on both sides of each value, the header ends in two carriage
// returns, each entry ends in CR LF, and an empty value is written as a star. Neighbouring values
// on one line are therefore two blanks apart.
TEST_F(SortAndExport, ExportFileMatchesTheGoldenLayoutsByteForByte) {
    // Meier living in Bonn; Zander with no town stored.
    const QString rowsFilter = QStringLiteral("[Laufendenummer] = 1 OR [Laufendenummer] = 4");
    auto t = vm().AddressDb.openRecordset(vm().AddressTableName);
    t->setFilter(rowsFilter);
    // The filter does not change the set it is put on; it applies to the set opened from it, which
    // holds the two rows.
    auto rs = t->openRecordset();
    ASSERT_TRUE(rs);
    ASSERT_TRUE(ExportTextFile::write(work("h.txt"), *rs, {"Nachname", "Stadt"}, true));
    EXPECT_EQ(bytes("h.txt"), QByteArray(" Nachname  Stadt \r\r Meier  Bonn \r\n Zander  * \r\n"));
    // With false each value gets its own line. The same record set is passed again, so write() has
    // to start from the first row by itself, wherever the last call ended.
    ASSERT_TRUE(ExportTextFile::write(work("v.txt"), *rs, {"Nachname", "Stadt"}, false));
    EXPECT_EQ(bytes("v.txt"),
              QByteArray(" Nachname \r\n Stadt \r\r Meier \r\n Bonn \r\n Zander \r\n * \r\n"));
    // With a single column both layouts would give the same bytes.
    ASSERT_TRUE(ExportTextFile::write(work("u.txt"), *rs, {"Vorname"}, false));
    EXPECT_EQ(bytes("u.txt"), QByteArray(" Vorname \r\r Anna \r\n Dieter \r\n"));
}

TEST_F(SortAndExport, ExportWindowWritesTheListAndReturnsToTheEntryShown) {
    clickOn(mainCtl("EinznachHinten"));
    dialogs().onModal(QStringLiteral("frmExport"), [&](Form& f) {
        auto& w = static_cast<frmExport&>(f);
        // Nothing has been taken yet, and an export needs at least one field.
        EXPECT_FALSE(w.Export.enabled());
        clickRow(w.Datenfelder, rowOf(w.Datenfelder, "Vorname"));
        clickOn(w.Uebernehmen);
        const int firma = rowOf(w.Datenfelder, "Firma"); // taken twice: written twice
        clickRow(w.Datenfelder, firma);
        clickOn(w.Uebernehmen);
        // A double click takes the field as the button does, so the list grows from Vorname and
        // Firma to three rows.
        doubleClickRow(w.Datenfelder, firma);
        EXPECT_EQ(w.DatenfelderExport.listCount(), 3);
        EXPECT_TRUE(w.Export.enabled());
        clickOn(w.Check3D1);
        // A cancelled dialog writes nothing.
        dialogs().cancelCommon(CommonDialogKind::Save);
        // After the cancelled dialog the window stays open with its fields, so the next click can
        // export them.
        clickOn(w.Export);
        dialogs().answerSave(work("out.txt"));
        clickOn(w.Export);
        clickOn(w.Command3D1);
    });
    clickOn(mainCtl("Command3D25"));
    const QByteArray out = bytes("out.txt");
    EXPECT_TRUE(out.startsWith(" Vorname  Firma  Firma \r\r Anna  Acme  Acme \r\n Bernd  *  * \r\n"))
        << out.left(80).constData();
    // The header ends without CR LF, so the count is the number of entries written: 13.
    EXPECT_EQ(out.count("\r\n"), 13);
    // The export walks through the entries, and the current row must be back on entry 2
    // afterwards.
    EXPECT_EQ(vm().AddressRs.text(QStringLiteral("Laufendenummer")), "2");
    EXPECT_EQ(vm().Settings[70], "True");
    EXPECT_EQ(dialogs().asked().size(), 3u);
}

// An export killed while it wrote leaves its marked temporary file beside the export; the
// next export removes those nobody wrote for a minute, and keeps an export running now and
// the user's own files.
TEST_F(SortAndExport, AKilledExportsTemporaryFileGoesWithTheNextExport) {
    // The first flag tells whether the file must be gone afterwards. The leftover of Liste.txt
    // goes too, although the export writes out.txt, while the one marked as fresh stays.
    const QList<suite::test::Leftover> cases = {
        {work("out.txt.~tmp~Ab12Cd"), true},
        {work("Liste.txt.~tmp~Xy34Zw"), true},
        {work("out.txt.~tmp~Neu123"), false, true},
        {work("out.txt.sicher"), false},
    };
    suite::test::placeLeftovers(cases);
    dialogs().onModal(QStringLiteral("frmExport"), [&](Form& f) {
        auto& w = static_cast<frmExport&>(f);
        clickRow(w.Datenfelder, rowOf(w.Datenfelder, "Vorname"));
        clickOn(w.Uebernehmen);
        dialogs().answerSave(work("out.txt"));
        clickOn(w.Export);
        clickOn(w.Command3D1);
    });
    clickOn(mainCtl("Command3D25"));
    EXPECT_TRUE(bytes("out.txt").startsWith(" Vorname \r\r Anna \r\n"));
    suite::test::expectLeftoversCleaned(cases);
}

// Another program writes and then holds the file while the export walks the list: nothing is
// written and that is said; the window and the set it shows stay on the entry shown.
TEST_F(SortAndExport, AnExportTheFileCannotGiveWritesNothingAndKeepsTheEntryShown) {
    clickOn(mainCtl("EinznachHinten"));
    const QString wasShown = shown();
    const QString path = vm().AddressDb.path();
    const QByteArray file = QFile::encodeName(path);
    suite::test::TakesAndLetsGo other(path);
    dialogs().onModal(QStringLiteral("frmExport"), [&](Form& f) {
        auto& w = static_cast<frmExport&>(f);
        clickRow(w.Datenfelder, rowOf(w.Datenfelder, "Vorname"));
        clickOn(w.Uebernehmen);
        // The answer to the save dialog serves as the moment for the other program: the fields are
        // chosen, but the list has not been walked.
        dialogs().answerCommon(CommonDialogKind::Save, [&](CommonDialogState& st) {
            st.fileName = work("out.txt");
            sqlite3* db = nullptr;
            sqlite3_open(file.constData(), &db);
            // Waits, as another program does, while the program builds the file's indexes.
            sqlite3_busy_timeout(db, 5000);
            // Without BEGIN the update is committed when the call returns, so this connection
            // holds no lock when the other program takes the file.
            EXPECT_EQ(sqlite3_exec(db, "UPDATE Adressenstamm SET Stadt = 'Nebenbei' WHERE Laufendenummer = 1",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(db);
            EXPECT_TRUE(other.take(suite::test::HeldElsewhere::How::Writing, 2000))
                << other.said().toStdString();
            return true;
        });
        dialogs().answerMsgBox(vbOK, QStringLiteral("konnte nicht geschrieben werden"));
        clickOn(w.Export);
        // The other program lets go before the window closes.
        sqlite3* db = nullptr;
        sqlite3_open(file.constData(), &db);
        sqlite3_busy_timeout(db, 10000);
        // BEGIN IMMEDIATE needs the write lock, so it waits up to 10 seconds until the other
        // program has released it. COMMIT gives it back at once, with nothing changed.
        EXPECT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE; COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        clickOn(w.Command3D1);
    });
    clickOn(mainCtl("Command3D25"));
    EXPECT_EQ(dialogs().pending(), 0) << "the failed export was said";
    EXPECT_TRUE(dialogs().last().prompt.contains(QStringLiteral("von einem anderen Programm benutzt")))
        << dialogs().last().prompt.toStdString();
    // The text stands for a file that does not exist, which tells it apart from an empty one.
    EXPECT_EQ(bytes("out.txt"), QByteArray("<missing>"));
    EXPECT_EQ(shown(), wasShown);
    EXPECT_EQ(vm().AddressRs.text(QStringLiteral("Laufendenummer")), wasShown);
}

namespace {

// Entries 1 to 12, in the same order by number and by last name.
QList<Row> namedRows() {
    QList<Row> rows;
    // The number is padded to three digits, so 6 gives Name006. Without the zeros Name10 would
    // sort before Name2, and the order by name would differ from the order by number.
    for (int i = 1; i <= 12; ++i)
        rows << Row{{"Nachname", QStringLiteral("Name%1").arg(i, 3, 10, QLatin1Char('0'))},
                    {"Stadt", QStringLiteral("Stadt%1").arg(i)},
                    {"Typ", "1000000"}};
    return rows;
}

// One case: what the other program does to entry 6, and whether it does so before or after the new
// order is chosen.
struct WriteWhileSorting {
    const char* name;
    const char* sql;  // on entry 6, the entry shown
    bool afterChoice; // the write comes after the new order was chosen, else before
    bool deleted;
};

} // namespace

class SortWhileAnotherProgramWrites : public SortAndExport,
                                      public testing::WithParamInterface<WriteWhileSorting> {};

// The sort window ends on the entry shown as the file holds it now: a change is shown, a
// deletion is said once and the entry now at its place shown.
TEST_P(SortWhileAnotherProgramWrites, TheWindowEndsOnTheEntryAsTheFileHoldsIt) {
    const WriteWhileSorting& c = GetParam();
    openAddresses(namedRows());
    for (int i = 0; i < 5; ++i)
        clickOn(mainCtl("EinznachHinten"));
    // The statements name entry 6, so the test makes sense only if the five steps from entry 1
    // ended there.
    ASSERT_EQ(shown(), "6");
    useSort([&](Form3& w) {
        if (!c.afterChoice)
            otherWrites(c.sql);
        notice(QStringLiteral("Sortierung der Datenbank:    NACHNAME   A - Z"));
        clickOn(w.Option3D1(5));
        if (c.afterChoice)
            otherWrites(c.sql);
        if (c.deleted)
            dialogs().answerMsgBox(vbOK, QStringLiteral("von einem anderen Programm gelöscht"));
    });
    EXPECT_EQ(dialogs().pending(), 0) << "the deletion was said";
    // Entry 7 is at the place entry 6 had.
    const int number = c.deleted ? 7 : 6;
    // Reads the file itself, to be sure that the other program's write arrived before the window
    // is compared with it.
    EXPECT_EQ(plainEntry(6).isEmpty(), c.deleted);
    const QStringList file = plainEntry(number);
    ASSERT_EQ(file.size(), 3);
    EXPECT_EQ(shown(), QString::number(number));
    EXPECT_EQ(vm().AddressRs.text(QStringLiteral("Laufendenummer")), QString::number(number));
    EXPECT_EQ(boxes(), file);
    // Name006X still sorts between Name006 and Name007, so a changed entry stays sixth of 12.
    // After the deletion entry 7 moves up to sixth of 11.
    EXPECT_EQ(label("Label8"), c.deleted ? "Eintrag 6 von 11 " : "Eintrag 6 von 12 ");
}

// Change and deletion are each run before and after the choice. The last argument turns the name
// field into the test name, so it must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortWhileAnotherProgramWrites,
    testing::Values(
        WriteWhileSorting{
            "ChangedBefore",
            "UPDATE Adressenstamm SET Nachname = 'Name006X', Stadt = 'Anderswo' WHERE Laufendenummer = 6",
            false, false},
        WriteWhileSorting{
            "ChangedAfter",
            "UPDATE Adressenstamm SET Nachname = 'Name006X', Stadt = 'Anderswo' WHERE Laufendenummer = 6",
            true, false},
        WriteWhileSorting{"DeletedBefore", "DELETE FROM Adressenstamm WHERE Laufendenummer = 6", false, true},
        WriteWhileSorting{"DeletedAfter", "DELETE FROM Adressenstamm WHERE Laufendenummer = 6", true, true}),
    [](const testing::TestParamInfo<WriteWhileSorting>& info) { return std::string(info.param.name); });

} // namespace velmora::test
