/*
 * Tests SaveDeletedEntryFile, which writes the boxes of the main window to a file named after the
 * running number, and ConfirmDeleteWithoutFile, which turns its result into a yes or no for the
 * delete. SetUp leaves a cleared mask with number 137; a test fills boxes, saves, and reads
 * 137.dat back as a flat list. Values are known by their position alone, so the order in the file
 * is what these tests pin down.
 */
#include "tests/velmora/core/CoreFixture.h"

#include "platform/system/SeqFileReader.h"
#include "velmora/entry/DeletedEntryFile.h"
#include "velmora/selection/Aform.h"
#include "velmora/selection/EntryMask.h"

#include <QFile>

using namespace velmora;
using namespace velmora::test;
using namespace plat::forms;

namespace {

class DeletedEntryFileTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The clear comes first because it also empties LaufendeNummer, whose caption gives the
        // file its name.
        ClearMask();
        hm().LaufendeNummer.setCaption("137");
    }
    QStringList values() {
        QStringList v;
        // ASSERT macros need a void function, so a failed read is only recorded here and the list
        // goes back as it is.
        EXPECT_TRUE(plat::sys::SeqFileReader::readAll(work("137.dat"), v));
        return v;
    }
};

TEST_F(DeletedEntryFileTest, WritesTheNinetyFourValuesOfTheBoxesInFileOrder) {
    hm().feld(0).setText("Schlüssel");
    hm().feld(18).setText("Texto");
    hm().Bemerkung.setText("Absatz eins\nAbsatz zwei");
    app().get<Aform>().feldB(10).setCaption("b10");
    hm().Zeit.setCaption("10:30:00");
    hm().Datum.setCaption("14.03.2026");
    hm().Typenliste(0).setValue(1);
    hm().Typenliste(6).setValue(2);
    hm().Text11.setText("bild.jpg");
    hm().Text15.setText("Zusatz");
    hm().feldbank(0).setText("blz");
    hm().feldbank(1).setText("konto");
    hm().feldbank(2).setText("bank");

    ASSERT_EQ(SaveDeletedEntryFile(), DeletedEntryFileResult::Written);
    const QStringList v = values();
    ASSERT_EQ(v.size(), 94);
    EXPECT_EQ(v[0], "Schlüssel");
    EXPECT_EQ(v[18], "Texto");
    EXPECT_TRUE(v[23].contains("Absatz eins") && v[23].contains("Absatz zwei"));
    EXPECT_EQ(v[43], "b10");
    EXPECT_EQ(v[68], "10:30:00"); // Zeit, and no Datum anywhere
    EXPECT_FALSE(v.contains("14.03.2026"));
    // The boxes Typenliste(0) to Typenliste(6) take positions 77 to 83. A greyed box is written as
    // 2, whereas the Typ column counts it as not ticked.
    EXPECT_EQ(v.mid(77, 7), QStringList({"1", "0", "0", "0", "0", "0", "2"}));
    EXPECT_EQ(v[85], "bild.jpg");
    EXPECT_EQ(v[90], "Zusatz");
    // The bank boxes are not in index order: feldbank(0), then feldbank(2), then feldbank(1).
    EXPECT_EQ(v.mid(91), QStringList({"blz", "bank", "konto"}));

    // Empty boxes are two double quotes; the notes span several physical lines.
    QFile f(work("137.dat"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray raw = f.readAll();
    // The ü is the single byte fc, so the file is in a one-byte character set and not UTF-8.
    EXPECT_TRUE(raw.startsWith("\"Schl\xfcssel\"\r\n\"\"\r\n"));
    // 94 values alone give 94 line ends; the break inside the notes brings the count above that.
    EXPECT_GT(raw.count("\r\n"), 94);
}

TEST_F(DeletedEntryFileTest, AnExistingFileIsReplacedOnlyOnYes) {
    QFile old(work("137.dat"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("\"alt\"\r\n");
    old.close();
    hm().feld(0).setText("neu");

    dialogs().answerMsgBox(vbNo, "Bestehende Datei überschreiben ");
    EXPECT_EQ(SaveDeletedEntryFile(), DeletedEntryFileResult::Declined);
    EXPECT_EQ(dialogs().last().title, "Speichern unter");
    // No is the default button, so a bare Enter keeps the old file.
    EXPECT_EQ(dialogs().last().buttons, vbYesNo + vbDefaultButton2);
    EXPECT_EQ(values(), QStringList({"alt"}));

    dialogs().answerMsgBox(vbYes, "Bestehende Datei überschreiben ");
    EXPECT_EQ(SaveDeletedEntryFile(), DeletedEntryFileResult::Written);
    EXPECT_EQ(values().value(0), "neu");
}

TEST_F(DeletedEntryFileTest, AFileThatCannotBeWrittenIsReportedAndTheDeleteAsksAgain) {
    vm().WorkDir = work("fehlt/nicht/da");
    EXPECT_EQ(SaveDeletedEntryFile(), DeletedEntryFileResult::Failed);

    hm().LaufendeNummer.setCaption("../../etc/x");
    EXPECT_EQ(SaveDeletedEntryFile(), DeletedEntryFileResult::Failed);

    dialogs().answerMsgBox(vbNo, "nicht geschrieben werden");
    EXPECT_FALSE(ConfirmDeleteWithoutFile(DeletedEntryFileResult::Failed));
    // The buttons value is a sum of flags, so the default-button bits are picked out before
    // comparing.
    EXPECT_EQ(dialogs().last().buttons & vbDefaultButton2, vbDefaultButton2);
    dialogs().answerMsgBox(vbYes, "nicht in eine eigene Datei gesichert");
    EXPECT_TRUE(ConfirmDeleteWithoutFile(DeletedEntryFileResult::Declined));
    EXPECT_TRUE(ConfirmDeleteWithoutFile(DeletedEntryFileResult::Written));
    // Both scripted answers were used up, one by Failed and one by Declined; Written needs none.
    EXPECT_EQ(dialogs().pending(), 0);
}

TEST_F(DeletedEntryFileTest, ADoubleQuoteInABoxKeepsTheValuesInLine) {
    // Double quotes enclose the values, so an unhandled one inside a box would shift the values
    // after it. The check on position 5 would notice that.
    hm().feld(4).setText("Der \"Chef\"");
    hm().feld(5).setText("danach");
    ASSERT_EQ(SaveDeletedEntryFile(), DeletedEntryFileResult::Written);
    const QStringList v = values();
    ASSERT_EQ(v.size(), 94);
    EXPECT_EQ(v[5], "danach");
}

} // namespace
