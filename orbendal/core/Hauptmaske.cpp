#include "orbendal/core/Hauptmaske.h"

#include "orbendal/core/DayClock.h"
#include "orbendal/core/DayEditing.h"
#include "orbendal/core/DayNavigation.h"
#include "orbendal/core/HauptmaskeLayout.h"
#include "orbendal/core/MainWindowLoad.h"
#include "orbendal/core/Orbendal.h"
#include "orbendal/core/PlannerExit.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"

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

// The extra fields: seven rows of two under the note, left box first.
constexpr int ExtraGrid[7][2] = {{5, 8}, {4, 9}, {14, 10}, {15, 7}, {16, 12}, {6, 0}, {2, 3}};

void BotaoPosicao(Hauptmaske& w) {
    const double half = w.Bemerkung.width() / 2;
    const double rowHeight = w.Feld(5).height();
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 2; ++c)
            w.Feld(ExtraGrid[r][c])
                .move(c * half, w.Bemerkung.top() + w.Bemerkung.height() + r * rowHeight, half);
}

void showAllFields(Hauptmaske& w) {
    w.Bemerkung.setHeight(w.height() - 3100);
    w.Command1.setCaption(QStringLiteral("E"));
    BotaoPosicao(w);
    for (int i = 0; i <= 16; ++i)
        w.Feld(i).setVisible(true);
}

void toggleFields(Hauptmaske& w) {
    auto* check = Application::current().find(QStringLiteral("Styles.Check3d1"));
    if (w.Command1.caption() == QLatin1String("V")) {
        w.Command1.setCaption(QStringLiteral("E"));
        for (int i = 0; i <= 16; ++i)
            w.Feld(i).setVisible(true);
        w.Bemerkung.setHeight(w.height() - 3414 - 250);
        BotaoPosicao(w);
        if (check)
            check->set(QStringLiteral("Value"), 1);
    } else {
        for (int i = 0; i <= 16; ++i)
            if (i != 1 && i != 13 && i != 11)
                w.Feld(i).setVisible(false);
        w.Command1.setCaption(QStringLiteral("V"));
        w.Bemerkung.setHeight(w.height() - 1420 - 350);
        if (check)
            check->set(QStringLiteral("Value"), 0);
    }
}

} // namespace

Hauptmaske::Hauptmaske() : Form(HauptmaskeLayout::form(), HauptmaskeLayout::controls()) {
    wire();
}

TextBox& Hauptmaske::typeNameBox(int k) const {
    return ctl<TextBox>(QStringLiteral("Text%1").arg(k + 1));
}

bool Hauptmaske::editOpen() const {
    return AdresseAendern.caption() == QLatin1String("OK");
}

void Hauptmaske::setEntryCommands(bool on) {
    entryCommands_ = on;
    for (CommandButton* b : {&AdresseAendern, &AdresseAendernAbbruch, &AdresseLoeschen, &Command2,
                             &Command3D15, &Command3D16, &EinzNachvorne, &EinznachHinten})
        b->setEnabled(on && b != &AdresseAendernAbbruch);
}

void Hauptmaske::hint(const QString& text) {
    Panel3D3.setCaption(text);
}

void Hauptmaske::wire() {
    onLoad = [this] { MainWindowLoad::run(*this); };
    onKeyDown = [this](int& KeyCode, int) {
        if (KeyCode == vbKeyF3) {
            AdresseAendern.click();
        } else if (KeyCode == vbKeyEscape) {
            if (editOpen())
                AdresseAendernAbbruch.click();
            else
                Command3D1.click();
        } else if (KeyCode == vbKeyF9) {
            Command2.click();
        } else {
            return;
        }
        KeyCode = 0;
    };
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
    Command1.onClick = [this] { toggleFields(*this); };
    Command3.onClick = [this] { showAllFields(*this); };

    Feld.setAll(&Control::onGotFocus, [this](int i) { DayEditing::fieldGotFocus(*this, i); });
    Feld.setAll(&Control::onLostFocus, [this](int i) { DayEditing::fieldLostFocus(*this, i); });
    Feld.setAll(&Control::onChange, [this](int i) { DayEditing::fieldChanged(*this, i); });
    Feld.setAll(&Control::onKeyPress, [this](int, int& KeyAscii) {
        if (KeyAscii != 13)
            return;
        auto& app = Application::current();
        if (app.registry().byName(QStringLiteral("Form2")))
            if (Form* range = app.byName(QStringLiteral("Form2")))
                range->show();
    });

    for (const auto& [name, text] : Hints) {
        const QString t = QString::fromUtf8(text);
        control(QString::fromLatin1(name))->onMouseMove = [this, t](int, int, double, double) { hint(t); };
    }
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
    Typenliste.setAll(&Control::onMouseMove, [this](int k, int, int, double, double) {
        const QString prefix = Typenliste(k).value() == 0 ? QStringLiteral("Marcar cadastro como tipo: ")
                                                          : QStringLiteral("Desfazer marcação tipo: ");
        hint(prefix + Typenliste(k).caption());
    });
    Command1.onMouseMove = [this](int, int, double, double) {
        hint(Command1.caption() == QLatin1String("E") ? QStringLiteral("Zusatzfelder 1 a 12 sichtbar")
                                                      : QStringLiteral("Zusatzfelder 1 a 12 unsichtbar"));
    };
}

} // namespace orbendal
