/*
 * Runs the planner's search window against a small set of days and checks the hits it lists, its
 * counters and status texts, and the day the main window shows. The fixture writes the days,
 * starts the planner and remembers the day shown, so that a test can tell whether a search moved
 * the main window. Tests type a text, choose a column and press a button. Those about a running
 * search queue a zero-delay timer first, because the click that starts a search returns only once
 * the search has ended. Two parameterised fixtures replay the same steps over tables of cases:
 * changes made during a search, and hits whose day is gone.
 */
#include "tests/orbendal/search/SearchFixture.h"
#include "tests/support/HeldElsewhere.h"

#include "orbendal/core/Orbendal.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/system/Clock.h"

#include <QAbstractItemModel>
#include <QListView>
#include <QTimer>

namespace orbendal::test {

using plat::forms::vbOK;

// The fixture days differ in what they can match: a value with a decimal comma, a day without a
// Nome, a Nome holding the search word twice, and a note stored as RTF. The expected lists, counts
// and sums in the tests follow from these values, so changing a day changes several tests.
class SearchWindowTest : public PlannerSearchTest {
protected:
    // The days must be in the file before the planner starts, and shown_ can be read only after
    // that, when the main window has a day to show.
    void SetUp() override {
        PlannerSearchTest::SetUp();
        makeDays({
            {"01.03.2026", {{"Nome", "12,50 Arzt"}, {"Titulo", "Arzttermin"}, {"Chave", "K-ARZT"}}},
            {"02.03.2026", {{"Titulo", "O'Neil kommt"}}},
            {"03.03.2026", {{"Nome", "3 arzt arzt"}, {"Chave", "key arzt"}}},
            {"04.03.2026",
             {{"Nome", "1 O'Neil"}, {"Anotação", "{\\rtf1 Größe \\b K\\'e4se\\b0\\par\r\nZeile 2}"}}},
        });
        startPlanner();
        shown_ = hm().Feld(13).text();
    }
    // Builds a line as "Suchen" lists it: day number, four blanks, tab, date, tab, value. The
    // lines of "Procurar" have another layout without a date, so tests of that listing don't use
    // this.
    QString line(const QString& date, const QString& value) const {
        return QString::number(numberOf(date)) + "    \t" + date + "\t" + value;
    }
    // The date in the main window right after the start; tests compare against it to prove that
    // the window stayed on its day.
    QString shown_;
};

TEST_F(SearchWindowTest, TheSearchListsEveryPlaceSumsTheValuesAndKeepsTheMainWindowsDay) {
    search& w = openSearch();
    ASSERT_TRUE(w.isShown());
    EXPECT_EQ(w.Label32.caption(), "Suche Text in Feld: Haupttext");
    clickOn(w.Option3D1(1));
    // The label has two wordings: showing the window writes "Suche Text in Feld", choosing a
    // column writes "Procurar critério no campo".
    EXPECT_EQ(w.Label32.caption(), "Procurar critério no campo: 1");
    typeInto(w.Text2, "arzt");
    typeKey(w.Text2, Qt::Key_Return);

    // One line per place found, not per day: "3 arzt arzt" holds the word twice and is listed
    // twice. Case is ignored, as "arzt" also finds "Arzt".
    EXPECT_EQ(lines(w.List1),
              QStringList({line("01.03.2026", "12,50 Arzt"), line("03.03.2026", "3 arzt arzt"),
                           line("03.03.2026", "3 arzt arzt")}));
    EXPECT_EQ(w.Label2.caption(), "3");
    EXPECT_EQ(w.Label8.caption(), "18,5") << "12,50 adds 12.5, each of the two places 3";
    // After a complete walk this equals the number of days in the file, those without a hit
    // included; the cancelled search further down leaves it at 0.
    EXPECT_EQ(w.Label3.caption(), QString::number(om().DayRs.recordCount()));
    EXPECT_EQ(w.label1.caption(), "Suche beendet.");
    EXPECT_EQ(w.Label4.caption(), "ENDE");
    EXPECT_TRUE(w.Command6.visible());
    EXPECT_FALSE(w.Command3.visible());
    EXPECT_TRUE(w.List1.enabled());
    EXPECT_EQ(hm().Feld(13).text(), shown_);

    // A Null column is searched as "*"; the note (stored as RTF) as its text; an apostrophe
    // is text.
    struct Case {
        int option;
        QString text;
        QStringList lines;
    } cases[] = {
        {13, "o'neil", {line("02.03.2026", "O'Neil kommt")}},
        {0, "größe", {line("04.03.2026", "Größe Käse\r\nZeile 2")}},
        {0, "käse", {line("04.03.2026", "Größe Käse\r\nZeile 2")}},
        {0, "rtf", {}},
        {12, "zzz", {}},
    };
    // Each search must replace the list of the one before. The RTF cases show that the decoded
    // text is searched: "käse" matches although the file holds K\'e4se, and "rtf", which occurs
    // only in the markup, finds nothing.
    for (const Case& c : cases) {
        clickOn(w.Option3D1(c.option));
        retype(w.Text2, c.text);
        clickOn(w.Command6);
        EXPECT_EQ(lines(w.List1), c.lines) << c.text.toStdString();
        EXPECT_EQ(w.Label2.caption(), QString::number(c.lines.size()));
    }
    clickOn(w.Option3D1(1));
    retype(w.Text2, "*");
    clickOn(w.Command6);
    // Only the presence of this line is checked, so further days without a value in this column
    // may be listed too.
    EXPECT_TRUE(lines(w.List1).contains(line("02.03.2026", "*")));

    // Hidden and shown again: the list and the text stay, the wording is the activation's.
    typeKey(w.Text2, Qt::Key_Escape);
    EXPECT_FALSE(w.isShown());
    openSearch();
    EXPECT_TRUE(lines(w.List1).contains(line("02.03.2026", "*")));
    EXPECT_EQ(w.Label32.caption(), "Suche Text in Feld: 1");
    EXPECT_EQ(w.Text2.text(), "*");
}

TEST_F(SearchWindowTest, AHitWhoseTextHasLineBreaksShowsOnOneRow) {
    search& w = openSearch();
    // No column is chosen here, so the search runs in the one the window opens with, the main
    // text, where the note of 04.03.2026 has "Zeile 2" after a line break.
    typeInto(w.Text2, "zeile");
    typeKey(w.Text2, Qt::Key_Return);
    ASSERT_EQ(w.List1.listCount(), 1);
    auto* view = qobject_cast<QListView*>(w.List1.widget());
    ASSERT_NE(view, nullptr);
    const int row = view->visualRect(view->model()->index(0, 0)).height();
    EXPECT_GT(row, 0);
    // A row that drew both lines of the text would need at least two line spacings, so a height
    // below that proves a single row.
    EXPECT_LT(row, 2 * view->fontMetrics().lineSpacing()) << "one row, as every other line";
    EXPECT_EQ(w.List1.list(0), line("04.03.2026", "Größe Käse\r\nZeile 2")) << "the line keeps its text";
}

TEST_F(SearchWindowTest, AbbrechenStopsTheSearchAndASecondStartIsRefused) {
    search& w = openSearch();
    clickOn(w.Option3D1(1));
    typeInto(w.Text2, "a");
    bool secondRefused = false;
    // The timer has to be queued before the click below. It fires when the running search lets
    // events through, which makes the lambda act as a user in the middle of the search.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(w.Command3.visible());
        EXPECT_FALSE(w.List1.enabled());
        typeKey(w.Text2, Qt::Key_Return); // a second start while this one runs
        // A second search that had run to its end here would have left "ENDE". The flag also stays
        // false if the lambda never ran, so the check after the click covers both.
        secondRefused = w.Label4.caption() == "INICIO";
        clickOn(w.Command3);
    });
    clickOn(w.Command6);
    EXPECT_TRUE(secondRefused);
    // The stop takes effect between days: 01.03.2026 is completed, while 03.03.2026, whose value
    // also contains an "a", is never reached.
    EXPECT_EQ(lines(w.List1), QStringList({line("01.03.2026", "12,50 Arzt")}))
        << "the day in hand is finished";
    EXPECT_EQ(w.Label3.caption(), "0");
    EXPECT_EQ(w.label1.caption(), "Suche beendet.");
    EXPECT_EQ(w.Label4.caption(), "ENDE");
    EXPECT_EQ(hm().Feld(13).text(), shown_);
}

// A search or listing while another program holds the file is no "nothing found" and never
// reads as finished: the window says once that the file is in use, its status line that the
// search did not run; the hits shown stay only while they are those of the text and column
// shown, else the list empties; the main window keeps its day.
TEST_F(SearchWindowTest, AWalkThatCannotReadTheDaysSaysSoAndShowsOnlyHitsOfTheTextShown) {
    search& w = openSearch();
    const struct {
        const char* name;
        bool searchedBefore; // the hits of "arzt" in field 1 shown
        int option;
        const char* text;
        bool listing; // "Procurar" instead of "Suchen"
        bool kept;
    } cases[] = {
        {"first search", false, 1, "arzt", false, false},
        {"same text", true, 1, "arzt", false, true},
        {"Procurar, same text", true, 1, "arzt", true, true},
        {"another text", true, 1, "sport", false, false},
        {"another field", true, 13, "arzt", false, false},
        {"Procurar, another text", true, 1, "sport", true, false},
    };
    // The first row needs the window as it was opened, with an empty list, so it has to stay
    // first. The other rows make their own starting point with a search that gives three hits.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.searchedBefore) {
            clickOn(w.Option3D1(1));
            retype(w.Text2, "arzt");
            clickOn(w.Command6);
            ASSERT_EQ(w.List1.listCount(), 3);
        }
        // Taken before the column and text change and before the file is held, so a kept list is
        // compared with what the successful search left: three lines, count 3, sum 18,5.
        const QStringList hits = lines(w.List1);
        const QString count = w.Label2.caption(), sum = w.Label8.caption();
        clickOn(w.Option3D1(c.option));
        retype(w.Text2, QString::fromLatin1(c.text));
        // Lives until the end of this pass; the next row's preparing search needs the file to be
        // free again.
        suite::test::HeldElsewhere other(work("Plenvo.mdb"), suite::test::HeldElsewhere::How::Writing);
        ASSERT_TRUE(other.holds()) << other.said().toStdString();
        // The log of dialogs grows over all rows, so one message is proved by the difference. The
        // pending count alone would only show that the prepared answer was used.
        const std::size_t asked = dialogs().asked().size();
        dialogs().answerMsgBox(vbOK, QStringLiteral("von einem anderen Programm benutzt"));
        clickOn(c.listing ? w.Command1 : w.Command6);
        EXPECT_EQ(dialogs().pending(), 0) << "the window said nothing";
        EXPECT_EQ(dialogs().asked().size(), asked + 1);
        EXPECT_EQ(w.label1.caption(), "Suche nicht ausgeführt.");
        EXPECT_EQ(w.Text2.text(), c.text);
        EXPECT_EQ(lines(w.List1), c.kept ? hits : QStringList());
        EXPECT_EQ(w.Label2.caption(), c.kept ? count : "0");
        EXPECT_EQ(w.Label8.caption(), c.kept ? sum : "0");
        EXPECT_TRUE(w.List1.enabled());
        EXPECT_TRUE(w.Command6.visible());
        EXPECT_EQ(hm().Feld(13).text(), shown_);
    }
}

namespace {

// What the user or the clock does while the search has its first turn.
enum class Meanwhile { Step, StepAndTheStartDayDeletedElsewhere, TheClocksNewDay };

// One row per event during the search. The name becomes part of the test name, for which
// GoogleTest accepts no blanks.
struct MeanwhileCase {
    const char* name;
    Meanwhile what;
    const char* shown; // the day the main window shows afterwards
};

// clang-format off
const MeanwhileCase kMeanwhile[] = {
    {"Step",                  Meanwhile::Step,                               "04.03.2026"},
    {"StepStartDayDeleted",   Meanwhile::StepAndTheStartDayDeletedElsewhere, "04.03.2026"},
    {"TheClocksNewDay",       Meanwhile::TheClocksNewDay,                    "15.03.2026"},
};
// clang-format on

} // namespace

class SearchBesideTheMainWindow : public SearchWindowTest,
                                  public ::testing::WithParamInterface<MeanwhileCase> {};

// The search walks a copy of the days: whatever the main window comes to show while it runs
// stays shown after it, without a word.
TEST_P(SearchBesideTheMainWindow, NeverMovesTheMainWindow) {
    const MeanwhileCase& c = GetParam();
    search& w = openSearch();
    clickOn(w.Option3D1(1));
    typeInto(w.Text2, "arzt");
    // The expected days in the table, and the day deleted below, hold only for this start day: one
    // step from 14.03.2026 leads to 04.03.2026.
    ASSERT_EQ(shown_, "14.03.2026");
    bool turned = false;
    QTimer::singleShot(0, [&] {
        // Set first, because a failing ASSERT inside the lambda leaves only the lambda; the check
        // after the click then still tells a search that gave no turn from one that did.
        turned = true;
        if (c.what == Meanwhile::StepAndTheStartDayDeletedElsewhere)
            elsewhere("DELETE FROM Plenvo WHERE Datanacimento = '14.03.2026'");
        if (c.what == Meanwhile::TheClocksNewDay) {
            // One second past midnight; the main window takes up the new day only when its timers
            // tick.
            plat::sys::Clock::setFixed(QDateTime(QDate(2026, 3, 15), QTime(0, 0, 1)));
            forms().tickTimers();
        } else {
            clickOn(hm().EinzNachvorne);
        }
        ASSERT_EQ(hm().Feld(13).text(), c.shown);
    });
    clickOn(w.Command6);
    ASSERT_TRUE(turned);
    EXPECT_EQ(w.label1.caption(), "Suche beendet.");
    EXPECT_EQ(w.List1.listCount(), 3);
    EXPECT_EQ(hm().Feld(13).text(), c.shown);
    // The day shown must be in the file exactly once, which for the clock's new day means that it
    // was stored and not doubled.
    EXPECT_EQ(rowsOf(QString::fromLatin1(c.shown)), 1);
}

INSTANTIATE_TEST_SUITE_P(SearchWindowTest, SearchBesideTheMainWindow, ::testing::ValuesIn(kMeanwhile),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SearchWindowTest, AHitOpensItsDayByItsWholeNumber) {
    search& w = openSearch();
    clickOn(w.Option3D1(1));
    typeInto(w.Text2, "arzt");
    clickOn(w.Command6);
    ASSERT_EQ(w.List1.listCount(), 3);
    // Row 1 is the first of the two lines of 03.03.2026.
    clickRow(w.List1, 1);
    EXPECT_EQ(hm().Feld(13).text(), "03.03.2026");
    EXPECT_EQ(w.Text1.text(), QString::number(numberOf("03.03.2026")));
}

namespace {

// One row per deleted day, with the list row clicked and the count and sum expected afterwards.
// Without 01.03.2026 two hits of 3 remain, sum 6; without 03.03.2026 both its lines go and 12,5
// remains.
struct GoneHit {
    const char* name;
    bool listing; // the hits of "Procurar"
    const char* deleted;
    int row;
    const char* said;
    const char* count;
    // The key listing adds up no values, so removing one of its hits must leave the sum untouched.
    const char* sum; // "" = as before
};

// clang-format off
const GoneHit kGoneHits[] = {
    {"OneLine",    false, "01.03.2026", 0, "Der Tag 01.03.2026 wurde inzwischen gelöscht.", "2", "6"},
    {"TwoLines",   false, "03.03.2026", 1, "Der Tag 03.03.2026 wurde inzwischen gelöscht.", "1", "12,5"},
    {"KeyListing", true,  "03.03.2026", 1, "Der Tag wurde inzwischen gelöscht.",            "1", ""},
};
// clang-format on

} // namespace

class AGoneHit : public SearchWindowTest, public ::testing::WithParamInterface<GoneHit> {};

// A hit whose day another program deleted says so once; its lines leave the list and the
// count and sum are those of the hits left; the main window keeps its day.
TEST_P(AGoneHit, SaysSoOnceAndLeavesTheList) {
    const GoneHit& c = GetParam();
    search& w = openSearch();
    clickOn(w.Option3D1(1));
    typeInto(w.Text2, "arzt");
    clickOn(c.listing ? w.Command1 : w.Command6);
    const QStringList hits = lines(w.List1);
    const QString sum = w.Label8.caption();
    // The number has to be looked up while the day still exists, before the deletion below.
    const QString gone = QString::number(numberOf(QString::fromLatin1(c.deleted)));
    // Guards the table: the row to click must belong to the deleted day. Trimming removes the
    // leading blank of key listing lines, and the blank after the number keeps a longer number
    // with the same beginning from matching.
    ASSERT_TRUE(hits.at(c.row).trimmed().startsWith(gone + " ")) << hits.at(c.row).toStdString();
    elsewhere(QStringLiteral("DELETE FROM Plenvo WHERE Datanacimento = '%1'").arg(c.deleted));
    // Besides the date shown, the position of the main window's recordset must survive the failed
    // opening.
    const QString before = om().DayRs.bookmark();
    const std::size_t asked = dialogs().asked().size();
    dialogs().answerMsgBox(vbOK, QString::fromUtf8(c.said));
    clickRow(w.List1, c.row);
    EXPECT_EQ(dialogs().pending(), 0) << "the window said nothing";
    EXPECT_EQ(dialogs().asked().size(), asked + 1);
    QStringList left;
    for (const QString& line : hits)
        if (!line.trimmed().startsWith(gone + " "))
            left << line;
    EXPECT_EQ(lines(w.List1), left);
    EXPECT_EQ(w.Label2.caption(), c.count);
    EXPECT_EQ(w.Label8.caption(), *c.sum ? QString::fromLatin1(c.sum) : sum);
    EXPECT_EQ(hm().Feld(13).text(), shown_);
    EXPECT_EQ(om().DayRs.bookmark(), before);
    // The click must not bring the deleted day back as a new row.
    EXPECT_EQ(rowsOf(QString::fromLatin1(c.deleted)), 0);
}

INSTANTIATE_TEST_SUITE_P(SearchWindowTest, AGoneHit, ::testing::ValuesIn(kGoneHits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SearchWindowTest, FindFirstAndNextGoByPrefixAndNoMatchLeavesTheMainWindow) {
    search& w = openSearch();
    typeInto(w.Text2, "1");
    // By prefix in column 1, "1" fits "12,50 Arzt" and then "1 O'Neil"; "3 arzt arzt" between them
    // is passed over. A further step finds nothing and leaves the main window on the last match.
    clickOn(w.Command7(1));
    EXPECT_EQ(hm().Feld(13).text(), "01.03.2026");
    EXPECT_EQ(w.Text2.selLength(), 1) << "the text is selected for the next one";
    clickOn(w.Command8(1));
    EXPECT_EQ(hm().Feld(13).text(), "04.03.2026");
    dialogs().answerMsgBox(vbOK, "Nada encontrado");
    clickOn(w.Command8(1));
    EXPECT_EQ(hm().Feld(13).text(), "04.03.2026");

    struct Case {
        QString text;
        QString day; // "" = not found
    } cases[] = {{"3 ARZT", "03.03.2026"}, {"1 o'n", "04.03.2026"}, {"' or ''='", ""}, {"zzz", ""}};
    // Case is ignored and quotes count as text: "1 o'n" finds "1 O'Neil", while "' or ''='" finds
    // nothing instead of becoming part of a condition.
    for (const Case& c : cases) {
        clickOn(hm().EinzNachvorne); // somewhere else first
        const QString before = hm().Feld(13).text();
        retype(w.Text2, c.text);
        if (c.day.isEmpty())
            dialogs().answerMsgBox(vbOK, "Nada encontrado");
        clickOn(w.Command7(1));
        EXPECT_EQ(hm().Feld(13).text(), c.day.isEmpty() ? before : c.day) << c.text.toStdString();
    }
}

TEST_F(SearchWindowTest, ProcurarListsTheKeyColumnOncePerDayAndKeepsTheShownDay) {
    search& w = openSearch();
    typeInto(w.Text2, "ARZT");
    clickOn(w.Command1);
    // The values come from Chave although no column was chosen. "Arzttermin" in Titulo adds no
    // line.
    EXPECT_EQ(lines(w.List1), QStringList({" " + QString::number(numberOf("01.03.2026")) + "     K-ARZT",
                                           " " + QString::number(numberOf("03.03.2026")) + "     key arzt"}));
    EXPECT_EQ(w.Label2.caption(), "2");
    EXPECT_EQ(w.label1.caption(), "START");
    EXPECT_EQ(w.Text3.text(), "key arzt");
    // The last hit is shown with the found word selected: in "key arzt" it starts after four
    // characters and is four long.
    EXPECT_EQ(w.Text3.selStart(), 4);
    EXPECT_EQ(w.Text3.selLength(), 4);
    EXPECT_FALSE(w.Command3.visible());
    EXPECT_EQ(hm().Feld(13).text(), shown_);
    clickRow(w.List1, 1);
    EXPECT_EQ(hm().Feld(13).text(), "03.03.2026");
}

TEST_F(SearchWindowTest, PrintColourAndFontComeFromTheirDialogs) {
    search& w = openSearch();
    // Answers are queued before the click, since the dialog opens and closes within it.
    dialogs().answerColor(0x0000FF);
    clickOn(w.Label6);
    EXPECT_EQ(w.Label6.backColor(), 0x0000FFu);
    dialogs().cancelCommon(plat::forms::CommonDialogKind::Color);
    clickOn(w.Label6);
    EXPECT_EQ(w.Label6.backColor(), 0x0000FFu) << "cancelled: the swatch keeps its colour";
    dialogs().answerCommon(plat::forms::CommonDialogKind::Font, [](plat::forms::CommonDialogState& st) {
        st.fontName = "Arial";
        st.fontSize = 12;
        st.fontItalic = true;
        // Returning true stands for OK, so the chosen font is taken over; the cancelled dialog
        // below must leave the caption as it is.
        return true;
    });
    clickOn(w.Label7);
    EXPECT_EQ(w.Label7.caption(), "Arial  12");
    EXPECT_TRUE(w.Label7.fontItalic());
    dialogs().cancelCommon(plat::forms::CommonDialogKind::Font);
    clickOn(w.Label7);
    EXPECT_EQ(w.Label7.caption(), "Arial  12");
    clickOn(w.Command5);
    EXPECT_FALSE(w.isShown());
}

} // namespace orbendal::test
