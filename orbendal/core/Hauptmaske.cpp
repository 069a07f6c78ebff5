/*
 * Builds the main window from its layout tables and routes control events to the routines that do
 * the work. The constructor calls wire() once, and the load work waits for onLoad. Part of the
 * window's state lives in captions: the edit button's text says whether an edit is open, which
 * waitsForUser() and DayFile rely on, and Panel3D3 carries hover hints as well as status text.
 */
#include "orbendal/core/Hauptmaske.h"

#include "orbendal/core/DayFile.h"

#include "orbendal/core/DayClock.h"
#include "orbendal/core/DayEditing.h"
#include "orbendal/core/DayNavigation.h"
#include "orbendal/core/HauptmaskeLayout.h"
#include "orbendal/core/MainWindowLoad.h"
#include "orbendal/core/Orbendal.h"
#include "orbendal/core/PlannerExit.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/system/UserAction.h"

namespace orbendal {

using namespace plat::forms;

namespace {

// Fixed hints of the hint line, by control.
// clang-format off
constexpr std::pair<const char*, const char*> Hints[] = {
    {"Command2", "Aktuellen Tag des Systems öffnen (Heute)"},
    {"Command3D16", "Erster Eintrag "},
    {"EinzNachvorne", "Vorheriger Eintrag (Tag)"},
    {"EinznachHinten", "Nächster Eintrag (Tag)"},
    {"Command3D15", "Letzter Eintrag "},
    {"AdresseLoeschen", "Aktuellen Eintrag löschen"},
    {"Command3D12", "Definir denominação dos tipos (ativados só na proxima entrada do programa)"},
    {"Command3D6", "Typ festlegen"},
    {"Command3D7", "Typen schliessen"},
    {"Command3D1", "Scherheitskopie und Programm beenden"},
    {"SSCommand1", "Programm sofort beenden"},
    {"Label17", "Numero de dias ate hoje"},
    {"Label22", "Numero de dias ate hoje"},
    {"Laufendenummer", "Laufende Eintragsnummer"},
    {"label1", ""}, {"Label20", ""}, {"Label15", ""}, {"Label4", ""}, {"dia", ""}, {"ano", ""},
};
// clang-format on

} // namespace

// The base gets the layout first because the members' default initialisers look their controls up
// by name. wire() runs in the body, once those references are bound.
Hauptmaske::Hauptmaske() : Form(HauptmaskeLayout::form(), HauptmaskeLayout::controls()) {
    wire();
}

// k counts from 0 while the control names count from 1: 0 gives Text1, 6 gives Text7.
TextBox& Hauptmaske::typeNameBox(int k) const {
    return ctl<TextBox>(QStringLiteral("Text%1").arg(k + 1));
}

// The caption is the state itself, compared exactly. Code that opens or closes an edit has to set
// it, and a text such as "&OK" would read as closed.
bool Hauptmaske::editOpen() const {
    return AdresseAendern.caption() == QLatin1String("OK");
}

// DayFile::makePendingDay returns early while this holds, so a day put off is not made in the
// middle of an edit or a question.
bool Hauptmaske::waitsForUser() const {
    return editOpen() || plat::sys::UserAction::askingUser();
}

// Cancel goes off for either value of on. Edit and delete are also subject to the holds set in
// wire(), so entryCommands_ records what was asked for, not what the buttons show.
void Hauptmaske::setEntryCommands(bool on) {
    entryCommands_ = on;
    for (CommandButton* b : {&AdresseAendern, &AdresseAendernAbbruch, &AdresseLoeschen, &Command2,
                             &Command3D15, &Command3D16, &EinzNachvorne, &EinznachHinten})
        b->setEnabled(on && b != &AdresseAendernAbbruch);
}

// Shares Panel3D3 with the status line and the notice that DayFile::reopen saves and puts back.
void Hauptmaske::hint(const QString& text) {
    Panel3D3.setCaption(text);
}

void Hauptmaske::wire() {
    // Whatever else switches them, edit and delete stay off while no open file takes
    // writes, and the status line says why; the file's check tells the windows of a change.
    for (CommandButton* b : {&AdresseAendern, &AdresseLoeschen})
        b->holdEnabledTo([] { return DayFile::takesWrites(); });
    Panel3D3.holdCaptionTo([] { return om().PlannerFileCheck.statusText(); });
    onLoad = [this] { MainWindowLoad::run(*this); };
    Timer1.onTimer = [this] { DayClock::tick(*this); };
    Label17.onChange = [this] { DayClock::counterChanged(*this); };

    Command2.onClick = [this] { DayNavigation::today(*this); };
    Command3D16.onClick = [this] { DayNavigation::first(*this); };
    EinzNachvorne.onClick = [this] { DayNavigation::previous(*this); };
    EinznachHinten.onClick = [this] { DayNavigation::next(*this); };
    Command3D15.onClick = [this] { DayNavigation::last(*this); };
    AdresseAendern.onClick = [this] { DayEditing::editClicked(*this); };
    AdresseAendernAbbruch.onClick = [this] { DayEditing::cancel(*this); };
    AdresseLoeschen.onClick = [this] { DayEditing::remove(*this); };
    Command3D1.onClick = [this] { PlannerExit::exitClicked(*this); };
    SSCommand1.onClick = [this] { PlannerExit::immediateExit(*this); };

    Command3D12.onClick = [this] { DayEditing::defineTypeNames(*this); };
    Command3D6.onClick = [this] { DayEditing::takeTypeNames(*this); };
    Command3D7.onClick = [this] { DayEditing::discardTypeNames(*this); };
    menubotao(9).onClick = [this] { DayEditing::toggleTypePanel(*this); };

    // setAll passes each box's index to the handler, so one handler serves the whole array.
    Feld.setAll(&Control::onGotFocus, [this](int i) { DayEditing::fieldGotFocus(*this, i); });
    Feld.setAll(&Control::onLostFocus, [this](int i) { DayEditing::fieldLostFocus(*this, i); });
    Feld.setAll(&Control::onChange, [this](int i) { DayEditing::fieldChanged(*this, i); });
    Feld.setAll(&Control::onKeyPress, [this](int, int& KeyAscii) {
        // 13 is the Enter key; other keys pass through unchanged.
        if (KeyAscii != 13)
            return;
        // The registry is asked before the form is fetched, so Enter does nothing where no Form2
        // is registered.
        auto& app = Application::current();
        if (app.registry().byName(QStringLiteral("Form2")))
            if (Form* range = app.byName(QStringLiteral("Form2")))
                range->show();
    });

    // A name added to Hints must exist in the layout, as the control found is used at once. An
    // empty text is deliberate work too: it clears the hint left by the last control.
    for (const auto& [name, text] : Hints) {
        const QString t = QString::fromUtf8(text);
        // t is captured by value because the handler outlives this pass of the loop.
        control(QString::fromLatin1(name))->onMouseMove = [this, t](int, int, double, double) { hint(t); };
    }
    // Chosen at each move, not fixed in Hints, because the same button saves while an edit is
    // open.
    AdresseAendern.onMouseMove = [this](int, int, double, double) {
        hint(editOpen() ? QStringLiteral("Änderungen speichern") : QStringLiteral("Aktuellen Tag ändern"));
    };
    AdresseAendernAbbruch.onMouseMove = [this](int, int, double, double) {
        if (editOpen())
            hint(QStringLiteral("Bearbeitung abbrechen."));
    };
    Bemerkung.onMouseMove = [this](int, int, double, double) {
        hint(QStringLiteral("Haupttext ") + Feld(13).text());
    };
    Bemerkung.onMouseDown = [this](int Button, int, double, double) {
        DayEditing::noteMouseDown(*this, Button);
    };
    // An unticked box (0) offers to set the type, any other value to remove it.
    Typenliste.setAll(&Control::onMouseMove, [this](int k, int, int, double, double) {
        const QString prefix = Typenliste(k).value() == 0 ? QStringLiteral("Marcar cadastro como tipo: ")
                                                          : QStringLiteral("Desfazer marcação tipo: ");
        hint(prefix + Typenliste(k).caption());
    });
}

} // namespace orbendal
