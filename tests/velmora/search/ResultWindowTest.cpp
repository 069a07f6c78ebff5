/*
 * Checks the list of hits that a one-field search opens: how its lines are cut and laid out, and
 * what choosing, previewing, closing and printing do. searchFor queues the quick search and the
 * result window, then clicks the main window's button, so the act passed to it works the list
 * while it is open. The state left behind is checked after searchFor returns, where the main
 * window and AddressRs must name the same entry. The cutting helpers are tested alone, without
 * windows.
 */
#include "tests/velmora/search/SearchFixture.h"

#include "platform/forms/Application.h"
#include "platform/forms/ScriptedDialogs.h"
#include "velmora/core/Velmora.h"
#include "velmora/search/FieldResultLines.h"
#include "velmora/search/Schnellsuchen.h"
#include "velmora/search/SearchFields.h"
#include "velmora/search/Suchergebnis.h"
#include "velmora/settings/Message.h"

#include <QMap>
#include <QSet>
#include <functional>

namespace velmora::test {

using namespace plat::forms;

// A value longer than the width keeps that many characters and gets the mark on top, so "Meier" at
// 3 becomes "Mei...", six characters long. "Mei" at 3 just fits and stays. Width 0 leaves only the
// mark, a negative width cuts nothing, and umlauts count as one character.
TEST(FieldResultLinesTest, CutsValuesToTheirWidth) {
    const struct {
        const char* value;
        int width;
        const char* cut;
    } cases[] = {{"Meier", 3, "Mei..."}, {"Mei", 3, "Mei"},      {"", 3, ""},           {"Meier", 0, "..."},
                 {"Meier", -2, "Meier"}, {"Meier", 20, "Meier"}, {"Müller", 2, "Mü..."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FieldResultLines::cut(QString::fromUtf8(c.value), c.width, QStringLiteral("...")),
                  QString::fromUtf8(c.cut));
    }
    // The width is the number the box text begins with, after blanks; what follows is ignored and
    // a text without a number gives 0. The minus sign is kept, which matters because cut treats a
    // negative width as no limit.
    const struct {
        const char* box;
        int width;
    } widths[] = {{"20", 20}, {" 12 Zeichen", 12}, {"Zeichen", 0}, {"", 0}, {"-3", -3}};
    for (const auto& w : widths)
        EXPECT_EQ(FieldResultLines::widthOf(QString::fromUtf8(w.box)), w.width) << w.box;
}

class ResultWindowTest : public SearchTest {
protected:
    void SetUp() override {
        SearchTest::SetUp();
        openFixture();
        showEntry(2);
    }
    // A one-field search for term in the field of key; act works the result window.
    void searchFor(const QString& term, Qt::Key k, std::function<void(Suchergebnis&)> act) {
        // Both handlers are queued before the click that opens the windows. They hold their own
        // copies of term, key and act, but what act itself captured by reference must live until
        // searchFor returns.
        dialogs().onModal(QStringLiteral("Schnellsuchen"), [term, k](Form& f) {
            auto& q = static_cast<Schnellsuchen&>(f);
            q.Suchbegriff.setText(term);
            typeKey(q.Suchbegriff, k);
        });
        dialogs().onModal(QStringLiteral("Suchergebnis"),
                          [act](Form& f) { act(static_cast<Suchergebnis&>(f)); });
        clickOn(main("NachAdresseSuchen"));
    }
    // The number of the record AddressRs stands on. It is read apart from the caption in the main
    // window because the two could drift apart.
    QString current() { return vm().AddressRs.text(QStringLiteral("Laufendenummer")); }
};

TEST_F(ResultWindowTest, LinesFollowTheLayoutOfTheField) {
    // The three widths differ so that a line shows which one was applied, and "~" is the cut mark.
    // The company search writes Hans Müller as "Han~ Mül~", three characters each, while the
    // company found stays whole.
    setConfigText("Text12", -1, QStringLiteral("20"));
    setConfigText("Text13", -1, QStringLiteral("4"));
    setConfigText("Text14", -1, QStringLiteral("3"));
    setConfigText("Text8", -1, QStringLiteral("~"));
    // An empty field keeps its tab so that later columns do not shift: Anna Meier has no company,
    // hence two tabs after "Meier".
    const struct {
        Qt::Key key;
        const char* term;
        bool withNumber;
        const char* line;
        const char* header;
    } cases[] = {
        {Qt::Key_F3, "Meier", false, "Meier\t\tAnna Meier\tTel.: 123",
         "Gefundener Text | Firma | Vorname-Nachname | Telefon"},
        {Qt::Key_F3, "Meier", true, "1\tMeier\t\tAnna Meier\tTel.: 123",
         "LF-NR.. | Gefundener Text | Firma | Vorname-Nachname | Telefon"},
        {Qt::Key_F4, "Müller", false, "Müller & Söhne\t\tHan~ Mül~\tTel.: 089 1234",
         "Gefundener Text | Abteilung | Vorname-Nachname | Telefon"},
        {Qt::Key_F2, "Hans", true, "2\tHans Müller\t\tMüller & Söhne\tTel.: 089 1234\tHauptstrasse 5",
         "LF-NR.. | Gefundener Text | Nachname | Titel | Firma | Tel.: Telefon | Strasse"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The box adds the running number as first column, in the lines and in the header alike.
        // It is set in each round because the setting stays from the one before.
        tick("Check3D11", c.withNumber);
        QString line, header;
        // Line and header are copied out while the window is open, as Escape closes it.
        searchFor(QString::fromUtf8(c.term), c.key, [&](Suchergebnis& r) {
            line = r.Suchergebnisliste.list(0);
            header = r.Label1.caption();
            typeKey(r.Suchergebnisliste, Qt::Key_Escape);
        });
        EXPECT_EQ(line, QString::fromUtf8(c.line));
        EXPECT_EQ(header, QString::fromUtf8(c.header));
    }
}

TEST_F(ResultWindowTest, ChoosingShowsTheEntryAndKeepsTheOneBeforeInDataold) {
    // The three gestures must end alike. A double click names its row itself, while Enter and OK
    // act on the selected row, so those two click the row first.
    const struct { const char* how; } ways[] = {{"double click"}, {"Enter"}, {"OK"}};
    for (const auto& w : ways) {
        SCOPED_TRACE(w.how);
        showEntry(2);
        const QString how = QString::fromUtf8(w.how);
        searchFor(QStringLiteral("meier"), Qt::Key_F3, [how](Suchergebnis& r) {
            ASSERT_EQ(r.Suchergebnisliste.listCount(), 1);
            if (how == QLatin1String("double click")) {
                doubleClickRow(r.Suchergebnisliste, 0);
            } else {
                clickRow(r.Suchergebnisliste, 0);
                if (how == QLatin1String("Enter"))
                    typeKey(r.Suchergebnisliste, Qt::Key_Return);
                else
                    clickOn(r.ok);
            }
        });
        EXPECT_EQ(hm().LaufendeNummer.caption(), QStringLiteral("1"));
        EXPECT_EQ(current(), QStringLiteral("1"));
        // Only Meier, entry 1, matches; the entry left behind, 2, must end up in dataold.
        EXPECT_EQ(hm().dataold.caption(), QStringLiteral("2"));
        EXPECT_EQ(vm().SearchStopFlag, 1);
        EXPECT_EQ(vm().FoundEntryNumber, 1);
        EXPECT_EQ(forms().peek<Suchergebnis>(), nullptr);
    }
}

TEST_F(ResultWindowTest, ChoosingWithoutALineDoesNothing) {
    // "O" matches O'Neil and Obermeier, entries 3 and 4. With the selection taken away, OK and
    // Enter must neither close the window nor move to an entry.
    searchFor(QStringLiteral("O"), Qt::Key_F3, [](Suchergebnis& r) {
        ASSERT_EQ(r.Suchergebnisliste.listCount(), 2);
        r.Suchergebnisliste.setListIndex(-1);
        clickOn(r.ok);
        typeKey(r.Suchergebnisliste, Qt::Key_Return);
        EXPECT_TRUE(r.isShown());
        clickOn(r.Command1);
    });
    EXPECT_EQ(hm().LaufendeNummer.caption(), QStringLiteral("2"));
    EXPECT_EQ(current(), QStringLiteral("2"));
    EXPECT_EQ(vm().SearchStopFlag, 0);
}

// After a preview the main window keeps the previewed entry, and AddressRs stands on it,
// however the window is closed: an edit then changes the previewed entry and no other.
TEST_F(ResultWindowTest, ClosingAfterAPreviewKeepsThePreviewedEntry) {
    const struct {
        const char* how;
        std::function<void(Suchergebnis&)> close;
    } ways[] = {
        {"Esc", [](Suchergebnis& r) { typeKey(r.Suchergebnisliste, Qt::Key_Escape); }},
        {"own button", [](Suchergebnis& r) { clickOn(r.Command1); }},
        {"close box", [](Suchergebnis& r) { closeByFrame(r); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.how);
        showEntry(2);
        // The flag is cleared in each round so that every way of closing has to set it itself.
        vm().SearchStopFlag = 0;
        searchFor(QStringLiteral("O"), Qt::Key_F3, [this, &w](Suchergebnis& r) {
            // Ticking the box turns the window to previewing: a click on a line now shows its
            // entry at once, so there is nothing left for OK to confirm and it disappears.
            clickOn(r.Check1);
            EXPECT_EQ(r.Command1.caption(), QStringLiteral("Schliessen"));
            EXPECT_FALSE(r.ok.visible());
            // Row 1 is Obermeier, entry 4. After this click the preview box is gone, so the mode
            // cannot be switched back.
            clickRow(r.Suchergebnisliste, 1);
            EXPECT_EQ(r.Label2.caption(), QStringLiteral("CHANGED"));
            EXPECT_FALSE(r.Check1.visible());
            // Coming back to the window (a picture preview in between) keeps the list.
            auto& other = forms().get<Message>();
            other.show();
            other.hide();
            ASSERT_EQ(forms().activeForm(), &r);
            EXPECT_EQ(r.Suchergebnisliste.listCount(), 2);
            w.close(r);
        });
        EXPECT_EQ(forms().peek<Suchergebnis>(), nullptr);
        EXPECT_EQ(hm().LaufendeNummer.caption(), QStringLiteral("4"));
        EXPECT_EQ(current(), QStringLiteral("4"));
        EXPECT_EQ(vm().SearchStopFlag, 1);

        // The city names the way of closing, so a value stored by an earlier round cannot pass for
        // this one.
        const QString city = QStringLiteral("Ort nach ") + QString::fromUtf8(w.how);
        startEdit();
        retype(hm().feld(10), city);
        if (hm().Typenliste(0).value() == 0)
            clickOn(hm().Typenliste(0)); // an entry is stored with a type
        clickOn(hm().AdresseAendern);
        // Entry 4 must have the new city and its old name, and entry 2, shown before the search,
        // must be untouched. An edit that went to the record left behind would show here.
        EXPECT_EQ(stored(4, "Stadt"), city);
        EXPECT_EQ(stored(4, "Nachname"), "Obermeier");
        EXPECT_EQ(stored(2, "Nachname"), "Müller");
        EXPECT_NE(stored(2, "Stadt"), city);
    }

    // Without a preview click, closing goes back to the entry shown before.
    showEntry(2);
    searchFor(QStringLiteral("O"), Qt::Key_F3, [](Suchergebnis& r) {
        // With the preview box unticked a click only selects the line, so closing has no previewed
        // entry to keep.
        clickRow(r.Suchergebnisliste, 0);
        clickOn(r.Command1);
    });
    EXPECT_EQ(hm().LaufendeNummer.caption(), QStringLiteral("2"));
    EXPECT_EQ(current(), QStringLiteral("2"));
}

TEST_F(ResultWindowTest, PrintsTheListOnThePrinter) {
    // At width 30 the longest name, "Hundertdreiundzwanzig" with 21 characters, is printed whole
    // and puts the column positions to the test.
    setConfigText("Text14", -1, QStringLiteral("30"));
    searchFor(QStringLiteral(""), Qt::Key_F4, [this](Suchergebnis& r) {
        // The first question is answered with No and must print nothing; only the second click,
        // answered with Yes, may produce the one document. The 4 counts the entries with a
        // company, which the empty term lists.
        dialogs().answerMsgBox(vbNo, QStringLiteral("Sollen  4 Einträge gedruckt werden \r \r"));
        clickOn(r.SSCommand1);
        EXPECT_TRUE(printer->documents().empty());
        dialogs().answerMsgBox(vbYes, QStringLiteral("Sollen  4 Einträge"));
        clickOn(r.SSCommand1);
        // Printing leaves the last of the four lines selected, index 3, and OK usable again.
        EXPECT_EQ(r.Suchergebnisliste.listIndex(), 3);
        EXPECT_TRUE(r.ok.enabled());
        clickOn(r.Command1);
    });
    ASSERT_EQ(printer->documents().size(), 1u);
    QStringList texts;
    for (const auto& page : printer->documents()[0])
        for (const auto& t : page.texts())
            texts << t.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("Müller & Söhne")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Meier GmbH")));
    // The columns line up, also after a long name, and no text runs into the next one.
    QMap<double, QList<plat::print::Recorded>> lines;
    // The texts of the first page are grouped by height, so each group is one printed line. Empty
    // texts are left out, as they take no room.
    for (const auto& t : printer->documents()[0][0].texts())
        if (!t.text.isEmpty())
            lines[t.from.y()] << t;
    QSet<double> phones;
    for (const auto& line : lines) {
        // A text's width is estimated as its length times the font size times 10: 21 characters at
        // size 10 take 2100 units, and the next text may not begin before that. The check counts
        // on texts being recorded from left to right.
        for (qsizetype i = 0; i + 1 < line.size(); ++i)
            EXPECT_LE(line[i].from.x() + line[i].text.size() * line[i].font.size * 10, line[i + 1].from.x())
                << line[i].text.toStdString();
        for (const auto& t : line)
            if (t.text.startsWith(QStringLiteral("Tel.: ")))
                phones << t.from.x();
    }
    // Entry 123 has no first name, so the blank between the names leads the printed text.
    EXPECT_TRUE(texts.contains(QStringLiteral(" Hundertdreiundzwanzig")));
    // The set keeps each distinct position once, so one element means that all phone numbers start
    // at the same place.
    EXPECT_EQ(phones.size(), 1);
    // Asked before it were the quick search, the result list and the question answered with No, at
    // indexes 0 to 2.
    EXPECT_EQ(dialogs().asked()[3].title, QStringLiteral("Aktuelle Liste drucken"));
}

TEST_F(ResultWindowTest, NoPrinterGivesOneMessageAndNothingPrinted) {
    printer->setFailing(true);
    searchFor(QStringLiteral(""), Qt::Key_F4, [this](Suchergebnis& r) {
        // Two boxes are expected: the question, then one message about the printer. The window
        // stays open after the failure and is closed by its own button.
        dialogs().answerMsgBox(vbYes, QStringLiteral("Sollen"));
        dialogs().answerMsgBox(
            vbOK, QStringLiteral("Die Liste wurde nicht gedruckt: Der Drucker ist nicht bereit."));
        clickOn(r.SSCommand1);
        clickOn(r.Command1);
    });
    EXPECT_TRUE(printer->documents().empty());
    EXPECT_EQ(dialogs().pending(), 0);
}

} // namespace velmora::test
