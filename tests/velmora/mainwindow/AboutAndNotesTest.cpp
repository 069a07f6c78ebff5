#include "tests/velmora/mainwindow/MainWindowFixture.h"

#include "platform/forms/Menu.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/print/PdfSurface.h"
#include "platform/print/Printer.h"
#include "platform/system/ProfileFile.h"
#include "tests/support/PdfFile.h"
#include "tests/support/QtPrintDialog.h"
#include "tests/support/UserActions.h"
#include "velmora/core/Velmora.h"
#include "velmora/settings/AboutBox.h"
#include "velmora/settings/config.h"

#include <QPrintDialog>

namespace velmora::test {

using namespace plat::forms;
using suite::test::clickOn;
using suite::test::actions::choose;
using suite::test::actions::clickOnText;
using suite::test::actions::doubleClickOnText;

TEST_F(MainWindowTest, AboutCommandShowsTheIniValuesButKeepsTheOpenMode) {
    plat::sys::ProfileFile::writeString("VELMORA.INI", "Databases", "Filename", "kunden.mdb");
    plat::sys::ProfileFile::writeString("VELMORA.INI", "Databases", "ReadOnly", "1");
    vm().ReadOnlyFlag = QStringLiteral("0");
    hm();
    clickOn(ctl("direitos"));
    EXPECT_EQ(vm().ReadOnlyFlag, "0");
    AboutBox& box = forms().get<AboutBox>();
    EXPECT_EQ(box.Label7.caption(), "kunden.mdb");
    EXPECT_EQ(box.Label7.foreColor(), 0x0000FF); // red: the file is marked read-only
    EXPECT_EQ(box.Label10.caption(), "nicht registriert");
    EXPECT_TRUE(box.Label4.visible());
}

TEST_F(MainWindowTest, NotesBoxInBrowseModeSendsTheFocusToTheEditButton) {
    openAddresses({{{"Nachname", "Adler"}}});
    hm().show();
    hm().AdresseAendern.setEnabled(true);
    vm().EditMode = 0;
    hm().Bemerkung.setFocus();
    EXPECT_TRUE(hm().AdresseAendern.hasFocus());
    EXPECT_EQ(ctl("Label10").get("Caption").toString(), "Bemerkung");
}

TEST_F(MainWindowTest, NotesBoxTurnsWhileEditedWhenTheOptionSaysSo) {
    forms().get<config>().Check3D10.setValue(1);
    openAddresses({{{"Nachname", "Adler"}}});
    hm().show();
    hm().Bemerkung.setBackColor(0x00FFFF);
    vm().EditMode = -1;
    hm().Bemerkung.setFocus();
    EXPECT_EQ(hm().Bemerkung.backColor(), 0xFFFFFF);
    hm().Text1.setFocus();
    EXPECT_EQ(hm().Bemerkung.backColor(), 0x00FFFF);
}

TEST_F(MainWindowTest, RightClickWithoutSelectionAsksForOne) {
    hm().Bemerkung.setText(QStringLiteral("Notiz"));
    dialogs().answerMsgBox(vbOK, "Bitte Text auswählen");
    clickOn(hm().Bemerkung, Qt::RightButton);
    EXPECT_EQ(dialogs().last().title, "Rechter Mouseknopf");
}

// "Nur Bermerkung drucken" prints the notes as text with their formatting, as every other
// printout is: a reader of the file finds the words, not a picture of them.
TEST_F(MainWindowTest, TheNotesPrintAsText) {
    const QString pdf = work(QStringLiteral("notes.pdf"));
    plat::print::installPrinter(std::make_unique<plat::print::PdfSurface>(pdf));
    openAddresses({{{"Nachname", "Adler"},
                    {"Bemerkung", "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 "
                                  "\\b Fett\\b0  und \\'84Gr\\'f6\\'dfe\\'93 pr\\'fcfen\\par\r\n"
                                  "\\fs28 Zweite Zeile\\par\r\n}"}}});
    hm().show();
    dialogs().answerCommon(CommonDialogKind::Printer, [](CommonDialogState&) { return true; });
    choose(hm().ctl<Menu>(QStringLiteral("BemDruck")));
    plat::print::installPrinter(nullptr);
    EXPECT_EQ(dialogs().last().state.dialogTitle, "Druckvorgang");
    const auto pages = suite::test::PdfFile::pages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].pictures.empty()) << "no picture of the text";
    QString text;
    double firstLine = -1, secondLine = -1;
    for (const auto& t : pages[0].texts) {
        text += t.text;
        (t.text.contains(QStringLiteral("Zweite")) ? secondLine : firstLine) = t.at.y();
    }
    EXPECT_EQ(text, QStringLiteral("Fett und „Größe“ prüfenZweite Zeile"));
    EXPECT_GT(secondLine, firstLine) << "each line of the notes on its own line";
}

// "Nur Bermerkung drucken" with Qt's own print dialog: a word double-clicked in the notes
// has the dialog offer the selection, preselected, beside all; the print follows what the
// dialog showed when the user left it. Without a selection the dialog offers no part.
TEST_F(MainWindowTest, TheNotesDialogOffersTheSelectionAndThePrintFollowsIt) {
    plat::print::installPrinter(nullptr); // the system printer, as the address book starts with it
    openAddresses({{{"Nachname", "Adler"},
                    {"Bemerkung", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 "
                                  "Willkommen bei uns\\par\r\nZweite Zeile\\par\r\n}"}}});
    hm().show();
    const QString whole = QStringLiteral("Willkommen bei unsZweite Zeile");
    const struct {
        const char* name;
        bool selected; // "Willkommen" double-clicked
        bool all;      // "Alle" clicked in the dialog
        QString printed;
    } cases[] = {
        {"nothing selected", false, false, whole},
        {"a word selected and kept", true, false, QStringLiteral("Willkommen")},
        {"a word selected, all chosen", true, true, whole},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In "Willkommen": a click leaves nothing selected, a double click selects the word.
        (c.selected ? doubleClickOnText : clickOnText)(hm().Bemerkung, 3);
        ASSERT_EQ(hm().Bemerkung.selText(), c.selected ? QStringLiteral("Willkommen") : QString());

        const QString pdf = work(QStringLiteral("notes%1.pdf").arg(++n));
        suite::test::SelectionOffered shown;
        ASSERT_TRUE(suite::test::inQtsPrintDialog(
            forms(), [&] { choose(hm().ctl<Menu>(QStringLiteral("BemDruck"))); },
            [&](QPrintDialog& dialog) {
                shown = suite::test::selectionIn(dialog);
                suite::test::chooseAPdfFile(dialog, pdf);
                if (c.all)
                    suite::test::chooseAll(dialog);
            }));
        EXPECT_EQ(shown.offered, c.selected);
        EXPECT_EQ(shown.chosen, c.selected);
        EXPECT_EQ(suite::test::PdfFile::texts(pdf), QStringList{c.printed}) << "one page of it";
    }
}

} // namespace velmora::test
