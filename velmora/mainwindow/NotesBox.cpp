/*
 * Ties the notes box to the window's edit mode and sends both text boxes to the printer. Gaining
 * the focus outside edit mode passes it on to AdresseAendern; in edit mode the old colours are
 * stored as decimal text before new ones are set, and losing the focus reads them back. The
 * caption colour is kept in the shared SavedFieldColor, the box colour in the window's
 * SavedBoxBackColor. Printing from the mouse and from the commands runs through one helper.
 */
#include "velmora/mainwindow/NotesBox.h"

#include "platform/forms/Application.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/RichTextActions.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowServices.h"
#include "velmora/mainwindow/RecordPosition.h"
#include "velmora/mainwindow/Textview.h"
#include "velmora/settings/Options.h"

namespace velmora {

using namespace plat::forms;

namespace {

// Text that is not a whole number, the empty string included, gives no value. Callers then skip
// the colour; using the failed conversion's 0 would paint black.
std::optional<OleColor> colourOf(const QString& text) {
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    return ok ? std::optional<OleColor>(OleColor(v)) : std::nullopt;
}

void printBox(Hauptmaske& hm, RichTextBox& box, const char* dialog, const QString& title) {
    // A cancel ends the printing without a word; a failure says why.
    if (RichTextActions::print(box, hm.ctl<CommonDialog>(QString::fromLatin1(dialog)), title) ==
        RichTextActions::PrintResult::Failed)
        MsgBox(QStringLiteral("Der Text wurde nicht gedruckt: ") + RichTextActions::printFailure(),
               vbOKOnly + vbExclamation, title);
}

} // namespace

void NotesBox::install(Hauptmaske& hm) {
    hm.Bemerkung.onGotFocus = [&hm] { gotFocus(hm); };
    hm.Bemerkung.onLostFocus = [&hm] { lostFocus(hm); };
    hm.Bemerkung.onMouseDown = [&hm](int Button, int, double, double) { mouseDown(hm, Button); };
    hm.Text15.onDblClick = [&hm] { Textview::showText(hm.Text15.text()); };
}

void NotesBox::gotFocus(Hauptmaske& hm) {
    Velmora& s = vm();
    hm.ctl<Label>(QStringLiteral("Label10")).setCaption(QStringLiteral("Bemerkung"));
    Label& caption = hm.beschreibung(16);
    // This branch returns before any colour is stored, so the values from the last edit stay
    // available to lostFocus.
    if (!s.EditMode) {
        if (OptionChecked(QStringLiteral("SSCheck4")))
            MainWindowServices::call(MainWindowServices::current().playsomeditar);
        hm.AdresseAendern.setFocus();
        return;
    }
    // Both colours have to be read before they are changed below, or lostFocus would bring back
    // the focus colours.
    s.SavedFieldColor = QString::number(caption.foreColor());
    if (Form* settingsWindow = hm.app().byName(QStringLiteral("config")))
        if (Control* focusColour = settingsWindow->control(QStringLiteral("Label34")))
            caption.setForeColor(focusColour->foreColor());
    hm.SavedBoxBackColor = QString::number(hm.Bemerkung.backColor());
    if (OptionChecked(QStringLiteral("Check3D10")))
        hm.Bemerkung.setBackColor(Rgb(255, 255, 255));
    if (OptionChecked(QStringLiteral("Check3D12")))
        hm.Bemerkung.setSelStart(hm.Bemerkung.text().size());
}

void NotesBox::lostFocus(Hauptmaske& hm) {
    Velmora& s = vm();
    Label& caption = hm.beschreibung(16);
    // Nothing saved yet (no edit since the start) leaves the colours as they are.
    const auto saved = colourOf(hm.SavedBoxBackColor);
    const auto captionColour = colourOf(s.SavedFieldColor);
    // Edit mode can end while the box still has the focus. The colours are then restored here, the
    // background without asking Check3D10.
    if (!s.EditMode) {
        if (saved)
            hm.Bemerkung.setBackColor(*saved);
        if (captionColour)
            caption.setForeColor(*captionColour);
        hm.AdresseAendern.setFocus();
        return;
    }
    if (captionColour)
        caption.setForeColor(*captionColour);
    // With Check3D10 off, gotFocus did not whiten the box, so its background is left alone.
    if (OptionChecked(QStringLiteral("Check3D10")) && saved)
        hm.Bemerkung.setBackColor(*saved);
}

void NotesBox::mouseDown(Hauptmaske& hm, int button) {
    RichTextBox& box = hm.Bemerkung;
    if (button == vbRightButton) {
        // The font dialog works on the selection, so without one the user is asked to select text
        // first.
        if (box.selLength() == 0) {
            MsgBox(QStringLiteral("Bitte Text auswählen"), vbOKOnly + vbExclamation,
                   QStringLiteral("Rechter Mouseknopf"));
            return;
        }
        RichTextActions::chooseSelectionFont(box, hm.ctl<CommonDialog>(QStringLiteral("cdlStandard")));
    } else if (button == vbMiddleButton) {
        printBox(hm, box, "cdlStandard", QStringLiteral("Aktuelle Seite drucken"));
    }
}

void NotesBox::BermerkungDrucken(Hauptmaske& hm) {
    printBox(hm, hm.Bemerkung, "CMDialog1", QStringLiteral("Druckvorgang"));
}

void NotesBox::printExtraInformation(Hauptmaske& hm) {
    printBox(hm, hm.Text15, "CMDialog1", QStringLiteral("Druckvorgang - Zusatzdaten"));
}

} // namespace velmora
