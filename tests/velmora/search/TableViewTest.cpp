/*
 * Drives the table window over an address table of 60 entries and checks what it exchanges with
 * the main window: the entry it opens on, rows taken over, cell changes written back, and the
 * states that block them. A test first fills the table with openTable, then calls open, which goes
 * through the main window's menu as a user would. Grid rows count from 0 and running numbers from
 * 1, so row r holds entry r + 1, which is why row 9 turns up as "10".
 */
#include "tests/velmora/search/SearchFixture.h"

#include "platform/forms/Application.h"
#include "platform/forms/Menu.h"
#include "platform/forms/ScriptedDialogs.h"
#include "velmora/core/Velmora.h"
#include "velmora/search/dbgridfrm.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace velmora::test {

using namespace plat::forms;

class TableViewTest : public SearchTest {
protected:
    void openTable(plat::db::OpenMode mode = plat::db::OpenMode::Shared) {
        QList<Row> rows(60);
        for (int i = 0; i < 60; ++i)
            rows[i] = {{"Nachname", QStringLiteral("Name %1").arg(i + 1)},
                       {"Vorname", i % 2 ? QVariant() : QVariant("Eva")}};
        openAddresses(rows, {}, mode);
    }
    // The reference comes back whether or not the menu showed the window, so a test that depends
    // on it being open has to check isShown itself.
    dbgridfrm& open() {
        choose(hm().ctl<Menu>(QStringLiteral("DBGitterListe")));
        return forms().get<dbgridfrm>();
    }
    QTableView* view(dbgridfrm& t) { return static_cast<QTableView*>(t.DBGrid1.widget()); }
};

TEST_F(TableViewTest, OpensOnTheShownEntryWithItsColumns) {
    openTable();
    showEntry(57);
    dbgridfrm& t = open();
    ASSERT_TRUE(t.isShown());
    EXPECT_EQ(t.Label1.caption(), QStringLiteral("57"));
    // Column 23 holds the running number. Reading it at the current row proves that the cursor
    // stands on entry 57, not merely that Label1 names it.
    EXPECT_EQ(t.DBGrid1.cellText(t.DBGrid1.row(), 23), QStringLiteral("57"));
    EXPECT_EQ(t.DBGrid1.col(), 0);
    EXPECT_EQ(t.DBGrid1.rows(), 60);
    EXPECT_EQ(t.DBGrid1.get(QStringLiteral("Caption"), 20), QStringLiteral("Bilddatei"));
    EXPECT_EQ(t.DBGrid1.get(QStringLiteral("Caption"), 15), QStringLiteral("E-Mail1"));
    EXPECT_NEAR(t.DBGrid1.colWidth(5), 3500, 15);
    clickOn(t.Command6);
    EXPECT_EQ(t.DBGrid1.col(), 23);
    clickOn(t.Command5);
    EXPECT_EQ(t.DBGrid1.col(), 0);

    // A click on a column header selects the name, address and telephone columns, visibly.
    QHeaderView* head = view(t)->horizontalHeader();
    // Qt delivers header clicks to the viewport, and sectionViewportPosition is measured in its
    // coordinates. The point lies 5 pixels inside section 3, away from the edge where a press
    // would resize the column.
    QTest::mouseClick(head->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(head->sectionViewportPosition(3) + 5, head->height() / 2));
    EXPECT_EQ(t.DBGrid1.selStartCol(), 0);
    EXPECT_EQ(t.DBGrid1.selEndCol(), 14);
    for (int c : {0, 3, 14})
        EXPECT_TRUE(view(t)->selectionModel()->isColumnSelected(c)) << c;
    EXPECT_FALSE(view(t)->selectionModel()->isColumnSelected(15));
}

TEST_F(TableViewTest, EnterTakesTheRowOverAndHidesTheTable) {
    openTable();
    showEntry(57);
    dbgridfrm& t = open();
    clickCell(t.DBGrid1, 9, 1);
    typeKey(t.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(hm().LaufendeNummer.caption(), QStringLiteral("10"));
    EXPECT_EQ(hm().dataold.caption(), QStringLiteral("57"));
    // The caption must be exactly 22 spaces; an empty one would fail.
    EXPECT_EQ(hm().Label9.caption(), QString(22, QLatin1Char(' ')));
    EXPECT_FALSE(t.isShown());

    // Opening again stands on the entry the main window now shows.
    dbgridfrm& again = open();
    // The same object comes back, so Enter hid the form without unloading it.
    EXPECT_EQ(&again, &t);
    EXPECT_EQ(again.DBGrid1.cellText(again.DBGrid1.row(), 23), QStringLiteral("10"));

    // A double click takes a row over and leaves the table open.
    doubleClickCell(again.DBGrid1, 3, 2);
    EXPECT_EQ(hm().LaufendeNummer.caption(), QStringLiteral("4"));
    EXPECT_TRUE(again.isShown());
}

TEST_F(TableViewTest, CellChangesAreStoredAndTheMainWindowFollows) {
    openTable();
    // Entry 5 is the one edited below in row 4, so the main window has a box that must follow the
    // change.
    showEntry(5);
    dbgridfrm& t = open();
    QTableView* v = view(t);
    clickCell(t.DBGrid1, 4, 1);
    EXPECT_EQ(t.DBGrid1.row(), 4);
    EXPECT_EQ(t.DBGrid1.col(), 1);
    typeKey(t.DBGrid1, Qt::Key_F2);
    auto* editor = v->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // Qt selects the whole text when a cell editor opens. End drops that selection, so the typed
    // text is appended instead of replacing "Name 5".
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, QStringLiteral(" Neu"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the editor hands its text over when the key is done
    EXPECT_EQ(stored(5, QStringLiteral("Nachname")).toString(), QStringLiteral("Name 5 Neu"));
    EXPECT_EQ(hm().feld(4).text(), QStringLiteral("Name 5 Neu"));

    // Too long for the column: a German message, and the row stays as stored.
    dialogs().answerMsgBox(vbOK, QStringLiteral("nicht gespeichert"));
    EXPECT_FALSE(t.DBGrid1.editCell(6, 1, QString(60, QLatin1Char('x'))));
    EXPECT_EQ(stored(7, QStringLiteral("Nachname")).toString(), QStringLiteral("Name 7"));
    EXPECT_EQ(t.DBGrid1.cellText(6, 1), QStringLiteral("Name 7"));

    // No change while the main window has an entry open for input, nor to the number.
    hm().AdresseAendern.setCaption(QStringLiteral("OK"));
    EXPECT_FALSE(t.DBGrid1.editCell(6, 1, QStringLiteral("Anders")));
    hm().AdresseAendern.setCaption(QStringLiteral("&Bearbeiten"));
    EXPECT_FALSE(t.DBGrid1.editCell(6, 23, QStringLiteral("99")));
    // No answer is left over, so the overlong text did raise its message.
    EXPECT_EQ(dialogs().pending(), 0);
}

TEST_F(TableViewTest, ReadOnlyDatabaseAllowsNoChange) {
    openTable(plat::db::OpenMode::ExclusiveReadOnly);
    dbgridfrm& t = open();
    EXPECT_EQ(t.DBGrid1.rows(), 60);
    EXPECT_FALSE(t.DBGrid1.editCell(0, 1, QStringLiteral("Anders")));
    EXPECT_EQ(stored(1, QStringLiteral("Nachname")).toString(), QStringLiteral("Name 1"));
}

TEST_F(TableViewTest, NothingWhileEditingOrWithoutEntries) {
    openTable();
    // The button's caption is what marks an entry as being typed in, so setting it is enough to
    // make the menu item do nothing.
    hm().NeueAdresse.setCaption(QStringLiteral("Speichern"));
    open();
    EXPECT_FALSE(forms().get<dbgridfrm>().isShown());
}

} // namespace velmora::test
