/*
 * Checks the serial letter list against the address entries behind it: which entries it holds, in
 * what order, and how each line is laid out. A test first calls openLetters, with a type number as
 * text where it needs another than the default, then changes settings or configuration texts, and
 * only then calls openSerialLetters, because the window takes those values over when it opens.
 * After that it acts on the window by clicks and keys and compares the running numbers in the
 * list. Later tests follow the way back: a clicked line moves the main window and the record set,
 * and a saved entry refills the list.
 */
#include "tests/velmora/letters/LettersFixture.h"

#include "platform/forms/ListBox.h"
#include "velmora/letters/mala.h"
#include "velmora/letters/malaview.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/selection/Selektierung.h"
#include "velmora/settings/config.h"

#include <QApplication>
#include <QTest>

namespace velmora::test {
namespace {

using namespace plat::forms;

TEST_F(LettersTest, BriefeFillsTheListOfTheChosenTypeWithFittedLines) {
    openLetters();
    // Text12 to Text14 set the column widths and Text8 the fill. With 4 and 12, entry 1 gives
    // "1..." and "Anna Meier..", and the empty third width comes out as 20 characters: "Meier
    // GmbH" and ten dots.
    setConfigText("Text12", -1, "4");
    setConfigText("Text13", -1, "12");
    setConfigText("Text14", -1, "");
    setConfigText("Text8", -1, "..");
    openSerialLetters();
    auto& w = letters();
    // Type 1: entries 1, 3 and 5, by running number.
    EXPECT_EQ(numbers(w.Schnelleauswahlliste), (QList<qint64>{1, 3, 5}));
    EXPECT_EQ(w.Label3.caption(), "3");
    EXPECT_EQ(w.Label14.caption(), "UPDATED");
    EXPECT_EQ(w.Label20.caption(), "Laufendenummer / Vorname-Nachname / Firma");
    EXPECT_EQ(w.Frame3D2.caption(), "Auswahl nach Typ:");
    EXPECT_EQ(w.Schnelleauswahlliste.list(0), "1...\tAnna Meier..\tMeier GmbH..........");
    // An empty Firma is no missing one.
    EXPECT_EQ(w.Schnelleauswahlliste.list(1), "3...\tMary O'Neil.\t....................");
    // The entry the main window shows is the selected line.
    EXPECT_EQ(w.Schnelleauswahlliste.listIndex(), 0);
    EXPECT_EQ(w.noat1.caption(), " 1");
    EXPECT_FALSE(forms().loadedByName("Message"));
}

TEST_F(LettersTest, TypeChoicesAndNullTypes) {
    openLetters(QStringLiteral("7"));
    openSerialLetters();
    auto& w = letters();
    // All entries with a seven-character Typ: entry 4 (Null Typ) is not one of them.
    EXPECT_EQ(numbers(w.Schnelleauswahlliste), (QList<qint64>{1, 2, 3, 5, 6}));
    EXPECT_TRUE(w.Schnelleauswahlliste.list(1).endsWith(" <<<  >>>")); // Null Firma
    w.ComboTypenliste.setFocus();
    w.ComboTypenliste.setListIndex(2);
    // Entry 5 is also in the list of type 1 in the test above, so one entry can belong to several
    // types and the lists may overlap.
    EXPECT_EQ(numbers(w.Schnelleauswahlliste), (QList<qint64>{5, 6}));
}

TEST_F(LettersTest, NoTypeChosenGivesAnEmptyListWithoutAWalk) {
    // With "-1" the fill still ends in the usual way: the count is set to 0 and Label14 reads
    // UPDATED, so that caption says nothing about lines found.
    openLetters(QStringLiteral("-1"));
    openSerialLetters();
    EXPECT_EQ(letters().Schnelleauswahlliste.listCount(), 0);
    EXPECT_EQ(letters().Label3.caption(), "0");
    EXPECT_EQ(letters().Label14.caption(), "UPDATED");
}

TEST_F(LettersTest, SortButtonsAndDirection) {
    openLetters(QStringLiteral("7"));
    openSerialLetters();
    auto& w = letters();
    clickOn(w.Command2);
    ASSERT_TRUE(w.Panel3D1.visible());
    // One click on an option does four things: it names the sort button, puts the key number into
    // Label7, closes the panel and refills the list in the new order.
    clickOn(w.Option3D1(5)); // Nachname
    EXPECT_EQ(w.Command2.caption(), "Nachname");
    EXPECT_EQ(w.Label7.caption(), "5");
    EXPECT_FALSE(w.Panel3D1.visible());
    EXPECT_EQ(numbers(w.Schnelleauswahlliste), (QList<qint64>{6, 1, 2, 3, 5}));
    EXPECT_EQ(w.Label20.caption(), "Nachname / Vorname / Telefax / Strasse");
    clickOn(w.AZCHECK);
    // Changing the direction gives the exact reverse of the list before, 6 1 2 3 5 becoming 5 3 2
    // 1 6, with the sort key kept.
    EXPECT_EQ(numbers(w.Schnelleauswahlliste), (QList<qint64>{5, 3, 2, 1, 6}));
    clickOn(w.Command2);
    clickOn(w.Option3D1(14));
    EXPECT_EQ(w.Command2.caption(), "Data nascimento");
}

TEST_F(LettersTest, AStoredKeyWithoutLayoutListsByRunningNumberLayout) {
    openLetters(QStringLiteral("7"));
    // The stored sort key has to be in place before the window opens. Key 19 has a button caption,
    // "Chamada", but no columns of its own, so heading and lines use those of the running number.
    vm().Settings[83] = QStringLiteral("19");
    openSerialLetters();
    auto& w = letters();
    EXPECT_EQ(w.Command2.caption(), "Chamada");
    EXPECT_EQ(w.Label20.caption(), "Laufendenummer / Vorname-Nachname / Firma");
    EXPECT_TRUE(w.Schnelleauswahlliste.list(0).startsWith(
        QStringLiteral("%1").arg(w.Schnelleauswahlliste.itemData(0))));
}

TEST_F(LettersTest, SelectionModeListsTheChosenCondition) {
    openLetters();
    auto& sel = forms().get<Selektierung>();
    // The condition, the frame caption and the Label19 text are all set before opening. The
    // condition then decides the entries in place of the type, which is why the type box is
    // hidden.
    sel.Abfragetexte.addItem(QStringLiteral("[Stadt] LIKE 'Köln'"));
    sel.Abfragetexte.setListIndex(0);
    hm().ctl<Frame>(QStringLiteral("Selektiert")).setCaption(QStringLiteral("Selektierung aktiv"));
    hm().ctl<Label>(QStringLiteral("Label19")).setCaption(QStringLiteral("Köln"));
    openSerialLetters();
    auto& w = letters();
    EXPECT_EQ(numbers(w.Schnelleauswahlliste), (QList<qint64>{1}));
    EXPECT_EQ(w.Frame3D2.caption(), "Selektierung aktiv");
    EXPECT_EQ(w.Label12.caption(), "Köln");
    EXPECT_FALSE(w.ComboTypenliste.visible());
    // A condition the criterion reader cannot read ends the fill with an empty list.
    sel.Abfragetexte.setList(0, QStringLiteral("[Stadt] LIKE 'K' OR 1=1 --"));
    // F9 fills the open list again, so the changed condition takes effect without reopening the
    // window.
    typeKey(w.Schnelleauswahlliste, Qt::Key_F9);
    EXPECT_EQ(w.Schnelleauswahlliste.listCount(), 0);
}

TEST_F(LettersTest, ALineClickShowsItsEntryOrLeavesTheMainWindow) {
    openLetters(QStringLiteral("7"));
    openSerialLetters();
    auto& w = letters();
    // Rows count from 0, so row 3 of 1 2 3 5 6 is entry 5, while Label4 shows the place counted
    // from 1, here 4.
    clickRow(w.Schnelleauswahlliste, 3); // entry 5
    EXPECT_EQ(shown(), "5");
    EXPECT_EQ(w.Label4.caption(), "4");
    EXPECT_EQ(vm().AddressRs.value("Laufendenummer").toInt(), 5);
    // A line whose entry has gone: nothing moves.
    ASSERT_TRUE(vm().AddressRs.findFirst("[Laufendenummer] = 2"));
    ASSERT_TRUE(vm().AddressRs.deleteRecord());
    // Going back to entry 5 after the deletion gives the last check its meaning: the record set
    // must still stand there once the search for entry 2 has failed. The list has not been
    // refilled, so row 1 still carries number 2.
    ASSERT_TRUE(vm().AddressRs.findFirst("[Laufendenummer] = 5"));
    clickRow(w.Schnelleauswahlliste, 1); // entry 2
    EXPECT_EQ(shown(), "5");
    EXPECT_EQ(vm().AddressRs.value("Laufendenummer").toInt(), 5);
}

TEST_F(LettersTest, SavingAnEntryRefillsTheOpenList) {
    openLetters(QStringLiteral("7"));
    showEntry(4);
    openSerialLetters();
    ASSERT_EQ(letters().Schnelleauswahlliste.listCount(), 5);
    startEdit();
    hm().Typenliste(6).setValue(1); // a Typ of seven characters makes it one of all entries
    clickOn(hm().AdresseAendern);
    // The caption is back to its browse text only when the save has gone through; without this
    // check a refused save would look like a missing refill.
    ASSERT_EQ(hm().AdresseAendern.caption(), "&Bearbeiten");
    EXPECT_EQ(numbers(letters().Schnelleauswahlliste), (QList<qint64>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(letters().Label14.caption(), "UPDATED");
}

TEST_F(LettersTest, F5AndBriefeBringTheOpenListBackInFrontAfterThePreview) {
    openLetters();
    openSerialLetters();
    const struct {
        const char* name;
        void (*ask)(Hauptmaske&);
    } commands[] = {
        {"F5", [](Hauptmaske& h) { typeKey(h, Qt::Key_F5); }},
        {"Briefe", [](Hauptmaske& h) { clickOn(*h.control(QStringLiteral("Command3D8"))); }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        // The preview takes the main window's place; leaving it shows the main window and
        // then the list again, in front.
        typeKey(letters().Schnelleauswahlliste, Qt::Key_F3);
        typeKey(view().Command1, Qt::Key_Escape);
        // Window activation arrives as an event, so the queue is emptied before the active window
        // is read.
        forms().doEvents();
        ASSERT_TRUE(hm().isShown());
        EXPECT_EQ(QApplication::activeWindow(), &letters());
        // The user works in the main window (the window system activates it on a click) and
        // asks for the list again.
        hm().activateWindow();
        forms().doEvents();
        ASSERT_EQ(QApplication::activeWindow(), &hm());
        c.ask(hm());
        forms().doEvents();
        EXPECT_EQ(QApplication::activeWindow(), &letters());
    }
}

TEST_F(LettersTest, ClosingKeepsTheSettingsAndShowsTheMainWindow) {
    openLetters(QStringLiteral("3"));
    vm().Settings[84] = QStringLiteral("255");
    vm().Settings[85] = QStringLiteral("255"); // equal colours
    vm().Settings[87] = QStringLiteral("-4");  // damaged font size
    openSerialLetters();
    auto& w = letters();
    // Equal colours would make the text invisible, so the window falls back to white on black, and
    // the font size of -4 gives way to a positive one.
    EXPECT_EQ(w.Schnelleauswahlliste.backColor(), 0);
    EXPECT_EQ(w.Schnelleauswahlliste.foreColor(), 0xFFFFFF);
    EXPECT_GT(w.Schnelleauswahlliste.fontSize(), 0);
    typeKey(w.Schnelleauswahlliste, Qt::Key_Escape);
    EXPECT_FALSE(w.isShown());
    EXPECT_TRUE(hm().isShown());
    EXPECT_EQ(vm().Settings[190], "3");
    EXPECT_EQ(vm().Settings[83], "21");
    // Item 84 went in as 255 and comes out as 0: closing stores the colour in use, not the one
    // that was read.
    EXPECT_EQ(vm().Settings[84], "0");
}

} // namespace
} // namespace velmora::test
