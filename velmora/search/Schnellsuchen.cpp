/*
 * Asks for a search term and a field, and hands both to the one-field search through the shared
 * Velmora state. The waiting search in SearchCommands goes on when this window hides or unloads,
 * and reads SearchField: a field's index means search, 0 means there is nothing to do. Picking a
 * field only hides the window, while cancelling or reaching an entry by its number unloads it.
 * Each of these ways out first saves the window's position and the term.
 */
#include "velmora/search/Schnellsuchen.h"

#include "platform/forms/Application.h"
#include "platform/system/SettingsConversion.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/search/SearchCriterion.h"
#include "velmora/search/SearchFields.h"
#include "velmora/search/SearchWindows.h"
#include "velmora/selection/ChosenEntry.h"
#include "velmora/selection/SelectionCommon.h"
#include "velmora/settings/SettingsItems.h"

#include <vector>

namespace velmora {

using namespace plat::forms;

namespace {

// The window has no control box, so it is left through its buttons and keys. keyPreview lets the
// function keys reach the form while the text box has the focus.
const FormDesign kForm{.name = "Schnellsuchen",
                       .caption = "Suchen",
                       .left = 3000,
                       .top = 2000,
                       .width = 5310,
                       .height = 4050,
                       .borderStyle = 3,
                       .controlBox = false,
                       .minButton = false,
                       .maxButton = false,
                       .keyPreview = true};

// clang-format off
const ControlDesign kFixed[] = {
    {.kind = Kind::TextBox, .name = "Suchbegriff", .left = 1056, .top = 96, .width = 4035, .height = 330, .backColor = 0xFFFFFF, .tabIndex = 0},
    {.kind = Kind::Label, .name = "Label1", .left = 96, .top = 144, .width = 852, .height = 204, .caption = "Suchtext:"},
    {.kind = Kind::Frame3D, .name = "Frame3D1", .left = 75, .top = 540, .width = 5160, .height = 3435, .caption = "Specifische Suche:"},
    {.kind = Kind::Command3D, .name = "abbruch", .container = "Frame3D1", .left = 120, .top = 2790, .width = 4905, .height = 525, .caption = "Abbrechen"},
};
// clang-format on

// The fixed rows and one row per field button, made from the field table.
std::vector<ControlDesign> design() {
    // Each button's control index is the field's own index from the table, so the number a click
    // handler receives can go straight into SearchField.
    std::vector<ControlDesign> rows(std::begin(kFixed), std::end(kFixed));
    for (const QuickSearchField& f : SearchFields::quick())
        rows.push_back({.kind = Kind::CommandButton,
                        .name = "Command1",
                        .index = f.index,
                        .container = "Frame3D1",
                        .left = f.left,
                        .top = f.top,
                        .width = f.width,
                        .height = 300,
                        .caption = f.caption,
                        .tabIndex = f.index});
    return rows;
}

// The rows are built on the first call and then kept, so the field table is not read during static
// initialization.
const std::vector<ControlDesign>& designRows() {
    static const std::vector<ControlDesign> rows = design();
    return rows;
}

} // namespace

Schnellsuchen::Schnellsuchen() : Form(kForm, designRows()) {
    onLoad = [this] { load(); };
    onActivate = [this] { activate(); };
    onKeyDown = [this](int& KeyCode, int) { keyDown(KeyCode); };
    // One handler serves the whole button array. The running-number button is the exception: it
    // goes to an entry directly instead of starting a field search.
    Command1.setAll(&Control::onClick, [this](int i) {
        if (i == SearchFields::kRunningNumberButton)
            jump();
        else
            chooseField(i);
    });
    Suchbegriff.onKeyDown = [this](int& KeyCode, int) {
        if (KeyCode != vbKeyReturn)
            return;
        // Clearing the key code marks the key as used, so the text box does not act on Enter as
        // well.
        KeyCode = 0;
        jump();
    };
    abbruch.onClick = [this] { cancel(); };
}

// This text is written by hand, while the keys themselves are looked up in the field table by
// quickByKey. A changed key has to be changed in both places. The accented letters need fromUtf8.
QString Schnellsuchen::keyHelp() {
    static const char* const lines[] = {" ",
                                        "Funções do teclado para a procura",
                                        " ",
                                        " F2 = Nome ",
                                        " F3 = Nachname ",
                                        " F4 = Firma ",
                                        " F5 = Schluessel ",
                                        " F6 = Strasse ",
                                        " F7 = Telefon",
                                        " F8 = Telefax ",
                                        " F9 = Inscrição estadual ",
                                        "F10 = Firmenregisternummer ",
                                        "F11 = Passportnummer ",
                                        "F12 = Postfach "};
    QString text;
    for (const char* line : lines)
        text += QString::fromUtf8(line) + QLatin1Char('\r');
    return text;
}

void Schnellsuchen::load() {
    const Velmora& s = vm();
    // A place that is no number keeps the designed one from there on.
    if (const auto top =
            plat::sys::SettingsConversion::toSingle(s.Settings[settings::item::QuickSearchTop])) {
        setTop(*top);
        if (const auto left =
                plat::sys::SettingsConversion::toSingle(s.Settings[settings::item::QuickSearchLeft]))
            setLeft(*left);
        fitToScreen();
    }
    Suchbegriff.setText(s.LastQuickSearchTerm);
}

void Schnellsuchen::activate() {
    // Selecting the whole term lets the user type a new one over it at once.
    Suchbegriff.setSelStart(0);
    Suchbegriff.setSelLength(Suchbegriff.text().size());
    Suchbegriff.setFocus();
}

void Schnellsuchen::keyDown(int& keyCode) {
    if (keyCode == vbKeyEscape) {
        keyCode = 0;
        cancel();
    } else if (keyCode == vbKeyF1) {
        keyCode = 0;
        MsgBox(keyHelp(), vbOKOnly);
    } else if (const QuickSearchField* f = SearchFields::quickByKey(keyCode)) {
        keyCode = 0;
        chooseField(f->index);
    }
}

void Schnellsuchen::keepPlace() {
    Velmora& s = vm();
    // Writes the same two settings that load reads, as plain number text. The term is kept too,
    // even after a cancel.
    s.Settings[settings::item::QuickSearchTop] = QString::number(top());
    s.Settings[settings::item::QuickSearchLeft] = QString::number(left());
    s.LastQuickSearchTerm = Suchbegriff.text();
}

// The term and the field must be stored before hide, because hiding ends the modal show and the
// search reads them next. The window stays loaded so that a notice about a missing hit can still
// quote the typed text.
void Schnellsuchen::chooseField(int index) {
    Velmora& s = vm();
    s.SearchText = Suchbegriff.text();
    s.SearchField = index;
    keepPlace();
    hide();
}

// Shows the entry with the typed running number without a field search. Text that is not a whole
// number counts as absent and no entry is looked up; the && also makes sure that number is filled
// before it is used.
void Schnellsuchen::jump() {
    Velmora& s = vm();
    // The term must be a whole number; it then shows exactly that entry.
    qint64 number = 0;
    const QString criterion = SearchCriterion::runningNumber(Suchbegriff.text());
    const Reached reached = !criterion.isEmpty() && SelectionCommon::wholeNumber(Suchbegriff.text(), number)
                                ? ShowEntryByNumber(number)
                                : Reached::Absent;
    if (reached == Reached::Absent)
        MsgBox(QStringLiteral("Eintrag exsitiert nicht !"), vbOKOnly);
    // Not reached: the window stays open for another number; why has been said.
    if (reached != Reached::Yes)
        return;
    // With 0 here the waiting one-field search finds no field and ends, leaving the entry just
    // shown in place.
    s.SearchField = 0;
    Hauptmaske& hm = SearchWindows::main();
    hm.Label9.setCaption(QString(22, QLatin1Char(' ')));
    keepPlace();
    SearchWindows::searchButtonIdle();
    unload();
}

void Schnellsuchen::cancel() {
    // The search repeats after each miss, and this 0 is what ends it.
    vm().SearchField = 0;
    SearchWindows::main().Label9.setCaption(QString(22, QLatin1Char(' ')));
    keepPlace();
    SearchWindows::searchButtonIdle();
    unload();
}

} // namespace velmora
