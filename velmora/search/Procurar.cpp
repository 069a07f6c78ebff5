/*
 * Shows the hits of the all-field search in a sorted list and reports which one the user picks.
 * The search in SearchCommands fills the list and the labels, then shows the window modally.
 * Choosing or cancelling puts the answer into the shared Velmora state, saves the window's place
 * and unloads, and only then does the waiting search read that answer. The window does not show
 * the chosen entry itself.
 */
#include "velmora/search/Procurar.h"

#include "platform/forms/Application.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/search/ResultListPrinter.h"
#include "velmora/search/SearchWindows.h"

namespace velmora {

using namespace plat::forms;

namespace {

// With keyPreview the form gets each key before the focused control, so Escape and F1 work while
// the list has the focus.
const FormDesign kForm{.name = "Procurar",
                       .caption = "Suchergebniss",
                       .left = 1000,
                       .top = 1000,
                       .width = 9900,
                       .height = 5400,
                       .keyPreview = true};

// clang-format off
const ControlDesign kControls[] = {
    {.kind = Kind::ListBox, .name = "Suchergebnisliste", .left = 72, .top = 48, .width = 9550, .height = 4350, .tabIndex = 0, .sorted = true},
    {.kind = Kind::Label, .name = "Label3", .left = 72, .top = 4400, .width = 1700, .height = 220, .caption = "Gefundene Einträge:"},
    {.kind = Kind::Label, .name = "Label1", .left = 1800, .top = 4400, .width = 900, .height = 220, .caption = "0"},
    {.kind = Kind::Label, .name = "Label4", .left = 72, .top = 4600, .width = 1700, .height = 220, .caption = "Laufende Numer:"},
    {.kind = Kind::Label, .name = "Label2", .left = 1800, .top = 4600, .width = 900, .height = 220, .caption = "0"},
    {.kind = Kind::Label, .name = "Label6", .left = 2800, .top = 4400, .width = 3000, .height = 220},
    {.kind = Kind::Command3D, .name = "SSCommand1", .left = 6100, .top = 4400, .width = 900, .height = 375, .caption = "Drucken", .tabIndex = 1},
    {.kind = Kind::CommandButton, .name = "Command2", .left = 7000, .top = 4400, .width = 1200, .height = 375, .caption = "Abbrechen", .tabIndex = 2},
    {.kind = Kind::CommandButton, .name = "Command1", .left = 8200, .top = 4400, .width = 1200, .height = 375, .caption = "OK", .tabIndex = 3, .enabled = false},
};
// clang-format on

} // namespace

Procurar::Procurar() : Form(kForm, kControls) {
    onLoad = [this] { load(); };
    onActivate = [this] {
        // A saved size can be too small to use. If either side is under 500, both are taken from
        // the main window, so 400 by 3000 is replaced as a whole.
        if (width() < 500 || height() < 500) {
            const Hauptmaske& hm = SearchWindows::main();
            setWidth(hm.width());
            setHeight(hm.height());
        }
    };
    onResize = [this] { layout(); };
    onKeyDown = [this](int& KeyCode, int) {
        if (KeyCode == vbKeyEscape) {
            KeyCode = 0;
            cancel();
        } else if (KeyCode == vbKeyF1) {
            KeyCode = 0;
            MsgBox(QStringLiteral(" \rFunções do teclado\r \rESC = Sair \r"), vbOKOnly);
        }
    };
    Suchergebnisliste.onClick = [this] { clickLine(); };
    Suchergebnisliste.onDblClick = [this] { choose(); };
    Suchergebnisliste.onKeyPress = [this](int& KeyAscii) {
        if (KeyAscii == vbKeyReturn) {
            KeyAscii = 0;
            choose();
        }
    };
    Command1.onClick = [this] { choose(); };
    Command2.onClick = [this] { cancel(); };
    closeBy(Command2);
    // The selection moves down the list along with the printing, so after a full run the last line
    // is the selected one.
    SSCommand1.onClick = [this] {
        ResultListPrinter::print(Suchergebnisliste,
                                 {QStringLiteral("Imprimir "), QStringLiteral(" cadastros "),
                                  QStringLiteral("Imprimir lista atual"), QStringLiteral("Suchergebnis")},
                                 [this](int i) { Suchergebnisliste.setListIndex(i); });
    };
}

void Procurar::load() {
    // These four setting numbers must match those in keepPlace in value and order, or the window
    // would open with a place that was saved for something else.
    SearchWindows::placeFromSettings(*this, 92, 93, 96, 97);
    Hauptmaske& hm = SearchWindows::main();
    Suchergebnisliste.setBackColor(hm.feld(14).backColor());
    Suchergebnisliste.setForeColor(hm.feld(14).foreColor());
    // The search may still have its waiting notice open. Looking only among loaded windows avoids
    // making a notice just to close it.
    if (Form* notice = app().loadedByName(QStringLiteral("Message")))
        app().unload(*notice);
}

// Places everything from the window's size. At 9900 by 5400 the list becomes 9550 by 4400 and ends
// at 48 + 4400 = 4448, where the buttons start; Command1 then lies at 8450, Command2 at 7250 and
// SSCommand1 at 6350.
void Procurar::layout() {
    // The minimum size is forced only on a normal window, not on a minimized or maximized one.
    if (windowState() == vbNormal) {
        if (width() <= 6000)
            setWidth(6000);
        if (height() <= 3000)
            setHeight(3000);
    }
    const double w = width(), h = height(), sh = SSCommand1.height();
    // A minimized window can be smaller than the margins; without this test the list would get a
    // negative size.
    if (w > 350 && h > 1000) {
        Suchergebnisliste.setWidth(w - 350);
        Suchergebnisliste.setHeight(h - 1000);
    }
    const double bottom = Suchergebnisliste.top() + Suchergebnisliste.height();
    for (CommandButton* b : {&Command1, &Command2}) {
        b->setHeight(sh);
        b->setTop(bottom);
    }
    Command1.setLeft(w - Command1.width() - 250);
    Command2.setLeft(w - Command1.width() - Command2.width() - 250);
    SSCommand1.setTop(bottom);
    SSCommand1.setLeft(Command2.left() - SSCommand1.width());
    // The search text stays beside the count.
    for (Label* l : {&Label1, &Label3, &Label6})
        l->setTop(bottom);
    Label2.setTop(bottom + 200);
    Label4.setTop(bottom + 200);
}

// A single click already writes FoundEntryNumber, and a later cancel does not take it back.
// Callers must therefore look at SearchStopFlag before they use the number.
void Procurar::clickLine() {
    const int line = Suchergebnisliste.listIndex();
    if (line < 0)
        return;
    vm().FoundEntryNumber = int(Suchergebnisliste.itemData(line));
    Label2.setCaption(QString::number(vm().FoundEntryNumber));
    Command1.setEnabled(true);
}

void Procurar::keepPlace() {
    SearchWindows::keepPlaceInSettings(*this, 92, 93, 96, 97);
}

void Procurar::choose() {
    const int line = Suchergebnisliste.listIndex();
    // Nothing chosen yet: the window stays as it is.
    if (line < 0)
        return;
    Velmora& s = vm();
    // The number comes from the item data because the list is sorted, so a line's position says
    // nothing about its entry.
    s.FoundEntryNumber = int(Suchergebnisliste.itemData(line));
    Label2.setCaption(QString::number(s.FoundEntryNumber));
    SearchWindows::main().AdresseLoeschen.setEnabled(true);
    Command1.setEnabled(false);
    keepPlace();
    // The flag must be set before unload, which ends the modal show and lets the search go on to
    // read it.
    s.SearchStopFlag = 1;
    unload();
}

void Procurar::cancel() {
    // The blanks wipe the text the search wrote into Label9 when it started.
    SearchWindows::main().Label9.setCaption(QString(22, QLatin1Char(' ')));
    keepPlace();
    vm().SearchStopFlag = 0;
    unload();
}

} // namespace velmora
