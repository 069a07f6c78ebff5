/*
 * Builds two test windows from static design tables and logs the events they raise. The
 * constructor first hands the tables to Form; then the header's reference members look up their
 * controls by name, so the names on both sides must agree. The constructor body runs last and
 * attaches handlers that append a short text to the window's own `events` list, which thus shows
 * what was raised and in what order.
 */
#include "Testmaske.h"

namespace plat::forms::test {

// Shared by all instances and not set back to 0 here, so a test should compare with the value it
// read at its start.
int Testmaske::destroyed = 0;

namespace {

// Measures are in twips, 15 to a pixel, and give the client area: 9000 x 6000 twips is 600 x 400
// pixels without frame and title bar.
const FormDesign kForm{.name = "Testmaske",
                       .caption = "Testmaske",
                       .left = 1500,
                       .top = 1500,
                       .width = 9000,
                       .height = 6000,
                       .fontName = "MS Sans Serif",
                       .fontSize = 8.25};

// Each name the header looks up needs an entry here. Entries that share a name and differ in index
// form a control array; the indexes of `feld` are 0, 1 and 5, with a gap. `container` names a
// parent that stands earlier in the table: opt 0 and 1 lie in Frame1, opt 2 and 3 in Panel1, and
// each pair has one button with value 1.
const ControlDesign kControls[] = {
    {.kind = Kind::TextBox,
     .name = "Text1",
     .left = 120,
     .top = 120,
     .width = 3000,
     .height = 300,
     .caption = "Anfang",
     .tabIndex = 0},
    {.kind = Kind::Label,
     .name = "Label1",
     .left = 120,
     .top = 480,
     .width = 3000,
     .height = 255,
     .caption = "Name:",
     .foreColor = vbCyan,
     .backColor = vbBlack},
    {.kind = Kind::CheckBox,
     .name = "Check1",
     .left = 120,
     .top = 840,
     .width = 2000,
     .height = 255,
     .caption = "Aktiv",
     .tabIndex = 1,
     .value = 1},
    {.kind = Kind::ListBox,
     .name = "List1",
     .left = 3300,
     .top = 120,
     .width = 2000,
     .height = 1500,
     .tabIndex = 2},
    {.kind = Kind::ComboBox,
     .name = "Combo1",
     .left = 3300,
     .top = 1800,
     .width = 2000,
     .height = 315,
     .tabIndex = 3,
     .style = 2},
    {.kind = Kind::CommandButton,
     .name = "cmdOk",
     .left = 6000,
     .top = 120,
     .width = 1200,
     .height = 400,
     .caption = "OK",
     .tabIndex = 4,
     .extra = "Default=1"},
    {.kind = Kind::Command3D,
     .name = "cmdAbbrechen",
     .left = 6000,
     .top = 600,
     .width = 1200,
     .height = 400,
     .caption = "Abbrechen",
     .tabIndex = 5,
     .extra = "Cancel=1"},
    {.kind = Kind::Frame,
     .name = "Frame1",
     .left = 120,
     .top = 1200,
     .width = 3000,
     .height = 1200,
     .caption = "Gruppe 1"},
    {.kind = Kind::OptionButton,
     .name = "opt",
     .index = 0,
     .container = "Frame1",
     .left = 120,
     .top = 240,
     .width = 1500,
     .height = 255,
     .caption = "Eins",
     .value = 1},
    {.kind = Kind::OptionButton,
     .name = "opt",
     .index = 1,
     .container = "Frame1",
     .left = 120,
     .top = 540,
     .width = 1500,
     .height = 255,
     .caption = "Zwei"},
    {.kind = Kind::Panel3D, .name = "Panel1", .left = 120, .top = 2500, .width = 3000, .height = 1200},
    {.kind = Kind::OptionButton,
     .name = "opt",
     .index = 2,
     .container = "Panel1",
     .left = 120,
     .top = 240,
     .width = 1500,
     .height = 255,
     .caption = "Drei",
     .value = 1},
    {.kind = Kind::OptionButton,
     .name = "opt",
     .index = 3,
     .container = "Panel1",
     .left = 120,
     .top = 540,
     .width = 1500,
     .height = 255,
     .caption = "Vier"},
    {.kind = Kind::TextBox,
     .name = "feld",
     .index = 0,
     .left = 3300,
     .top = 2400,
     .width = 1000,
     .height = 300},
    {.kind = Kind::TextBox,
     .name = "feld",
     .index = 1,
     .left = 3300,
     .top = 2800,
     .width = 1000,
     .height = 300},
    {.kind = Kind::TextBox,
     .name = "feld",
     .index = 5,
     .left = 3300,
     .top = 3200,
     .width = 1000,
     .height = 300},
    {.kind = Kind::Timer, .name = "Timer1", .interval = 1000},
    {.kind = Kind::PictureBox,
     .name = "Picture1",
     .left = 6000,
     .top = 1200,
     .width = 1500,
     .height = 1500,
     .backColor = vbWhite},
    {.kind = Kind::CommonDialog, .name = "CMDialog1"},
    {.kind = Kind::Menu, .name = "mnuDatei", .caption = "&Datei"},
    {.kind = Kind::Menu, .name = "mnuNeu", .container = "mnuDatei", .caption = "&Neu", .shortcut = "Ctrl+N"},
    {.kind = Kind::Menu, .name = "mnuLetzte", .index = 1, .container = "mnuDatei", .caption = "1 a.dat"},
};

} // namespace

Testmaske::Testmaske() : Form(kForm, kControls) {
    // The inner lambda accepts any arguments, so one helper fits handlers of different signatures.
    // It keeps its own copy of the text, because the reference `what` ends with the call, and it
    // keeps `this`, so it may run only while the window lives.
    auto note = [this](const QString& what) { return [this, what](auto&&...) { events << what; }; };
    onLoad = note("Form.Load");
    onActivate = note("Form.Activate");
    onResize = note("Form.Resize");
    onUnload = [this](int&) { events << "Form.Unload"; };
    // The mode becomes part of the entry: mode 1 is logged as "Form.QueryUnload(1)".
    onQueryUnload = [this](int&, int mode) { events << QStringLiteral("Form.QueryUnload(%1)").arg(mode); };
    Text1.onChange = note("Text1.Change");
    Label1.onChange = note("Label1.Change");
    Check1.onClick = note("Check1.Click");
    List1.onClick = note("List1.Click");
    Combo1.onClick = note("Combo1.Click");
    Combo1.onChange = note("Combo1.Change");
    cmdOk.onClick = note("cmdOk.Click");
    cmdAbbrechen.onClick = note("cmdAbbrechen.Click");
    Timer1.onTimer = note("Timer1.Timer");
    // One function serves the whole array and is given the element's index, so index 2 is logged
    // as "opt(2).Click".
    opt.setAll(&Control::onClick, [this](int i) { events << QStringLiteral("opt(%1).Click").arg(i); });
    feld.setAll(&Control::onChange, [this](int i) { events << QStringLiteral("feld(%1).Change").arg(i); });
}

Testmaske::~Testmaske() {
    // The body runs before the members and the Form part are destroyed, so the count rises while
    // those still exist.
    ++destroyed;
}

namespace {
const FormDesign kZweit{
    .name = "Zweitmaske", .caption = "Eingabe", .width = 4000, .height = 2000, .borderStyle = 3};
const ControlDesign kZweitControls[] = {
    {.kind = Kind::TextBox, .name = "Eingabe", .left = 120, .top = 120, .width = 3000, .height = 300},
    {.kind = Kind::CommandButton,
     .name = "cmdOk",
     .left = 120,
     .top = 600,
     .width = 1200,
     .height = 400,
     .caption = "OK"},
};
} // namespace

Zweitmaske::Zweitmaske() : Form(kZweit, kZweitControls) {
    onLoad = [this] { events << "Form.Load"; };
    // hide() leaves the object in place, so after OK the caller can still read Eingabe and
    // `events`.
    cmdOk.onClick = [this] { hide(); };
}

} // namespace plat::forms::test
