/*
 * Drives the colour and font buttons from two tables, so that a button is a row and not a routine.
 * StyleButtons::install hangs a handler on each listed button, click looks the name up, and
 * colourClicked or fontClicked shows the dialog and writes the choice to the row's targets;
 * Command26 has no row and goes to standardClock. Targets are path strings looked up through
 * Application at the click, and a path that finds nothing is skipped. Both dialogs share the one
 * state of CMDialog1, so a click starts from what the last one left there unless its preset
 * replaces it.
 */
#include "orbendal/styles/StyleButtons.h"

#include "orbendal/settings/Styles.h"
#include "platform/forms/Application.h"
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"

#include <algorithm>
#include <initializer_list>

namespace orbendal {

using namespace plat::forms;

namespace {

// Tells which of a control's two colours is meant; for a window path it is ignored, as only the
// back colour is handled there.
enum class Prop { Back, Fore };

// The seven labels of the main window's clock and date display, in their order.
#define DISPLAY                                                                                              \
    "Hauptmaske.Label14", "Hauptmaske.dia", "Hauptmaske.Label4", "Hauptmaske.Label15", "Hauptmaske.Label20", \
        "Hauptmaske.label1", "Hauptmaske.ano"
// The fifteen table fields, in their order of writing.
#define TABLE_FIELDS                                                                                         \
    "Hauptmaske.Feld(1)", "Hauptmaske.Feld(2)", "Hauptmaske.Feld(3)", "Hauptmaske.Feld(5)",                  \
        "Hauptmaske.Feld(4)", "Hauptmaske.Feld(14)", "Hauptmaske.Feld(15)", "Hauptmaske.Feld(16)",           \
        "Hauptmaske.Feld(8)", "Hauptmaske.Feld(9)", "Hauptmaske.Feld(10)", "Hauptmaske.Feld(0)",             \
        "Hauptmaske.Feld(6)", "Hauptmaske.Feld(7)", "Hauptmaske.Feld(12)"
#define TEMPLATES                                                                                            \
    "Styles.Text1(0)", "Styles.Text1(1)", "Styles.Text1(2)", "Styles.Text1(3)", "Styles.Text1(4)",           \
        "Styles.Text1(5)", "Styles.Text1(6)", "Styles.Text1(7)", "Styles.Text1(8)", "Styles.Text1(9)",       \
        "Styles.Text1(10)", "Styles.Text1(11)"
// These follow the display's text colour (Command1) but have a font button of their own
// (Command9), so they are kept out of DISPLAY.
#define DATE_FIELDS "Hauptmaske.Feld(11)", "Hauptmaske.Feld(13)", "Hauptmaske.Feld(17)"

// A colour button: the dialog starts from the preset (none: from its last colour) and
// the choice goes to every target in order. A path without a dot is a window.
struct ColourButton {
    const char* button;
    const char* preset;
    Prop presetProp;
    Prop prop;
    // Does not own its array. The rows are brace-initialised at namespace scope, which keeps the
    // arrays alive as long as the table; a row copied out of a function's local one would point to
    // a dead array.
    std::initializer_list<const char*> targets;
};

const ColourButton kColourButtons[] = {
    {"Command11", "Styles.Label2", Prop::Back, Prop::Back, {"Hauptmaske.Panel3D2", DISPLAY, "Styles.Label2"}},
    {"Command1", "Styles.Label2", Prop::Fore, Prop::Fore, {DISPLAY, "Styles.Label2", DATE_FIELDS}},
    {"Command12", "Hauptmaske", Prop::Back, Prop::Back, {"Hauptmaske"}},
    {"Command14", "mala.Schnelleauswahlliste", Prop::Back, Prop::Back, {"mala.Schnelleauswahlliste"}},
    {"Command15", "mala.Schnelleauswahlliste", Prop::Fore, Prop::Fore, {"mala.Schnelleauswahlliste"}},
    {"Command16", "malasp.Schnelleauswahlliste", Prop::Back, Prop::Back, {"malasp.Schnelleauswahlliste"}},
    {"Command17", "malasp.Schnelleauswahlliste", Prop::Fore, Prop::Fore, {"malasp.Schnelleauswahlliste"}},
    {"Command25", "Styles.Bemerkung", Prop::Back, Prop::Back, {TABLE_FIELDS, TEMPLATES}},
    {"Command4", nullptr, Prop::Fore, Prop::Fore, {TABLE_FIELDS, TEMPLATES}},
    {"Command3", "Styles.Bemerkung", Prop::Back, Prop::Back, {"Hauptmaske.Bemerkung", "Styles.Bemerkung"}},
};

// A font button: preset from one control, the choice to the targets. Display buttons
// follow the clock's rules (cap, two points less for weekday and time, fixed heights).
enum class FontRule { List, Clock, Date };
struct FontButton {
    const char* button;
    const char* preset;
    FontRule rule;
    std::initializer_list<const char*> targets;
};

// Command2 presets from Label14, which gets the chosen size in full. Label20 or label1 would hand
// back two points less, and the display would shrink each time the dialog is confirmed.
const FontButton kFontButtons[] = {
    {"Command13", "mala.Schnelleauswahlliste", FontRule::List, {"mala.Schnelleauswahlliste"}},
    {"Command18", "malasp.Schnelleauswahlliste", FontRule::List, {"malasp.Schnelleauswahlliste"}},
    {"Command2", "Hauptmaske.Label14", FontRule::Clock, {DISPLAY}},
    {"Command9", "Hauptmaske.Feld(11)", FontRule::Date, {DATE_FIELDS}},
};

// Standard colours of the clock display: the display's orange with white text.
constexpr OleColor kStandardBack = 0x0055D3; // RGB(211, 85, 0)
// An OleColor has red in its low byte: in the orange above, D3 is red 211, 55 is green 85 and 00
// is blue.
constexpr OleColor kStandardFore = 0xFFFFFF;

#undef DISPLAY
#undef TABLE_FIELDS
#undef TEMPLATES
#undef DATE_FIELDS

bool isWindow(const char* path) {
    return !QString::fromLatin1(path).contains(QLatin1Char('.'));
}

// Yields 0, which is black, when the window or control is not found, so the dialog then starts
// from black.
OleColor colourOf(const char* path, Prop prop) {
    auto& app = Application::current();
    if (isWindow(path)) {
        Form* f = app.byName(QString::fromLatin1(path));
        return f ? f->backColor() : 0;
    }
    Control* c = app.find(QString::fromLatin1(path));
    return !c ? 0 : prop == Prop::Back ? c->backColor() : c->foreColor();
}

void setColour(const char* path, Prop prop, OleColor colour) {
    auto& app = Application::current();
    if (isWindow(path)) {
        if (Form* f = app.byName(QString::fromLatin1(path)))
            f->setBackColor(colour);
        return;
    }
    if (Control* c = app.find(QString::fromLatin1(path)))
        prop == Prop::Back ? c->setBackColor(colour) : c->setForeColor(colour);
}

Control* control(const char* path) {
    return Application::current().find(QString::fromLatin1(path));
}

void colourClicked(Styles& w, const ColourButton& b) {
    // A reference: showColor leaves the choice in the same state that the loop below reads.
    auto& state = w.CMDialog1.state();
    if (b.preset)
        state.color = colourOf(b.preset, b.presetProp);
    // Set before each showing, because the font buttons leave another value in the same field.
    state.flags = 64;
    if (!w.CMDialog1.showColor())
        return;
    for (const char* target : b.targets)
        setColour(target, b.prop, state.color);
}

void fontClicked(Styles& w, const FontButton& b) {
    auto& state = w.CMDialog1.state();
    // Without the preset control the dialog starts from the font last left in the state.
    if (Control* from = control(b.preset)) {
        state.fontName = from->fontName();
        state.fontSize = from->fontSize();
        state.fontBold = from->fontBold();
        state.fontItalic = from->fontItalic();
    }
    state.flags = 3;
    if (!w.CMDialog1.showFont())
        return;
    // A copy, so that nothing touching the shared state while the targets are written can change
    // the choice halfway.
    const CommonDialogState chosen = state;
    switch (b.rule) {
    case FontRule::List:
        for (const char* target : b.targets)
            if (Control* c = control(target)) {
                c->setFontName(chosen.fontName);
                c->setFontSize(chosen.fontSize);
                c->setFontBold(chosen.fontBold);
                c->setFontItalic(chosen.fontItalic);
            }
        return;
    case FontRule::Clock: {
        // A chosen 20 becomes 16 here, and 14 for weekday and time; a chosen 12 stays 12, and they
        // get 10.
        const double size = std::min(chosen.fontSize, StyleButtons::MaxClockFontSize);
        for (const char* target : b.targets) {
            Control* c = control(target);
            if (!c)
                continue;
            const QString name = QString::fromLatin1(target);
            // Weekday and time are two points smaller and keep their height.
            const bool small =
                name.endsWith(QLatin1String(".Label20")) || name.endsWith(QLatin1String(".label1"));
            if (!small)
                c->setHeight(350);
            c->setFontName(chosen.fontName);
            c->setFontBold(chosen.fontBold);
            c->setFontItalic(chosen.fontItalic);
            c->setFontSize(small ? size - 2 : size);
        }
        // The preview is written apart from the targets, as it takes the capped size but not the
        // fixed height.
        w.Label2.setFontName(chosen.fontName);
        w.Label2.setFontSize(size);
        w.Label2.setFontBold(chosen.fontBold);
        w.Label2.setFontItalic(chosen.fontItalic);
        return;
    }
    case FontRule::Date:
        for (const char* target : b.targets)
            if (Control* c = control(target)) {
                c->setFontName(chosen.fontName);
                c->setFontBold(chosen.fontBold);
                c->setFontItalic(chosen.fontItalic);
                // No cap here: the date fields take the size as chosen, though their height is
                // fixed.
                c->setFontSize(chosen.fontSize);
                c->setHeight(285);
            }
        // This is the settings window's own date preview, not Hauptmaske.label1, which belongs to
        // the clock display.
        w.label1.setFontName(chosen.fontName);
        w.label1.setFontBold(chosen.fontBold);
        w.label1.setFontItalic(chosen.fontItalic);
        w.label1.setFontSize(chosen.fontSize);
        return;
    }
}

// Works without a dialog. The first list matches the targets of Command11 and the second those of
// Command1, but both are written out here, so a label added to DISPLAY must be added to both as
// well.
void standardClock(Styles&) {
    for (const char* target :
         {"Hauptmaske.Panel3D2", "Hauptmaske.Label14", "Hauptmaske.dia", "Hauptmaske.Label4",
          "Hauptmaske.Label15", "Hauptmaske.Label20", "Hauptmaske.label1", "Hauptmaske.ano", "Styles.Label2"})
        setColour(target, Prop::Back, kStandardBack);
    for (const char* target :
         {"Hauptmaske.Label14", "Hauptmaske.dia", "Hauptmaske.Label4", "Hauptmaske.Label15",
          "Hauptmaske.Label20", "Hauptmaske.label1", "Hauptmaske.ano", "Styles.Label2", "Hauptmaske.Feld(11)",
          "Hauptmaske.Feld(13)", "Hauptmaske.Feld(17)"})
        setColour(target, Prop::Fore, kStandardFore);
}

} // namespace

bool StyleButtons::click(Styles& w, const QString& button) {
    // Names are compared whole and with their case, so "Command11" does not stop at the row of
    // "Command1". No name stands in both tables, so their order does not matter.
    for (const ColourButton& b : kColourButtons)
        if (button == QLatin1String(b.button)) {
            colourClicked(w, b);
            return true;
        }
    for (const FontButton& b : kFontButtons)
        if (button == QLatin1String(b.button)) {
            fontClicked(w, b);
            return true;
        }
    if (button == QLatin1String("Command26")) {
        standardClock(w);
        return true;
    }
    return false;
}

void StyleButtons::install(Styles& w) {
    auto wire = [&w](const char* name) {
        const QString button = QString::fromLatin1(name);
        // A name without a control is passed over. The handler keeps its own copy of the name,
        // which ends with this call, but holds the window by reference, so the window must outlive
        // the handler.
        if (Control* c = w.control(button))
            c->onClick = [&w, button] { click(w, button); };
    };
    for (const ColourButton& b : kColourButtons)
        wire(b.button);
    for (const FontButton& b : kFontButtons)
        wire(b.button);
    wire("Command26");
}

} // namespace orbendal
