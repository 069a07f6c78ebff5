/*
 * Drives the planner's note box with real mouse clicks: the middle button prints the note, the
 * right button changes the font of the selected text. Each test starts the planner on a one-day
 * table with a two-line note, then answers what the click brings up, through scripted dialogs or
 * in Qt's own print dialog. The installed printer is set from outside the planner, so the fixture
 * clears it after each test.
 */
#include "tests/orbendal/core/PlannerFixture.h"

#include "platform/forms/ScriptedDialogs.h"
#include "platform/print/PdfSurface.h"
#include "platform/print/Printer.h"
#include "tests/support/PdfFile.h"
#include "tests/support/QtPrintDialog.h"

#include <QFileInfo>
#include <QPrintDialog>

namespace orbendal::test {

using namespace plat::forms;

class NoteBoxTest : public PlannerTest {
protected:
    void SetUp() override {
        PlannerTest::SetUp();
        // The table has to lie in the working folder before start() looks for it; the base set-up
        // has already written the INI.
        makeDays({{"14.03.2026", "Heute", "0000001", "Einkaufen\nZahnarzt 14:00"}});
        ASSERT_EQ(start(), StartupResult::Running);
    }
    void TearDown() override {
        // Drops a PdfSurface a test may have installed, so the next test does not print into this
        // one's file.
        plat::print::installPrinter(nullptr);
        PlannerTest::TearDown();
    }
};

TEST_F(NoteBoxTest, TheMiddleButtonPrintsTheNoteAndACancelPrintsNothing) {
    const QString pdf = work("note.pdf");
    plat::print::installPrinter(std::make_unique<plat::print::PdfSurface>(pdf));
    // Answers are scripted before the click that needs them.
    dialogs().cancelCommon(CommonDialogKind::Printer);
    clickOn(hm().Bemerkung, Qt::MiddleButton);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(dialogs().last().state.dialogTitle, "Imprimir pagina atual");

    dialogs().answerCommon(CommonDialogKind::Printer, [](CommonDialogState&) { return true; });
    clickOn(hm().Bemerkung, Qt::MiddleButton);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

// The middle button's print with a word double-clicked in the note: Qt's own print dialog
// offers the selection, preselected; kept, the word is printed, with "Alle" the whole note.
TEST_F(NoteBoxTest, TheMiddleButtonsDialogOffersTheSelectionAndThePrintFollowsIt) {
    plat::print::installPrinter(nullptr); // the system printer, as the planner starts with it
    const struct {
        const char* name;
        bool all; // "Alle" clicked in the dialog
        QString printed;
    } cases[] = {
        {"the selection kept", false, QStringLiteral("Einkaufen")},
        {"all chosen", true, QStringLiteral("EinkaufenZahnarzt 14:00")},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doubleClickOnText(hm().Bemerkung, 3);
        // Character 3 lies inside the first word, so the double-click takes all nine letters of
        // it.
        ASSERT_EQ(hm().Bemerkung.selText(), "Einkaufen");
        // A file name for each case (note1.pdf, note2.pdf) keeps the second from reading the first
        // one's output.
        const QString pdf = work(QStringLiteral("note%1.pdf").arg(++n));
        suite::test::SelectionOffered shown;
        ASSERT_TRUE(suite::test::inQtsPrintDialog(
            forms(), [&] { clickOn(hm().Bemerkung, Qt::MiddleButton); },
            [&](QPrintDialog& dialog) {
                shown = suite::test::selectionIn(dialog);
                suite::test::chooseAPdfFile(dialog, pdf);
                if (c.all)
                    suite::test::chooseAll(dialog);
            }));
        EXPECT_TRUE(shown.offered && shown.chosen);
        // The text read back has no line break, so the whole note comes as "EinkaufenZahnarzt
        // 14:00".
        EXPECT_EQ(suite::test::PdfFile::texts(pdf), QStringList{c.printed}) << "one page of it";
    }
}

TEST_F(NoteBoxTest, TheRightButtonChangesTheFontOfTheSelectionOnlyDuringAnEdit) {
    auto& m = hm();
    clickOn(hm().Bemerkung, Qt::RightButton); // outside an edit: nothing
    clickOn(m.AdresseAendern);
    m.Bemerkung.setSelStart(0);
    // With nothing selected the click must bring the message instead of the font dialog.
    m.Bemerkung.setSelLength(0);
    dialogs().answerMsgBox(vbOK, "Bitte erst den Text auswählen ");
    clickOn(hm().Bemerkung, Qt::RightButton);
    m.Bemerkung.setSelStart(0);
    m.Bemerkung.setSelLength(9);
    dialogs().answerCommon(CommonDialogKind::Font, [](CommonDialogState& f) {
        f.fontBold = true;
        return true;
    });
    clickOn(hm().Bemerkung, Qt::RightButton);
    // Selects the same nine characters again, so selBold() is asked about them whatever the click
    // left selected.
    m.Bemerkung.setSelStart(0);
    m.Bemerkung.setSelLength(9);
    EXPECT_TRUE(m.Bemerkung.selBold());
}

} // namespace orbendal::test
