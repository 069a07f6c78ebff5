/*
 * Deletes entries and moves between them through the mask's buttons, then compares the entry shown
 * with the rows left in the database. A delete asks its questions in sequence, so the answers are
 * queued in that order before the click. Moving also keeps the number of the entry left behind in
 * dataold, and a click there goes back to it. Each test opens its own rows, so deletions do not
 * carry over.
 */
#include "tests/velmora/entry/EntryFixture.h"

#include "tests/support/UserActions.h"
#include "velmora/entry/EditState.h"
#include "velmora/entry/EntryCommon.h"
#include "velmora/letters/mala.h"

#include <QDir>
#include <QFile>

namespace velmora::test {
namespace {

using namespace plat::forms;
using suite::test::clickOn;
using suite::test::moveOver;

// Entries are numbered from 1 in this order, so Anna is 1, Bernd 2 and Carla 3.
const QList<Row> kThree = {
    {{"Vorname", "Anna"}, {"Nachname", "Berg"}, {"Typ", "1000000"}},
    {{"Vorname", "Bernd"}, {"Nachname", "Christ"}, {"Typ", "0100000"}},
    {{"Vorname", "Carla"}, {"Nachname", "Dorn"}, {"Typ", "1001000"}},
};

class DeleteEntry : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        openAddresses(kThree);
    }
};

TEST_F(DeleteEntry, YesWritesTheFileFirstAndShowsTheNextEntry) {
    // The question names the entry by number and full name, so a delete aimed at another entry
    // would not match the queued answer.
    dialogs().answerMsgBox(vbYes, QStringLiteral("Eintrag: 1 löschen ? \r   \r   \r   Anna Berg\r    \r"));
    clickOn(hm().AdresseLoeschen);
    EXPECT_EQ(dialogs().last().title, "Eintrag löschen");
    EXPECT_EQ(dialogs().last().buttons, vbYesNo + vbCritical + vbDefaultButton2);
    // The file is named after the entry's number, here 1.dat. Numbers are not reused or shifted by
    // a delete, so the next entry still shows as 2.
    EXPECT_TRUE(QFile::exists(work("1.dat")));
    EXPECT_EQ(stored(1, "Vorname"), "<no row>");
    EXPECT_EQ(shown(), "2");
}

TEST_F(DeleteEntry, LastEntryLeavesTheNewLastAndTheOnlyEntryAnEmptyMask) {
    // With this box ticked the question has a milder icon and no longer makes No the default
    // button.
    tick("SSCheck5", true);
    clickOn(*hm().control("Command3D15"));
    dialogs().answerMsgBox(vbYes);
    clickOn(hm().AdresseLoeschen);
    EXPECT_EQ(dialogs().last().buttons, vbYesNo + vbExclamation);
    EXPECT_EQ(shown(), "2");

    openAddresses({kThree[0]});
    dialogs().answerMsgBox(vbYes);
    clickOn(hm().AdresseLoeschen);
    EXPECT_EQ(storedCount(), 0);
    EXPECT_EQ(hm().feld(5).text(), "");
}

TEST_F(DeleteEntry, NoDeletesNothingButMarksTheLetterList) {
    // The marker text shows that the label is rewritten: even a declined delete turns it to "NOT
    // UPDATED" while all three rows remain.
    forms().get<mala>().Label14.setCaption(QStringLiteral("FIRST"));
    dialogs().answerMsgBox(vbNo);
    clickOn(hm().AdresseLoeschen);
    EXPECT_EQ(storedCount(), 3);
    EXPECT_EQ(forms().get<mala>().Label14.caption(), "NOT UPDATED");
}

// Without its file an entry cannot be restored: it goes only after a second question.
TEST_F(DeleteEntry, NoFileMeansASecondQuestionDefaultNo) {
    // The file is missing in two ways: the user refuses to replace an existing 1.dat, or it cannot
    // be written. Only Yes to the second question removes the entry, which takes the three rows to
    // two.
    const struct {
        bool declineOverwrite; // else the file cannot be written
        int second;
        int rowsAfter;
    } cases[] = {{true, vbNo, 3}, {true, vbYes, 2}, {false, vbNo, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.declineOverwrite);
        openAddresses(kThree);
        // The case before may have left either a file or a folder of this name, so both kinds are
        // removed; the call that does not fit has no effect.
        QFile::remove(work("1.dat"));
        QDir(workDir()).rmdir("1.dat");
        if (c.declineOverwrite) {
            // The file object ends with this block, which flushes and closes the file before the
            // delete meets it.
            QFile f(work("1.dat"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("keep");
        } else {
            // A folder of the same name blocks the file: the name exists, so the overwrite
            // question comes, but writing fails even after Yes.
            ASSERT_TRUE(QDir(workDir()).mkdir("1.dat"));
        }
        dialogs().answerMsgBox(vbYes, QStringLiteral("löschen ?"));
        dialogs().answerMsgBox(c.declineOverwrite ? vbNo : vbYes,
                               QStringLiteral("Bestehende Datei überschreiben"));
        dialogs().answerMsgBox(c.second, QStringLiteral("trotzdem gelöscht"));
        clickOn(hm().AdresseLoeschen);
        EXPECT_TRUE(dialogs().last().buttons & vbDefaultButton2);
        EXPECT_EQ(storedCount(), c.rowsAfter);
        if (c.declineOverwrite) {
            QFile f(work("1.dat"));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            // The refused file keeps its content in both cases, also when the entry itself is
            // deleted.
            EXPECT_EQ(f.readAll(), "keep");
        }
    }
}

// During input the menu only clears the boxes. The edit stays open, as the "OK" caption shows, and
// cancelling brings the stored values back.
TEST_F(DeleteEntry, MenuDeleteEmptiesTheMaskOnlyDuringInput) {
    clickOn(*hm().control("menuapagar"));
    EXPECT_EQ(hm().feld(5).text(), "Anna");
    startEdit();
    clickOn(*hm().control("menuapagar"));
    EXPECT_EQ(hm().feld(5).text(), "");
    EXPECT_EQ(hm().AdresseAendern.caption(), "OK");
    clickOn(hm().AdresseAendernAbbruch);
    EXPECT_EQ(hm().feld(5).text(), "Anna");
}

class Browse : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        openAddresses(kThree);
    }
};

TEST_F(Browse, MovesKeepTheEndsAndRememberTheEntryBefore) {
    // The marker reveals any write to dataold. A step back from the first entry goes nowhere and
    // must leave it alone.
    hm().dataold.setCaption(QStringLiteral("x"));
    clickOn(*hm().control("EinzNachvorne"));
    EXPECT_EQ(shown(), "1");
    EXPECT_EQ(hm().dataold.caption(), "x");
    clickOn(*hm().control("EinznachHinten"));
    EXPECT_EQ(shown(), "2");
    EXPECT_EQ(hm().dataold.caption(), "1");
    clickOn(*hm().control("Command3D15"));
    EXPECT_EQ(shown(), "3");
    EXPECT_EQ(hm().dataold.caption(), "2");
    // At the last entry both moves stay where they are. If they still recorded the entry left,
    // dataold would become 3 and the way back to 2 would be lost.
    clickOn(*hm().control("EinznachHinten"));
    clickOn(*hm().control("Command3D15"));
    EXPECT_EQ(shown(), "3");
    EXPECT_EQ(hm().dataold.caption(), "2");
    clickOn(*hm().control("Command3D16"));
    EXPECT_EQ(shown(), "1");
}

// Each click exchanges the shown number with the remembered one, so clicking twice returns to the
// start.
TEST_F(Browse, DataoldSwapsBetweenTwoEntries) {
    clickOn(*hm().control("EinznachHinten")); // 2, dataold 1
    clickOn(hm().dataold);
    EXPECT_EQ(shown(), "1");
    EXPECT_EQ(hm().dataold.caption(), "2");
    clickOn(hm().dataold);
    EXPECT_EQ(shown(), "2");
    // A number that is not there, or no number at all, changes nothing.
    for (const char* missing : {"99", "2x", "1 OR 1=1"}) {
        hm().dataold.setCaption(QString::fromLatin1(missing));
        clickOn(hm().dataold);
        EXPECT_EQ(shown(), "2");
        EXPECT_EQ(hm().dataold.caption(), missing);
    }
}

TEST_F(Browse, EntryNumbersAreFoundExactly) {
    QList<Row> rows;
    // Thirteen entries make 1 also the beginning of 10 to 13, so a comparison by leading digits
    // would not be exact.
    for (int i = 1; i <= 13; ++i)
        rows << Row{{"Vorname", QStringLiteral("N%1").arg(i)}};
    openAddresses(rows);
    auto& rs = vm().AddressRs;
    EXPECT_TRUE(EntryCommon::findEntry(rs, QStringLiteral("1")));
    EXPECT_EQ(rs.text("Vorname"), "N1");
    EXPECT_TRUE(EntryCommon::findEntry(rs, QStringLiteral(" 13 ")));
    EXPECT_EQ(rs.text("Vorname"), "N13");
    for (const char* bad : {"", "abc", "1'", "-1", "14"}) {
        SCOPED_TRACE(bad);
        // A failed search must not move the recordset, which is the window's own: it stays on 13
        // after each bad number, including 14, one past the end.
        EXPECT_FALSE(EntryCommon::findEntry(rs, QString::fromLatin1(bad)));
        EXPECT_EQ(rs.text("Vorname"), "N13");
    }
    // The recordset still stands on 13, so arriving at 12 proves that the number is taken from
    // this label.
    hm().Label36.setCaption(QStringLiteral("12"));
    EditState::ReturnToLastEntry();
    EXPECT_EQ(shown(), "12");
}

TEST_F(Browse, HintsNameTheSortOrder) {
    vm().Settings[66] = QStringLiteral("False");
    // The hint takes the sort name from this label's text, so setting the caption is enough here
    // and no sorting is needed.
    hm().ctl<Label>(QStringLiteral("SortiertNach")).setCaption(QStringLiteral("Nachname"));
    moveOver(*hm().control("Command3D15"));
    EXPECT_EQ(hm().ctl<Frame>(QStringLiteral("Panel3D3")).caption(),
              "Zum letzten Eintrag wechseln - Sortierung: Nachname A-Z");
}

} // namespace
} // namespace velmora::test
