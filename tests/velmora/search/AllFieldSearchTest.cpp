/*
 * Tests the search over all address columns, from the text typed in the main window through the
 * result list in Procurar and back to the entry shown. Most tests hand searchFor a function that
 * works the open list and has to close it, by choosing, cancelling or Escape; what they check
 * afterwards is the main window and the program's recordset. One test leaves the window out and
 * compares the two forms of AllFieldSearch::run, one query per column against one look-up for all
 * columns.
 */
#include "tests/velmora/search/SearchFixture.h"

#include "platform/db/Database.h"
#include "platform/db/TextIndex.h"
#include "platform/forms/Application.h"
#include "platform/forms/ScriptedDialogs.h"
#include "velmora/core/Velmora.h"
#include "velmora/search/AllFieldSearch.h"
#include "velmora/search/Procurar.h"
#include "velmora/settings/Message.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <sqlite3.h>

namespace velmora::test {

using namespace plat::forms;

namespace {

// Each test starts with entry 2 shown, so a current() that is still 2 after a search on these
// addresses means that the search did not move.
class AllFieldSearchTest : public SearchTest {
protected:
    void SetUp() override {
        SearchTest::SetUp();
        openFixture();
        showEntry(2);
    }
    // Types text into the quick-search box and presses Enter; act works the result list.
    void searchFor(const QString& text, std::function<void(Procurar&)> act) {
        // The handler has to be in place before Enter is pressed, because the list is modal and is
        // worked while the key press is still being handled. A null act registers none, for
        // searches that open no list.
        if (act)
            dialogs().onModal(QStringLiteral("Procurar"), [act](Form& f) { act(static_cast<Procurar&>(f)); });
        // A cancelled search leaves its text in the box, so the box is emptied first or the new
        // text would mix with the old.
        hm().Text1.setText({});
        typeInto(hm().Text1, text);
        typeKey(hm().Text1, Qt::Key_Return);
    }
    static QStringList lines(const Procurar& p) {
        QStringList out;
        for (int i = 0; i < p.Suchergebnisliste.listCount(); ++i)
            out << p.Suchergebnisliste.list(i);
        return out;
    }
    // Reads the number from the program's recordset and not from the window, so a test can check
    // that the two agree.
    QString current() { return vm().AddressRs.text(QStringLiteral("Laufendenummer")); }
};

} // namespace

// Every column that begins with the text gives a line, whatever the letter case; quotes and
// pattern characters match themselves.
TEST_F(AllFieldSearchTest, ListsOneLinePerColumnThatBeginsWithTheText) {
    // A line holds the column in brackets, its caption, the value found, then first name, last
    // name and telephone, with five underscores for an empty field. One entry can give several
    // lines: mül finds Hans Müller once by Firma and once by Nachname.
    const struct {
        const char* text;
        QStringList lines;
        const char* title; // the text as the window's title shows it
    } cases[] = {
        // The title upper-cases letter by letter: "ß" stays.
        {"groß", {"[Stadt]   Stadt:   Großenhain   Zacharias   Zwölf   _____"}, "GROß"},
        {"mül",
         {"[Firma]   Firma:   Müller & Söhne   Hans   Müller   089 1234",
          "[Nachname]   Nachname:   Müller   Hans   Müller   089 1234",
          "[Stadt]   Stadt:   Mülheim   Anna   Meier   123"},
         "MÜL"},
        {"mei",
         {"[Firma]   Firma:   Meier GmbH   _____   Hundertdreiundzwanzig   _____",
          "[Nachname]   Nachname:   Meier   Anna   Meier   123",
          "[Vorname]   Vorname:   Meinrad   Obermeier   Star*Bau   _____"},
         "MEI"},
        // Two letters are too few for the text index: every row is compared, alike.
        {"MÜ",
         {"[Firma]   Firma:   Müller & Söhne   Hans   Müller   089 1234",
          "[Nachname]   Nachname:   Müller   Hans   Müller   089 1234",
          "[Stadt]   Stadt:   Mülheim   Anna   Meier   123"},
         "MÜ"},
        {"me",
         {"[Firma]   Firma:   Meier GmbH   _____   Hundertdreiundzwanzig   _____",
          "[Nachname]   Nachname:   Meier   Anna   Meier   123",
          "[Vorname]   Vorname:   Meinrad   Obermeier   Star*Bau   _____"},
         "ME"},
        {"O'N",
         {"[Firma]   Firma:   O'Neil Ltd   Mary   O'Neil   _____",
          "[Nachname]   Nachname:   O'Neil   Mary   O'Neil   _____"},
         "O'N"},
        {"Star*", {"[Firma]   Firma:   Star*Bau   Meinrad   Obermeier   _____"}, "STAR*"},
        {"12",
         {"[Laufendenummer]   2   12   Zacharias   Zwölf   _____",
          "[Laufendenummer]   2   120   _____   Hundertzwanzig   _____",
          "[Laufendenummer]   2   121   _____   _____   _____",
          "[Laufendenummer]   2   122   _____   _____   _____",
          "[Laufendenummer]   2   123   _____   Hundertdreiundzwanzig   _____",
          "[Telefon]   Telefon:   123   Anna   Meier   123"},
         "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QStringList listed;
        QString caption, count;
        // Everything needed is copied out while the list is open, since the checks come after it
        // has closed.
        searchFor(QString::fromUtf8(c.text), [&](Procurar& p) {
            listed = lines(p);
            caption = p.caption();
            count = p.Label1.caption();
            // Escape leaves without choosing, so entry 2 stays and the next case starts from the
            // same state.
            typeKey(p.Suchergebnisliste, Qt::Key_Escape);
        });
        // The list keeps its own (sorted) order; the lines are what counts here.
        QStringList expected = c.lines;
        expected.sort();
        listed.sort();
        EXPECT_EQ(listed, expected);
        EXPECT_EQ(count, QString::number(expected.size()));
        EXPECT_EQ(caption, QStringLiteral("Ergebniss der Suche nach:  ") + QString::fromUtf8(c.title) +
                               QStringLiteral("...  in allen Feldern"));
        EXPECT_EQ(current(), QStringLiteral("2"));
        EXPECT_EQ(hm().LaufendeNummer.caption(), QStringLiteral("2"));
    }
}

// A text the index can look up is found for all columns at once: the same lines, numbers
// and order as one query per column, also with stored values of other kinds, Nulls, texts
// inside a value, letter case and accents, equal lines, and sets sorted or filtered. The
// same with the index not yet whole (its build under way), where one scan of the table
// finds them all.
TEST_F(AllFieldSearchTest, OneIndexLookUpFindsWhatTheColumnQueriesFind) {
    // Numbers start at 1, so rows[0] is entry 1. With 130 entries the text 123 also begins a
    // running number, beside the values in PLZ, Telefon and Kontonummer.
    QList<Row> rows(130);
    rows[0] = {{"Nachname", "Berger"}, {"Vorname", "Anna"}, {"Stadt", "Berlin"}, {"Telefon", "030 1"}};
    rows[1] = {{"Nachname", "Adler"}, {"Stadt", "BERLIN"}, {"Staat", "Berlin"}, {"Firma", "Berliner Bank"}};
    rows[2] = {{"Nachname", "Zeller"}, {"Vorname", "Berlinda"}, {"Stadt", "Neu-Berlin"}};
    // The twin of entry 1: both give equal lines, so only their numbers show whether the order is
    // right.
    rows[3] = {{"Nachname", "Berger"}, {"Vorname", "Anna"}, {"Stadt", "Berlin"}, {"Telefon", "030 1"}};
    rows[4] = {{"Nachname", "Müller"}, {"Firma", "MÜLLER KG"}, {"Strasse", "Muller-Weg 1"}, {"PLZ", "12345"}};
    // The last name begins with the Kelvin sign, U+212A, whose lower case is a plain k. The text
    // kel therefore tests whether both ways treat it alike, next to an ordinary Kelvin.
    rows[5] = {{"Nachname", "\u212Aelvin"}, {"Vorname", "Kelvin"}, {"Bemerkung", "Berlin, Hauptstadt"}};
    // The first letter of this town lies outside the basic plane and takes two QChars, so a search
    // that counts characters differently in its two ways would show here.
    rows[6] = {{"Nachname", "Großmann"}, {"Vorname", "Grossa"}, {"Stadt", "\U0001D505erlin"}};
    rows[7] = {{"Nachname", "Berlin"}, {"Telex", "berlin-mitte"}, {"Kontonummer", "1231"}};
    // Quotes, star, caret and colon have a meaning in SQLite's full-text query syntax. The texts
    // say "hi"* and Dr.^Berl: below must be taken as ordinary characters.
    rows[8] = {{"Firma", "Say \"Hi\"* Ltd"}, {"Strasse", " Berliner Allee"}, {"Titel", "Dr.^Berl:in"}};
    openAddresses(rows);
    // Values stored as other kinds than their column's: the set shows them its own way.
    sqlite3* h = vm().AddressDb.rawHandle();
    ASSERT_EQ(sqlite3_exec(h,
                           "UPDATE Adressenstamm SET PLZ = 12345, Telefon = 123.5 WHERE Laufendenummer = 5;"
                           "UPDATE Adressenstamm SET Telefon = x'313233' WHERE Laufendenummer = 8",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The index has to be in place after the raw updates, or the first round would not test a
    // look-up at all.
    ASSERT_FALSE(plat::db::TextIndex::indexedColumns(h, QStringLiteral("Adressenstamm")).isEmpty());

    auto table = vm().AddressDb.openRecordset(QStringLiteral("Adressenstamm"));
    ASSERT_TRUE(table);
    // Sort and filter take effect in a set opened afterwards. The sorted set is opened before the
    // filter is given, so it still holds all entries.
    table->setSort(QStringLiteral("[Nachname] DESC, [Vorname]"));
    auto sorted = table->openRecordset();
    ASSERT_TRUE(sorted);
    // The filter drops entry 4, the twin of entry 1, and everything from 100 up. The running
    // number 123 is thus a hit in the table that must not be listed for this set.
    table->setFilter(QStringLiteral("[Laufendenummer] <> 4 AND [Laufendenummer] < 100"));
    auto filtered = table->openRecordset();
    ASSERT_TRUE(filtered);
    const auto caption = [](const AllFieldColumn& c) {
        return QLatin1String(c.column) + QStringLiteral(":");
    };
    const plat::db::Recordset* sets[] = {&vm().AddressRs, &sorted.value(), &filtered.value()};
    // The whole index has to come first: the second round drops a trigger and nothing puts it
    // back.
    for (const bool whole : {true, false}) {
        SCOPED_TRACE(whole ? "the index whole" : "the index being built");
        // A trigger of the finished index missing, as before the build's last step.
        if (!whole) {
            ASSERT_EQ(
                sqlite3_exec(h, "DROP TRIGGER _textindex_Adressenstamm_update", nullptr, nullptr, nullptr),
                SQLITE_OK);
        }
        // With the trigger gone no indexed columns are reported. Without this check the second
        // round could quietly repeat the first.
        ASSERT_EQ(plat::db::TextIndex::indexedColumns(h, QStringLiteral("Adressenstamm")).isEmpty(), !whole);
        // Each text has at least three characters, as shorter ones are not looked up in the index.
        // Some end in a space, and xyz stands for a text without a hit.
        for (const char* text :
             {"Berlin", "berl", "BERLINER", "Mül", "müller", "MULLER", "123", "Neu", "kel", "gross", "Groß",
              "Berlin ", "xyz", "say \"hi\"*", " Berl", "Dr.^Berl:", "123 "}) {
            for (const plat::db::Recordset* rs : sets) {
                SCOPED_TRACE(std::string(text) + " in set " + std::to_string(rs - sets[0]));
                const QString t = QString::fromUtf8(text);
                // The form without a database asks column by column and serves as the reference
                // for the other.
                auto byColumn = AllFieldSearch::run(*rs, t, caption);
                auto atOnce = AllFieldSearch::run(vm().AddressDb, *rs, t, caption);
                ASSERT_TRUE(byColumn);
                ASSERT_TRUE(atOnce);
                // Equal sizes are asserted, not just expected, because the loop uses one index for
                // both results.
                ASSERT_EQ(atOnce->size(), byColumn->size());
                for (size_t i = 0; i < byColumn->size(); ++i) {
                    // Nothing is sorted before comparing, so a different order of the same lines
                    // fails too.
                    EXPECT_EQ((*atOnce)[i].line, (*byColumn)[i].line) << i;
                    EXPECT_EQ((*atOnce)[i].number, (*byColumn)[i].number) << i;
                }
            }
        }
    }
}

// Entries giving the same line stay in the set's order, each line with its own entry.
TEST_F(AllFieldSearchTest, EqualLinesChooseTheirOwnEntries) {
    // Entries 1 and 3 are alike; Bern in entry 2 does not begin with berlin. The list therefore
    // shows one line twice, and only the item data tells the two apart.
    QList<Row> rows(3);
    rows[0] = {{"Nachname", "Berger"}, {"Vorname", "Anna"}, {"Stadt", "Berlin"}};
    rows[1] = {{"Nachname", "Adler"}, {"Stadt", "Bern"}};
    rows[2] = {{"Nachname", "Berger"}, {"Vorname", "Anna"}, {"Stadt", "Berlin"}};
    openAddresses(rows);
    const QString line = QStringLiteral("[Stadt]   Stadt:   Berlin   Anna   Berger   _____");
    for (int pick : {0, 1}) {
        SCOPED_TRACE(pick);
        searchFor(QStringLiteral("berlin"), [&](Procurar& p) {
            EXPECT_EQ(lines(p), (QStringList{line, line}));
            EXPECT_EQ(p.Suchergebnisliste.itemData(0), 1);
            EXPECT_EQ(p.Suchergebnisliste.itemData(1), 3);
            clickRow(p.Suchergebnisliste, pick);
            // Row 0 must lead to entry 1 and row 1 to entry 3. Looking an entry up by its line
            // text would give the same entry for both.
            EXPECT_EQ(p.Label2.caption(), QString::number(pick == 0 ? 1 : 3));
            clickOn(p.Command1);
        });
        EXPECT_EQ(current(), QString::number(pick == 0 ? 1 : 3));
    }
}

TEST_F(AllFieldSearchTest, EmptyTextListsEveryFirmOnce) {
    QStringList listed;
    // Without a text the lines have no column in brackets: they give first name, last name, firm,
    // street and telephone. Anna Meier, whom other searches find by name, has no line here.
    searchFor({}, [&](Procurar& p) {
        listed = lines(p);
        EXPECT_EQ(p.caption(), QStringLiteral("Alle Datensätze"));
        clickOn(p.Command2);
    });
    QStringList expected{"_____   Hundertdreiundzwanzig   Meier GmbH   _____   _____",
                         "Hans   Müller   Müller & Söhne   Hauptstrasse 5   089 1234",
                         "Mary   O'Neil   O'Neil Ltd   _____   _____",
                         "Meinrad   Obermeier   Star*Bau   _____   _____"};
    expected.sort();
    listed.sort();
    EXPECT_EQ(listed, expected);
}

TEST_F(AllFieldSearchTest, ChoosingShowsTheEntryCancellingGoesBack) {
    // Rows count from 0 and the list is sorted, so row 2 is the Mülheim line after the two for
    // Hans Müller, and it belongs to entry 1. Command1 stays disabled until a row is chosen.
    searchFor(QStringLiteral("mül"), [](Procurar& p) {
        EXPECT_FALSE(p.Command1.enabled());
        // Nothing chosen yet: Enter does nothing.
        typeKey(p.Suchergebnisliste, Qt::Key_Return);
        EXPECT_TRUE(p.isShown());
        clickRow(p.Suchergebnisliste, 2);
        EXPECT_EQ(p.Label2.caption(), QStringLiteral("1"));
        EXPECT_TRUE(p.Command1.enabled());
        clickOn(p.Command1);
    });
    EXPECT_EQ(hm().LaufendeNummer.caption(), QStringLiteral("1"));
    EXPECT_EQ(current(), QStringLiteral("1"));
    // The entry shown before the jump, 2, is kept in dataold.
    EXPECT_EQ(hm().dataold.caption(), QStringLiteral("2"));
    EXPECT_FALSE(vm().Settings[96].isEmpty());

    // A row is selected here before Command2 cancels, which shows that selecting alone does not
    // move the main window. The box keeps its text, unlike after a search without a hit.
    searchFor(QStringLiteral("O'N"), [](Procurar& p) {
        clickRow(p.Suchergebnisliste, 0);
        clickOn(p.Command2);
    });
    EXPECT_EQ(current(), QStringLiteral("1"));
    EXPECT_EQ(hm().Label9.caption(), QString(22, QLatin1Char(' ')));
    EXPECT_EQ(hm().Text1.text(), QStringLiteral("O'N"));

    // A double click selects and accepts in one go, without Command1. Row 1 is the Nachname line
    // of entry 3.
    searchFor(QStringLiteral("O'N"), [](Procurar& p) { doubleClickRow(p.Suchergebnisliste, 1); });
    EXPECT_EQ(current(), QStringLiteral("3"));
}

TEST_F(AllFieldSearchTest, NoHitEmptiesTheBoxAndStays) {
    // The text stands inside Müller, but only the beginning of a value counts, so nothing is found
    // and no list opens.
    searchFor(QStringLiteral("ller"), nullptr);
    EXPECT_EQ(hm().Text1.text(), QString());
    EXPECT_EQ(current(), QStringLiteral("2"));
    // The notice is the program's own Message form and not a message box, which is why asked()
    // stays empty below.
    auto* notice = forms().peek<Message>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->label1.caption(), QStringLiteral("Suchtext  LLER\r nicht gefunden"));
    EXPECT_EQ(main("Command5").mousePointer(), vbArrow);
    EXPECT_TRUE(dialogs().asked().empty());
}

TEST_F(AllFieldSearchTest, BoxDoubleClickEndsHistoryMarkAndHintsFollowTheOptions) {
    hm().Label9.setCaption(QStringLiteral("REPLAY ON"));
    doubleClickOn(hm().Text1);
    EXPECT_EQ(hm().Label9.caption(), QString(22, QLatin1Char(' ')));

    // The third case repeats the text of the first with SSCheck11 ticked: the hint then names
    // columns and leaves the text out.
    const struct {
        bool grid;
        const char* text;
        const char* hint;
    } cases[] = {{false, "Meier", "In allen Felden nach Meier suchen"},
                 {false, "", "In allen Felden suchen"},
                 {true, "Meier", "indexnummer Nachname Vorname Firma PLZ Stadt Strasse Telefon "}};
    for (const auto& c : cases) {
        tick("SSCheck11", c.grid);
        hm().Text1.setText(QString::fromUtf8(c.text));
        // The hint is written when the pointer moves over the control, so each case needs its own
        // move after the option and the text are set.
        moveOver(main("Command5"));
        EXPECT_EQ(main("Panel3D3").get(QStringLiteral("Caption")).toString(), QString::fromUtf8(c.hint));
    }
    tick("Check3D9", true);
    moveOver(hm().Text1);
    EXPECT_EQ(main("Panel3D3").get(QStringLiteral("Caption")).toString(),
              QStringLiteral("Suchtext eingeben Nachname oder Vorname"));
}

TEST_F(AllFieldSearchTest, PrintsWithItsOwnQuestion) {
    searchFor(QStringLiteral("mül"), [this](Procurar& p) {
        // The answer is set before the click, because the question comes up while the click is
        // being handled. The 3 is the number of lines that mül gives.
        dialogs().answerMsgBox(vbYes, QStringLiteral("Imprimir  3 cadastros \r \r"));
        clickOn(p.SSCommand1);
        // No row was clicked, yet after printing a number is set and Command1 is enabled.
        EXPECT_EQ(p.Label2.caption(), QStringLiteral("1"));
        EXPECT_TRUE(p.Command1.enabled());
        typeKey(p.Suchergebnisliste, Qt::Key_Escape);
    });
    // The three lines go out as one document, not one for each entry.
    ASSERT_EQ(printer->documents().size(), 1u);
    EXPECT_EQ(dialogs().asked()[1].title, QStringLiteral("Imprimir lista atual"));
}

} // namespace velmora::test
