/*
 * Covers the value picker that opens from a box of the main window, together with the text file
 * behind it. The file class is first tested on raw bytes, then the picker is driven on files
 * written beforehand, because it reads them when it opens. Adding and deleting change the picker's
 * lists, and the file is written when Command1 is clicked, so each test compares bytes after that
 * click or after leaving with Escape.
 */
#include "platform/forms/Dialogs.h"
#include "tests/velmora/selection/SelectionFixture.h"
#include "velmora/selection/Cidadefrm.h"
#include "velmora/selection/PickListFile.h"

namespace velmora::test {

using namespace plat::forms;

class Picker : public SelectionTest {
protected:
    void SetUp() override {
        SelectionTest::SetUp();
        openFixture();
    }
    // Opens the picker of the main window's Stadt box during an edit.
    Cidadefrm& openStadt() {
        // Outside an edit the double click opens nothing, so the edit has to start first. The
        // check is an EXPECT because ASSERT cannot be used in a function that returns a value.
        startEdit();
        doubleClickOn(hm().feld(10));
        Cidadefrm* picker = forms().peek<Cidadefrm>();
        EXPECT_TRUE(picker && picker->isShown());
        return *picker;
    }
};

TEST_F(Picker, FileFormatIsQuotedWindows1252LinesEndedByAnEmptyValue) {
    ASSERT_TRUE(PickListFile::write(work("Stadt.txt"), {"Köln", "Bonn, Rhein"}, {}, {}));
    // ö is the single byte F6 in Windows-1252. The comma stays inside the quotes and does not
    // split the value.
    EXPECT_EQ(bytes("Stadt.txt"), QByteArray("\"K\xF6ln\"\r\n\"Bonn, Rhein\"\r\n\"\"\r\n"));
    EXPECT_EQ(PickListFile::read(work("Stadt.txt"), 10000).values, QStringList({"Köln", "Bonn, Rhein"}));

    // Damaged or short files give what can be read.
    const struct {
        const char* bytes;
        QStringList values;
    } cases[] = {{"\"Bonn\"\r\n\"K\xF6", {"Bonn", "Kö"}},
                 {"Bonn\r\n\"Celle\"", {"Bonn", "Celle"}},
                 {"\"Bonn\"\r\n\r\n\"Essen\"\r\n", {"Bonn"}},
                 {"", {}}};
    // An unclosed quote still yields "Kö", and unquoted lines are accepted. A blank line ends the
    // list just as a quoted empty value does, so "Essen" is not read.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        writeBytes("x.txt", c.bytes);
        EXPECT_EQ(PickListFile::read(work("x.txt"), 10000).values, c.values);
    }
}

TEST_F(Picker, ASaveKeepsTheValuesBeyondTheReadersLimit) {
    QByteArray file;
    for (int i = 1; i <= 1002; ++i)
        file += "\"V" + QByteArray::number(i) + "\"\r\n";
    writeBytes("Stadt.txt", file);
    Cidadefrm& picker = openStadt();
    EXPECT_EQ(picker.List1.listCount(), Cidadefrm::kMainWindowLimit);
    // typeInto appends, so the box is emptied first to make "Neu" the whole value.
    picker.Text1.setText(QString());
    typeInto(picker.Text1, "Neu");
    clickOn(picker.Command1);
    const QStringList all = PickListFile::read(work("Stadt.txt"), 10000).values;
    // 1002 old values plus one. The size is asserted first because the next line reads index 1001,
    // which holds V1002.
    ASSERT_EQ(all.size(), 1003);
    EXPECT_EQ(all[1001], "V1002");
    EXPECT_EQ(all.last(), "Neu");
}

// What the picker never lists (values after an empty item) stays in the file, still behind
// an empty item, whatever the user adds.
TEST_F(Picker, ASaveKeepsTheValuesAfterAnEmptyItem) {
    // With nothing typed the values stay the same, and the blank line before "Ulm" is rewritten as
    // a quoted empty value. "Celle" goes behind "Bonn" but before the first empty item, so it will
    // be listed next time.
    const struct {
        const char* typed;
        QByteArray saved;
    } cases[] = {{"", "\"Bonn\"\r\n\"\"\r\n\"Essen\"\r\n\"\"\r\n\"Ulm\"\r\n"},
                 {"Celle", "\"Bonn\"\r\n\"Celle\"\r\n\"\"\r\n\"Essen\"\r\n\"\"\r\n\"Ulm\"\r\n"}};
    // The edit stays open through both rounds, so it is started once and each round just
    // double-clicks the box again.
    startEdit();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        writeBytes("Stadt.txt", "\"Bonn\"\r\n\"\"\r\n\"Essen\"\r\n\r\n\"Ulm\"\r\n");
        doubleClickOn(hm().feld(10));
        Cidadefrm& picker = *forms().peek<Cidadefrm>();
        EXPECT_EQ(picker.List1.listCount(), 1);
        picker.Text1.setText(QString());
        typeInto(picker.Text1, QString::fromLatin1(c.typed));
        clickOn(picker.Command1);
        EXPECT_EQ(bytes("Stadt.txt"), c.saved);
    }
}

TEST_F(Picker, CountsValuesExactlyInTheMainListAndChoosingFillsTheBox) {
    writeBytes("Stadt.txt", "\"Bonn\"\r\n\"K\xF6ln\"\r\n\"Celle\"\r\n\"bonn\"\r\n\"Ulm\"\r\n");
    Cidadefrm& picker = openStadt();
    EXPECT_EQ(picker.Label2.caption(), "Stadt.txt");
    EXPECT_EQ(picker.Label3.caption(), "Stadt");
    EXPECT_EQ(picker.Label1.caption(), "Hinzufügen Stadt");
    ASSERT_EQ(picker.List3.listCount(), 5);
    // Case counts, Nulls never do.
    const QStringList counts = {" 4", " 2", " 1", " 1", " 0"};
    // Bonn is in entries 1, 3, 10 and 12, and Köln in 2 and 6. The lower-case "bonn" of entry 5 is
    // counted on its own, Celle is in 13, and Ulm in none. The numbers carry a leading space.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(picker.List3.list(i), counts[i]) << i;
    EXPECT_TRUE(picker.Command5.visible());
    // A row of the count list stands for the value in the same row, so row 1 chooses Köln.
    doubleClickRow(picker.List3, 1);
    EXPECT_EQ(hm().feld(10).text(), "Köln");
    EXPECT_FALSE(forms().isLoaded<Cidadefrm>());
}

TEST_F(Picker, AValueWithAQuoteIsRefusedAndTheFileStays) {
    writeBytes("Stadt.txt", "\"Bonn\"\r\n");
    Cidadefrm& picker = openStadt();
    picker.Text1.setText(QString());
    typeInto(picker.Text1, "Bad \"Godesberg\"");
    dialogs().answerMsgBox(vbOK, "Anführungszeichen");
    clickOn(picker.Command1);
    // The file was written without the closing empty value that a save adds, so equal bytes show
    // that it was not written at all.
    EXPECT_EQ(bytes("Stadt.txt"), QByteArray("\"Bonn\"\r\n"));
    EXPECT_TRUE(forms().isLoaded<Cidadefrm>());
}

TEST_F(Picker, DeletingThenOkWritesTheRestAndEscapeDiscards) {
    writeBytes("Stadt.txt", "\"Bonn\"\r\n\"Celle\"\r\n\"Essen\"\r\n");
    {
        Cidadefrm& picker = openStadt();
        clickRow(picker.List1, 1);
        clickOn(picker.Command3);
        EXPECT_EQ(picker.Command1.caption(), "OK");
        EXPECT_FALSE(picker.Text1.enabled());
        // The count list loses its row along with the value list, so the two stay aligned.
        EXPECT_EQ(picker.List3.listCount(), 2);
        typeKey(picker.List1, Qt::Key_Escape);
        EXPECT_EQ(bytes("Stadt.txt"), QByteArray("\"Bonn\"\r\n\"Celle\"\r\n\"Essen\"\r\n"));
    }
    doubleClickOn(hm().feld(10));
    Cidadefrm& picker = *forms().peek<Cidadefrm>();
    clickRow(picker.List1, 1);
    clickOn(picker.Command3);
    clickOn(picker.Command1);
    EXPECT_EQ(bytes("Stadt.txt"), QByteArray("\"Bonn\"\r\n\"Essen\"\r\n\"\"\r\n"));
}

TEST_F(Picker, OutsideAnEditTheDoubleClickOpensNothing) {
    doubleClickOn(hm().feld(10));
    EXPECT_FALSE(forms().isLoaded<Cidadefrm>());
}

} // namespace velmora::test
