/*
 * Ties the settings window together: install sets its handlers once, and most buttons only pass
 * the click on to the class that does the work. On loading, the previews are copied from the live
 * main window, so the dialogs that start from a preview start from the current look. Code that
 * needs the main window peeks for it and does nothing when there is none.
 */
#include "orbendal/styles/StylesWindow.h"

#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/PlannerSound.h"
#include "orbendal/settings/Styles.h"
#include "orbendal/styles/ClockStyles.h"
#include "orbendal/styles/DatabaseChoice.h"
#include "orbendal/styles/DayTemplate.h"
#include "orbendal/styles/ExtraFields.h"
#include "orbendal/styles/PersonalPicture.h"
#include "orbendal/styles/StyleButtons.h"
#include "orbendal/styles/dbselect.h"
#include "platform/forms/Application.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/RichTextActions.h"

namespace orbendal {

using namespace plat::forms;

void StylesWindow::LoadPreviewsFromMainWindow(Styles& w) {
    // Before the main window exists there is no look to copy.
    auto* main = Application::current().peek<Hauptmaske>();
    if (!main)
        return;
    auto& hm = *main;
    w.setBackColor(hm.backColor());
    // The fields share one colour setting: all twelve templates follow Feld(0).
    for (int k = 0; k <= 11; ++k) {
        w.Text1(k).setBackColor(hm.Feld(0).backColor());
        w.Text1(k).setForeColor(hm.Feld(0).foreColor());
    }
    // One date field is enough to copy, as the buttons write the same font and text colour to
    // Feld(11), Feld(13) and Feld(17).
    const auto& date = hm.Feld(13);
    w.label1.setFontName(date.fontName());
    w.label1.setFontSize(date.fontSize());
    w.label1.setFontBold(date.fontBold());
    w.label1.setFontItalic(date.fontItalic());
    w.label1.setBackColor(date.backColor());
    w.label1.setForeColor(date.foreColor());
    // The font comes from dia because it carries the full clock size; weekday and time are two
    // points smaller.
    w.Label2.setFontName(hm.dia.fontName());
    w.Label2.setFontSize(hm.dia.fontSize());
    w.Label2.setFontBold(hm.dia.fontBold());
    w.Label2.setFontItalic(hm.dia.fontItalic());
    w.Label2.setForeColor(hm.dia.foreColor());
    w.Label2.setBackColor(hm.Panel3D2.backColor());
}

void StylesWindow::formatSelection(Styles& w) {
    // The font dialog works on the selection, so without one the user is told and no dialog opens.
    if (w.Bemerkung.selLength() == 0) {
        MsgBox(QStringLiteral("Selecione texto primeiro!"), vbExclamation,
               QStringLiteral("Config da Plenvo"));
        return;
    }
    RichTextActions::chooseSelectionFont(w.Bemerkung, w.cdlStandard);
}

void StylesWindow::install(Styles& w) {
    // The earlier handler is copied before it is replaced and runs first; without the copy it
    // would be lost. A second install would wrap this one and load the previews twice.
    auto load = w.onLoad;
    w.onLoad = [load, &w] {
        if (load)
            load();
        LoadPreviewsFromMainWindow(w);
    };
    w.Command7.onClick = [&w] {
        PlannerSound::PlayFormClickSound();
        w.hide();
    };
    // The close box hides it too: its controls are live settings.
    w.closeBy(w.Command7);
    w.onKeyDown = [&w](int& KeyCode, int) {
        if (KeyCode == vbKeyEscape) {
            // KeyCode is a reference: zeroing it keeps whatever reads it afterwards from seeing
            // the key again.
            KeyCode = 0;
            w.hide();
        } else if (KeyCode == vbKeyF1) {
            KeyCode = 0;
            MsgBox(QStringLiteral("ESC = Schliessen \r"), vbOKOnly);
        }
    };
    StyleButtons::install(w);
    w.Command21.onClick = [&w] { PersonalPicture::choose(w); };
    w.Command24.onClick = [] { PersonalPicture::remove(); };
    w.Command22.onClick = [&w] { DatabaseChoice::choose(w); };
    w.dbselectButton.onClick = [] {
        PlannerSound::PlayClickSound();
        Application::current().get<dbselect>().show();
    };
    w.dbselectButton.onMouseMove = [](int, int, double, double) {
        if (auto* hm = Application::current().peek<Hauptmaske>())
            hm->Panel3D3.setCaption(QStringLiteral("Datenbank wählen oder kompaktieren"));
    };
    DayTemplate::install(w);
    w.Check3d1.onClick = [&w] { ExtraFields::ArrangeExtraFields(w); };
    w.SSCheck2.onClick = [&w] { ClockStyles::darkSwitched(w); };
    w.Bemerkung.onMouseDown = [&w](int Button, int, double, double) {
        if (Button == vbRightButton)
            formatSelection(w);
    };
}

} // namespace orbendal
