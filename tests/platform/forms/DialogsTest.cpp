/*
 * Checks how message boxes, input boxes and common dialogs reach a replaceable dialog object
 * instead of the screen. A test first queues answers on that object, then makes the call, and then
 * reads back what was asked: title, buttons and state. One test uses a ScriptedDialogs of its own
 * to see what an empty or mismatched queue does. The last two call static QtDialogs helpers that
 * turn filter strings and font names into what Qt works with, without opening a dialog.
 */
#include "Testmaske.h"
#include "tests/support/TestBase.h"

#include "platform/forms/Application.h"
#include "platform/forms/QtDialogs.h"
#include "platform/forms/ScriptedDialogs.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace plat::forms::test {
namespace {

class DialogSeam : public suite::test::TestBase {};

TEST_F(DialogSeam, MessageBoxesUseOldNumbersAndTheProgramTitle) {
    forms().setTitle("Velmora");
    // The second argument is a piece of the expected prompt: "speichern" occurs in "Änderungen
    // speichern?", so this answer fits the first box. The answer without a text is left for the
    // second.
    dialogs().answerMsgBox(vbNo, "speichern").answerMsgBox(vbOK);
    EXPECT_EQ(MsgBox("Änderungen speichern?", vbYesNo + vbQuestion + vbDefaultButton2), vbNo);
    EXPECT_EQ(MsgBox("Fertig", vbOKOnly, "Eigener Titel"), vbOK);
    ASSERT_EQ(dialogs().asked().size(), 2u);
    EXPECT_EQ(dialogs().asked()[0].title, "Velmora");
    // The button word arrives as the plain sum: 4 for vbYesNo, 32 for vbQuestion and 256 for
    // vbDefaultButton2.
    EXPECT_EQ(dialogs().asked()[0].buttons, 4 + 32 + 256);
    EXPECT_EQ(dialogs().asked()[1].title, "Eigener Titel");
}

TEST_F(DialogSeam, InputBoxCancelGivesEmptyText) {
    dialogs().answerInputBox("Meier").cancelInputBox();
    EXPECT_EQ(InputBox("Name?", "", "Vorgabe"), "Meier");
    EXPECT_EQ(InputBox("Name?"), "");
}

TEST_F(DialogSeam, UnexpectedQuestionsAreReportedAndAnsweredHarmlessly) {
    ScriptedDialogs local;
    QStringList unexpected;
    local.onUnexpected = [&](const QString& what) { unexpected << what; };
    struct Case {
        int buttons;
        int answer;
    } cases[] = {{vbOKOnly, vbOK},          {vbOKCancel, vbCancel},        {vbYesNo, vbNo},
                 {vbYesNoCancel, vbCancel}, {vbAbortRetryIgnore, vbAbort}, {vbRetryCancel, vbCancel}};
    // With nothing scripted, each button set gets its least committing answer: Cancel where there
    // is one, No for yes/no, Abort for abort/retry/ignore, and OK if that is the sole button.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttons);
        EXPECT_EQ(local.msgBox("?", c.buttons, "T"), c.answer);
    }
    local.answerMsgBox(vbYes, "Löschen");
    EXPECT_EQ(local.msgBox("Speichern?", vbYesNo, "T"), vbNo); // another question than scripted
    CommonDialogState st;
    EXPECT_FALSE(local.commonDialog(CommonDialogKind::Open, st));
    // Six cases, the mismatched box and the file dialog make 8 reports.
    EXPECT_EQ(unexpected.size(), 8);
    // The mismatch did not use up the "Löschen" answer, so it is still waiting.
    EXPECT_EQ(local.pending(), 1);
}

TEST_F(DialogSeam, CommonDialogControlAsksThroughTheSeam) {
    Testmaske& w = forms().get<Testmaske>();
    CommonDialog& d = w.CMDialog1;
    d.set("DialogTitle", "Datei öffnen");
    d.set("Filter", "Daten (*.dat)|*.dat|Alle (*.*)|*.*");
    d.set("FilterIndex", 2);
    d.set("InitDir", workDir());
    d.set("FileName", "alt.dat");
    dialogs().answerOpen(work("neu.dat")).cancelCommon(CommonDialogKind::Save).answerColor(RGB(1, 2, 3));
    EXPECT_TRUE(d.showOpen());
    EXPECT_EQ(d.fileName(), work("neu.dat"));
    EXPECT_EQ(d.get("FileTitle"), "neu.dat");
    const auto& asked = dialogs().last();
    EXPECT_EQ(asked.kind, "Open");
    EXPECT_EQ(asked.state.filterIndex, 2);
    EXPECT_EQ(asked.state.initDir, workDir());
    EXPECT_EQ(asked.title, "Datei öffnen");

    EXPECT_FALSE(d.showSave()); // cancelled: properties stay
    EXPECT_EQ(d.fileName(), work("neu.dat"));
    EXPECT_TRUE(d.showColor());
    EXPECT_EQ(d.color(), RGB(1, 2, 3));
}

TEST_F(DialogSeam, FileFiltersNameTheirPatternsOnce) {
    struct Case {
        const char* filter;
        QStringList expected;
    };
    // The filter alternates description and pattern. A trailing bar adds no entry, semicolons
    // become spaces, and the pattern is appended only where the description does not show it
    // already.
    const Case cases[] = {
        {"Banco de dados (*.mdb)|*.mdb|", {"Banco de dados (*.mdb)"}},
        {"FoxPro 2.5 (*.dbf)|*.dbf|MS Access (*.mdb)|*.mdb|", {"FoxPro 2.5 (*.dbf)", "MS Access (*.mdb)"}},
        {"Text|*.txt|Alle|*.*", {"Text (*.txt)", "Alle (*.*)"}},
        {"Bilder|*.bmp;*.jpg", {"Bilder (*.bmp *.jpg)"}},
        // Parentheses that are not the patterns stay part of the description.
        {"Text (ANSI)|*.txt", {"Text (ANSI) (*.txt)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(QtDialogs::nameFilters(QString::fromUtf8(c.filter)), c.expected);
    }
}

TEST_F(DialogSeam, TheFontDialogOpensOnTheStandInOfAnOldFontAndKeepsItsName) {
    CommonDialogState s;
    s.fontName = "MS Sans Serif";
    s.fontSize = 8.25;
    s.fontBold = true;
    const QFont opened = QtDialogs::dialogFont(s);
    EXPECT_TRUE(QFontDatabase::hasFamily(opened.family())) << opened.family().toStdString();
    EXPECT_TRUE(opened.bold());
    EXPECT_EQ(opened.styleName(), QFontInfo(opened).styleName()) << "the style as the dialog lists it";
    EXPECT_FALSE(opened.italic());
    EXPECT_DOUBLE_EQ(opened.pointSizeF(), 8.25);
    EXPECT_EQ(QtDialogs::chosenFontName(s.fontName, opened, opened), "MS Sans Serif");
    QFont other = opened;
    for (const QString& family : QFontDatabase::families())
        if (family != opened.family()) {
            other.setFamily(family);
            break;
        }
    // Needs a system with at least two font families; with a single one the loop finds no other
    // and the test stops here.
    ASSERT_NE(other.family(), opened.family());
    EXPECT_EQ(QtDialogs::chosenFontName(s.fontName, opened, other), other.family());
    // A family the system has opens as it is.
    s.fontName = other.family();
    EXPECT_EQ(QtDialogs::dialogFont(s).family(), other.family());
}

} // namespace
} // namespace plat::forms::test
