/*
 * Drives two ways of searching the address records and checks what the user sees: a scan that
 * lists hits of a text in one chosen column, and a grid of entries whose names, or street, match a
 * pattern. The window tests work through the shown controls: text is typed, Return or a button
 * starts the search, and captions, rows and selections are read back. Both fixtures open the test
 * data and show entry 2 first, so a later check can tell whether a search or a click moved the
 * main window. Expected numbers and counts depend on that data, which holds 123 entries.
 */
#include "tests/velmora/search/SearchFixture.h"

#include "platform/forms/Application.h"
#include "platform/forms/Menu.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/system/Rtf.h"
#include "platform/system/SearchedText.h"
#include "tests/support/CaptionFit.h"
#include "velmora/core/Velmora.h"
#include "velmora/search/Gitter.h"
#include "velmora/search/SyllableScan.h"
#include "velmora/search/search.h"

#include <QAbstractItemView>
#include <QAction>
#include <QTest>
#include <QTimer>

namespace velmora::test {

using namespace plat::forms;

// Places are zero-based and may overlap: "aa" is in "aaa" at 0 and at 1, so the scan steps on by
// one character after a hit, not by the length of the text. Case is ignored character by
// character, so "ß" does not match "SS". A star here is an ordinary character.
TEST(SyllableScanTest, FindsEveryPlaceWhateverTheCase) {
    const struct {
        const char* value;
        const char* text;
        std::vector<int> places;
    } cases[] = {{"Obermeier", "meier", {4}},
                 {"MEIER", "meier", {0}},
                 {"Meier-Meier", "mei", {0, 6}},
                 {"aaa", "aa", {0, 1}},
                 {"Mei", "Meier", {}},
                 {"", "x", {}},
                 {"*", "*", {0}},
                 {"Straße", "STRASSE", {}},
                 {"Müller", "MÜL", {0}}};
    for (const auto& c : cases)
        EXPECT_EQ(SyllableScan::places(QString::fromUtf8(c.value), QString::fromUtf8(c.text)), c.places)
            << c.value << " / " << c.text;
    // A list line is a blank, the entry number, five blanks, the value and the name pair in
    // brackets. The number must stay in front, as numberOf reads the entry back from the line.
    EXPECT_EQ(
        SyllableScan::line(4711, QStringLiteral("Hauptstrasse 5"), SyllableScan::namePair("Hans", "Meier")),
        QStringLiteral(" 4711     Hauptstrasse 5 (Hans Meier)"));
    // A name without a value shows as a star, so the pair keeps its two parts.
    EXPECT_EQ(SyllableScan::namePair(QStringLiteral("Hans"), QVariant()), QStringLiteral("(Hans *)"));
    EXPECT_EQ(SyllableScan::numberOf(QStringLiteral(" 12345     x (a b)")), 12345);
    // A line that does not begin with a number yields no value rather than 0.
    EXPECT_EQ(SyllableScan::numberOf(QStringLiteral("x")), std::nullopt);
}

class SyllableSearchTest : public SearchTest {
protected:
    // The base class is set up before the test data is opened. Entry 2 is the starting point that
    // later checks compare with.
    void SetUp() override {
        SearchTest::SetUp();
        openFixture();
        showEntry(2);
    }
    // Goes through the menu as a user would. The reference is good only until the window is
    // closed; after that, call this again for a new one.
    search& open() {
        choose(hm().ctl<Menu>(QStringLiteral("menusilabas")));
        return forms().get<search>();
    }
    // The notes of this entry, stored as they are given (as the notes box or another program
    // stored them).
    void storeNote(int entry, const QString& note) {
        // The entry must be current before edit(), since the change goes to the record the set
        // stands on. A failed ASSERT leaves only this helper, so the calling test still runs on.
        // Entry 2 is shown again at the end to keep the fixture's starting point.
        showEntry(entry);
        ASSERT_TRUE(vm().AddressRs.edit());
        vm().AddressRs.setValue(QStringLiteral("Bemerkung"), note);
        ASSERT_TRUE(vm().AddressRs.update());
        showEntry(2);
    }
    // Reads the text the list keeps for each line, which can differ from what it draws when a note
    // holds line breaks.
    static QStringList lines(const search& w) {
        QStringList out;
        for (int i = 0; i < w.List1.listCount(); ++i)
            out << w.List1.list(i);
        return out;
    }
};

TEST_F(SyllableSearchTest, ListsEveryPlaceInTheChosenColumn) {
    search& w = open();
    ASSERT_TRUE(w.isShown());
    EXPECT_TRUE(w.Option3D1(5).value());
    // The option number picks the column to search. Option 21 has to stay the last case, because
    // the captions checked after the loop name its column and its text.
    const struct {
        int option;
        const char* text;
        QStringList lines;
    } cases[] = {
        {4, "meier", {" 1     Meier (Anna Meier)", " 4     Obermeier (Meinrad Obermeier)"}},
        {16, "png", {" 3     mary.png (Mary O'Neil)"}},
        {25, "10", {" 4     100 (Meinrad Obermeier)"}},
        {2, "'", {" 3     O'Neil Ltd (Mary O'Neil)"}},
        {21,
         "12",
         {" 12     12 (Zacharias Zwölf)", " 112     112 (* *)", " 120     120 (* Hundertzwanzig)",
          " 121     121 (* *)", " 122     122 (* *)", " 123     123 (* Hundertdreiundzwanzig)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        clickOn(w.Option3D1(c.option));
        // Emptied first, so that the text of the case before does not become part of this search.
        w.Text2.setText({});
        typeInto(w.Text2, QString::fromUtf8(c.text));
        typeKey(w.Text2, Qt::Key_Return);
        QStringList expected = c.lines;
        // Both sides are sorted, so the order of the hits is left open. Sorting goes by
        // characters: " 112" comes before " 12", though the cases are written in number order.
        expected.sort();
        QStringList listed = lines(w);
        listed.sort();
        EXPECT_EQ(listed, expected);
        // One label counts the hits and the next the entries gone through: for "12" these are 6
        // and 123.
        EXPECT_EQ(w.Label2.caption(), QString::number(expected.size()));
        EXPECT_EQ(w.Label3.caption(), QStringLiteral("123"));
        EXPECT_EQ(w.Label1.caption(), QStringLiteral("Suche beendet."));
        EXPECT_EQ(w.Label4.caption(), QStringLiteral("ENDE"));
        EXPECT_TRUE(w.List1.enabled());
        EXPECT_FALSE(w.Command3.visible());
        // The last place found is shown selected in the box that took the focus.
        EXPECT_TRUE(w.Text3.hasFocus());
        // The selection has the case of the stored value ("Meier") and the search text that of the
        // typing ("meier"), hence upper case on both sides.
        EXPECT_EQ(w.Text3.selText().toUpper(), QString::fromUtf8(c.text).toUpper());
        // The main window and its record set stay on their entry.
        EXPECT_EQ(vm().AddressRs.text(QStringLiteral("Laufendenummer")), QStringLiteral("2"));
    }
    EXPECT_EQ(w.Label32.caption(), QStringLiteral("Suche Text in Feld: LaufendeNummer"));
    EXPECT_EQ(w.Label7.caption(), QStringLiteral("List von: 'LaufendeNummer' Text: 12"));
    // Choosing a column changes the caption at once, without a new search.
    clickOn(w.Option3D1(30));
    EXPECT_EQ(w.Label32.caption(), QStringLiteral("Suche text in Feld: Zusatzdaten"));
}

// The notes are stored as RTF, where "ö" is \'f6: they are searched and listed as the text
// a user reads, by the rules of every other column.
TEST_F(SyllableSearchTest, FindsTheNotesByTheirTextAndListsThatText) {
    const QString notes = QStringLiteral("„Größe“ prüfen\r\nNotiz");
    const QString stored = plat::sys::Rtf::fromPlainText(notes);
    // Makes sure the stored form really differs from the text. If "ö" were stored as it is, the
    // searches below would succeed without the RTF being read.
    ASSERT_TRUE(stored.contains(QStringLiteral("\\'f6"))) << stored.toStdString();
    showEntry(3);
    ASSERT_TRUE(vm().AddressRs.edit());
    vm().AddressRs.setValue(QStringLiteral("Bemerkung"), stored);
    ASSERT_TRUE(vm().AddressRs.update());
    showEntry(2);
    search& w = open();
    clickOn(w.Option3D1(18));
    // The line keeps the break inside the note, so the expected text is the whole note and not
    // just its first line.
    const QString hit = QStringLiteral(" 3     ") + notes + QStringLiteral(" (Mary O'Neil)");
    // "rtf" and "f6" occur in the stored markup but not in the text, so they must find nothing.
    const struct {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"Größe", {hit}}, {"größe", {hit}}, {"PRÜFEN", {hit}}, {"notiz", {hit}}, {"rtf", {}}, {"f6", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        w.Text2.setText({});
        typeInto(w.Text2, QString::fromUtf8(c.text));
        typeKey(w.Text2, Qt::Key_Return);
        EXPECT_EQ(lines(w), c.lines);
        // Without a hit there is no place to select, so the selection is checked only for cases
        // that expect a line.
        if (!c.lines.isEmpty()) {
            EXPECT_EQ(w.Text3.selText().toUpper(), QString::fromUtf8(c.text).toUpper())
                << "the place found, in the notes' text";
        }
    }
}

// The caption above the hit list and the grey line below it, with the place found selected,
// draw the marks of Ä, Ö and Ü and the tops of quotes whole: "PRÜFEN" read "PRUFEN" and
// "Änne" read "Anne".
TEST_F(SyllableSearchTest, TheMarksOfCapitalsShowAboveAndBelowTheHits) {
    storeNote(3, QStringLiteral("Änne „Größe“ prüfen\r\nNotiz"));
    search& w = open();
    clickOn(w.Option3D1(18));
    typeInto(w.Text2, QStringLiteral("PRÜFEN"));
    typeKey(w.Text2, Qt::Key_Return);
    // These three checks ensure that the measured controls hold what the test is about: the
    // caption ends in a capital with marks, and the box shows its selection with the focus.
    ASSERT_EQ(w.List1.listCount(), 1);
    ASSERT_TRUE(w.Label7.caption().endsWith(QStringLiteral("PRÜFEN")));
    ASSERT_TRUE(w.Text3.selText() == QStringLiteral("prüfen") && w.Text3.hasFocus());
    // Each item returned is a control whose text needs more height than it is given; an empty
    // result passes.
    for (const auto& cut : suite::test::CaptionFit::marksCut(w))
        ADD_FAILURE() << cut.control.toStdString() << " \"" << cut.text.toStdString() << "\": ink "
                      << cut.room << " px high, " << cut.needed << " px drawn alone";
}

// A hit in a note of several paragraphs, or of lines broken in any way, takes one line of the
// list: each break shows as a blank. The line keeps the note as it is, and the box below the
// list shows the note's real text.
TEST_F(SyllableSearchTest, AHitInANoteOfSeveralParagraphsTakesOneLineOfTheList) {
    const QChar lineSeparator(0x2028), paragraphSeparator(0x2029);
    // A carriage return with its line feed counts as one break. The empty paragraph in the first
    // case therefore gives two blanks before "Dritte", not four.
    const struct {
        const char* what;
        QString note;
        QString shown;
    } cases[] = {
        {"paragraphs",
         plat::sys::Rtf::fromPlainText(QStringLiteral("Erste Zeile\r\nZweite Zeile\r\n\r\nDritte")),
         QStringLiteral("Erste Zeile Zweite Zeile  Dritte")},
        {"lines", QStringLiteral("Erste Zeile\nZweite Zeile\rDritte"),
         QStringLiteral("Erste Zeile Zweite Zeile Dritte")},
        {"separators",
         QStringLiteral("Erste Zeile") + lineSeparator + QStringLiteral("Zweite Zeile") + paragraphSeparator +
             QStringLiteral("Dritte"),
         QStringLiteral("Erste Zeile Zweite Zeile Dritte")},
        {"vertical_tab", QStringLiteral("Erste Zeile\vZweite Zeile\fDritte"),
         QStringLiteral("Erste Zeile Zweite Zeile Dritte")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The note is stored before the window opens, and the window is closed at the end of each
        // round, so each case starts with a new one.
        storeNote(3, c.note);
        search& w = open();
        clickOn(w.Option3D1(18));
        w.Text2.setText({});
        typeInto(w.Text2, QStringLiteral("zweite"));
        typeKey(w.Text2, Qt::Key_Return);
        ASSERT_EQ(w.List1.listCount(), 1);
        // For the RTF case this is the text without markup; comparing with c.note itself would
        // fail there.
        const QString text = plat::sys::SearchedText::of(c.note, true);
        EXPECT_EQ(w.List1.list(0), QStringLiteral(" 3     ") + text + QStringLiteral(" (Mary O'Neil)"));
        // The list's own text still has the breaks. Only the model's display role tells what is
        // drawn, so the blanks have to be checked there.
        const auto* view = qobject_cast<QAbstractItemView*>(w.List1.widget());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->model()->index(0, 0).data(Qt::DisplayRole).toString(),
                  QStringLiteral(" 3     ") + c.shown + QStringLiteral(" (Mary O'Neil)"));
        EXPECT_EQ(w.Text3.text(), text);
        clickOn(w.Command5);
    }
}

// A star finds entries in two ways, by an empty column and by a star in the value: 123 less 4
// leaves 119 empty ones, and the firm with a star makes 120.
TEST_F(SyllableSearchTest, StarFindsEmptyColumns) {
    search& w = open();
    clickOn(w.Option3D1(2)); // Firma
    typeInto(w.Text2, QStringLiteral("*"));
    clickOn(w.Command6);
    // 123 entries, 4 of them with a firm, one of which holds a star.
    EXPECT_EQ(w.Label2.caption(), QStringLiteral("120"));
}

TEST_F(SyllableSearchTest, LineClickShowsTheEntryUnlessEditing) {
    search& w = open();
    typeInto(w.Text2, QStringLiteral("a"));
    typeKey(w.Text2, Qt::Key_Return);
    // The blank after the number keeps 120 to 123 from being taken for 12. The result is -1 if
    // entry 12 is not listed.
    const int line = [&] {
        for (int i = 0; i < w.List1.listCount(); ++i)
            if (w.List1.list(i).startsWith(QStringLiteral(" 12 ")))
                return i;
        return -1;
    }();
    ASSERT_GE(line, 0);
    clickRow(w.List1, line);
    EXPECT_EQ(hm().LaufendeNummer.caption(), QStringLiteral("12"));
    EXPECT_EQ(w.Text1.text(), QStringLiteral("12"));
    // After a click the box shows the whole list line, whereas after a search it shows the value
    // that was found.
    EXPECT_EQ(w.Text3.text(), w.List1.list(line));

    showEntry(2);
    // This caption marks an edit in progress on the main window; a click on a line must then leave
    // the shown entry alone.
    hm().AdresseAendern.setCaption(QStringLiteral("OK"));
    clickRow(w.List1, line == 0 ? 1 : 0);
    EXPECT_EQ(hm().LaufendeNummer.caption(), QStringLiteral("2"));
}

TEST_F(SyllableSearchTest, StopEndsTheScanAndClosingKeepsThePlace) {
    search& w = open();
    typeInto(w.Text2, QStringLiteral("a"));
    // The stop button is pressed while the scan yields after its first row.
    bool pressed = false;
    // The timer has to be set before the scan starts, because the click on Command6 returns only
    // when the scan has ended. The lambda runs inside that click, and the flag proves that it ran
    // at all.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(w.Command3.visible());
        EXPECT_FALSE(w.Command6.enabled());
        EXPECT_FALSE(w.Command5.enabled());
        clickOn(w.Command3);
        pressed = true;
    });
    clickOn(w.Command6);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(w.Label4.caption(), QStringLiteral("ENDE"));
    // A bound well below 123 shows that the scan broke off, without fixing the exact row.
    EXPECT_LT(w.Label3.caption().toInt(), 5);
    EXPECT_TRUE(w.Command5.enabled());

    // Left is 700 and top is 600; setting 119 takes the top and setting 120 the left.
    w.move(700, 600);
    clickOn(w.Command5);
    // Closing removes the window from the forms, so w must not be used from here on. The reopened
    // window takes its place from the settings but starts with an empty list.
    EXPECT_EQ(forms().peek<search>(), nullptr);
    EXPECT_EQ(vm().Settings[119], QStringLiteral("600"));
    EXPECT_EQ(vm().Settings[120], QStringLiteral("700"));
    search& again = open();
    EXPECT_DOUBLE_EQ(again.top(), 600);
    EXPECT_EQ(again.List1.listCount(), 0);
}

class GridSearchTest : public SearchTest {
protected:
    void SetUp() override {
        SearchTest::SetUp();
        openFixture();
        showEntry(2);
        tick("SSCheck11", true);
        hm().Text3.setText(QStringLiteral("Kunden"));
    }
    Gitter& gridFor(const QString& text) {
        hm().Text1.setText({});
        typeInto(hm().Text1, text);
        typeKey(hm().Text1, Qt::Key_Return);
        return forms().get<Gitter>();
    }
    // Starts at row 1, since row 0 holds the headings.
    static QStringList column(const Gitter& g, int c) {
        QStringList out;
        for (int r = 1; r < g.grid1.rows(); ++r)
            out << g.grid1.textMatrix(r, c);
        return out;
    }
};

TEST_F(GridSearchTest, SearchesLastNamesThenFirstNames) {
    tick("Check3D9", true);
    // Without a name for entry type 2 only the first pass runs; its hits are shown all the same.
    const struct {
        const char* text;
        QStringList numbers;
        // 1 stands for last names, 2 for first names. The second pass runs only if the first finds
        // nothing: "mei" stops at 1 with Meier and Obermeier, while "zach" is no part of a last
        // name and reaches Zacharias in pass 2. "#" finds nothing in either and so ends at 2.
        int pass;
        const char* typeTwo = "Kunden";
    } cases[] = {{"mei", {"1", "4"}, 1},
                 {"zach", {"12"}, 2},
                 {"'", {"3"}, 1},
                 // The engine's pattern characters act as patterns; a quote stays a quote.
                 {"*", {"1", "2", "3", "4", "12", "120", "123"}, 1},
                 {"m?ier", {"1", "4"}, 1},
                 {"[mz]w", {"12", "120", "123"}, 1},
                 {"#", {}, 2},
                 {"o'n*l", {"3"}, 1},
                 {"", {"1", "2", "3", "4", "12", "120", "123"}, 1},
                 {"mei", {"1", "4"}, 1, ""},
                 {"zach", {}, 1, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        hm().Text3.setText(QString::fromUtf8(c.typeTwo));
        Gitter& g = gridFor(QString::fromUtf8(c.text));
        EXPECT_TRUE(g.isShown());
        // Not sorted here, unlike the list test: the grid has to show the entries in ascending
        // order of number.
        EXPECT_EQ(column(g, 0), c.numbers);
        EXPECT_EQ(g.Label8.caption(), QString::number(c.numbers.size()));
        EXPECT_EQ(vm().SearchField, c.pass);
        EXPECT_FALSE(g.Command3.visible());
        if (!c.numbers.isEmpty()) {
            // The first hit is current and highlighted across its data columns.
            EXPECT_EQ(g.grid1.row(), 1);
            EXPECT_EQ(g.grid1.col(), 0);
            // Row 1, columns 1 to 7: the number in column 0 stays outside the highlight although
            // it is the current cell.
            EXPECT_EQ(QList<int>({g.grid1.selStartRow(), g.grid1.selEndRow(), g.grid1.selStartCol(),
                                  g.grid1.selEndCol()}),
                      QList<int>({1, 1, 1, 7}));
        }
        typeKey(g.grid1, Qt::Key_Escape);
        EXPECT_FALSE(g.isShown());
    }
    Gitter& g = gridFor(QStringLiteral("meier"));
    // The count grows to the left: a long one stays clear of the words after it.
    g.Label8.setCaption(QStringLiteral("100000"));
    EXPECT_LE(g.textWidth(g.Label8.caption()), g.Label8.width());
    EXPECT_LT(g.Label8.left() + g.Label8.width(), g.Label2.left());
    EXPECT_EQ(g.grid1.textMatrix(1, 1), QStringLiteral("Meier"));
    EXPECT_EQ(g.grid1.textMatrix(1, 3), QStringLiteral("-------"));
    EXPECT_EQ(g.grid1.textMatrix(0, 0), QStringLiteral("LFNR"));
    EXPECT_NEAR(g.grid1.colWidth(0), 800, 15);
}

// With the name option off, the same box searches other columns. The typed text is put between
// stars, so "haupt" matches anywhere in the street.
TEST_F(GridSearchTest, KeyAndStreetWithoutTheNameOption) {
    tick("Check3D9", false);
    Gitter& g = gridFor(QStringLiteral("haupt"));
    EXPECT_EQ(column(g, 0), QStringList{"2"});
    EXPECT_EQ(vm().SearchCriteria, QStringLiteral("[Strasse] like '*haupt*'"));
}

TEST_F(GridSearchTest, DoubleClickOpensTheEntryAndClosesTheGrid) {
    tick("Check3D9", true);
    Gitter& g = gridFor(QStringLiteral("mei"));
    // The hits are entries 1 and 4 in rows 1 and 2, so row 2 opens entry 4. The entry shown
    // before, 2, is kept in dataold.
    doubleClickCell(g.grid1, 2, 4);
    EXPECT_EQ(hm().LaufendeNummer.caption(), QStringLiteral("4"));
    EXPECT_EQ(hm().dataold.caption(), QStringLiteral("2"));
    EXPECT_EQ(forms().peek<Gitter>(), nullptr);
}

} // namespace velmora::test
