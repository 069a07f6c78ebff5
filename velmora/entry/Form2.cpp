/*
 * Shows a small modal window with seven text boxes and copies them to the matching boxes of the
 * main window on OK. One table pairs each row with its main window box and serves both directions:
 * showFor reads through it when asked to prefill, ok writes through it. The cancel button only
 * hides the window, so nothing reaches the main window. The form can also be dragged by its own
 * surface, with the mouse handlers sharing the grab point.
 */
#include "velmora/entry/Form2.h"

#include "platform/forms/Application.h"
#include "velmora/entry/EntryState.h"
#include "velmora/mainwindow/Hauptmaske.h"

namespace velmora {

using namespace plat::forms;

namespace {

const FormDesign kForm{.name = "Form2", .caption = "Schnelleingabe", .width = 9150, .height = 5800};

// clang-format off
const ControlDesign kControls[] = {
    {.kind = Kind::Label, .name = "Label1", .index = 0, .left = 120, .top = 240, .width = 2000, .height = 435, .caption = "Vorname:"},
    {.kind = Kind::Label, .name = "Label1", .index = 1, .left = 120, .top = 900, .width = 2000, .height = 435, .caption = "Nachname:"},
    {.kind = Kind::Label, .name = "Label1", .index = 2, .left = 120, .top = 1530, .width = 2000, .height = 435, .caption = "Strasse:"},
    {.kind = Kind::Label, .name = "Label1", .index = 3, .left = 120, .top = 2160, .width = 2000, .height = 435, .caption = "PLZ:"},
    {.kind = Kind::Label, .name = "Label1", .index = 4, .left = 120, .top = 2790, .width = 2000, .height = 435, .caption = "Ort:"},
    {.kind = Kind::Label, .name = "Label1", .index = 5, .left = 120, .top = 3420, .width = 2000, .height = 435, .caption = "Tel:"},
    {.kind = Kind::Label, .name = "Label1", .index = 6, .left = 120, .top = 4080, .width = 2000, .height = 435, .caption = "E-Mail:"},
    {.kind = Kind::TextBox, .name = "Text1", .index = 0, .left = 2200, .top = 240, .width = 6675, .height = 435, .backColor = 0xFFFF00, .tabIndex = 0},
    {.kind = Kind::TextBox, .name = "Text1", .index = 1, .left = 2200, .top = 900, .width = 6675, .height = 435, .backColor = 0xFFFF00, .tabIndex = 1},
    {.kind = Kind::TextBox, .name = "Text1", .index = 2, .left = 2200, .top = 1530, .width = 6675, .height = 435, .backColor = 0xFFFF00, .tabIndex = 2},
    {.kind = Kind::TextBox, .name = "Text1", .index = 3, .left = 2200, .top = 2160, .width = 6675, .height = 435, .backColor = 0xFFFF00, .tabIndex = 3},
    {.kind = Kind::TextBox, .name = "Text1", .index = 4, .left = 2200, .top = 2790, .width = 6675, .height = 435, .backColor = 0xFFFF00, .tabIndex = 4},
    {.kind = Kind::TextBox, .name = "Text1", .index = 5, .left = 2200, .top = 3420, .width = 6675, .height = 435, .backColor = 0xFFFF00, .tabIndex = 5},
    {.kind = Kind::TextBox, .name = "Text1", .index = 6, .left = 2200, .top = 4080, .width = 6675, .height = 435, .backColor = 0xFFFF00, .tabIndex = 6},
    {.kind = Kind::Command3D, .name = "SSCommand2", .left = 2200, .top = 4740, .width = 3200, .height = 495, .caption = "Abrechen", .tabIndex = 7},
    {.kind = Kind::Command3D, .name = "SSCommand1", .left = 5670, .top = 4740, .width = 3195, .height = 495, .caption = "OK", .tabIndex = 8},
};
// clang-format on

// The main window's box of each row.
struct Target {
    const char* name;
    int index;
};
// The position in this table is the row number of Text1, so its order must follow the labels
// above: row 0 (Vorname) goes to feld 5, row 1 (Nachname) to feld 4, and row 6 (E-Mail) to feldnum
// 0.
constexpr Target kTargets[7] = {{"feld", 5},  {"feld", 4},  {"feld", 6},   {"feld", 9},
                                {"feld", 10}, {"feld", 14}, {"feldnum", 0}};

TextBox& target(Hauptmaske& hm, int row) {
    return hm.ctl<TextBox>(QString::fromLatin1(kTargets[row].name), kTargets[row].index);
}

} // namespace

Form2::Form2() : Form(kForm, kControls) {
    onLoad = [this] {
        // Centres the form: on a screen 12000 wide, a form 9150 wide gets its left edge at 6000 -
        // 4575 = 1425.
        const Screen& screen = app().screen();
        move(screen.width() / 2 - width() / 2, screen.height() / 2 - height() / 2);
    };
    onMouseDown = [this](int, int, double x, double y) {
        dragging_ = true;
        dragX_ = x;
        dragY_ = y;
    };
    onMouseMove = [this](int, int, double x, double y) {
        // The mouse position is relative to the form, so the distance from the grab point is what
        // the form has to travel. Grabbed at x = 200 and now at x = 260 with left at 1000, it
        // moves to 1060, which puts the pointer over the grab point again.
        if (dragging_)
            move(left() + x - dragX_, top() + y - dragY_);
    };
    onMouseUp = [this](int, int, double, double) { dragging_ = false; };
    SSCommand1.onClick = [this] { ok(); };
    SSCommand2.onClick = [this] { hide(); };
    closeBy(SSCommand2);
}

void Form2::ok() {
    auto& hm = app().get<Hauptmaske>();
    // The boxes react as to typed text: their rules run on what is carried over.
    auto& state = EntryState::of(hm);
    // UserInput is a counter, so raising it nests with other code that does the same. The raise
    // and the lowering below must stay paired; a return between them would leave it raised.
    ++state.UserInput;
    // All seven rows are written, empty ones included, so a blank row clears its box in the main
    // window.
    for (int row = 0; row < 7; ++row)
        target(hm, row).setText(Text1(row).text());
    --state.UserInput;
    hide();
}

void Form2::showFor(bool fillFromMainWindow) {
    auto& app = Application::current();
    auto& form = app.get<Form2>();
    if (fillFromMainWindow) {
        auto& hm = app.get<Hauptmaske>();
        // The same table as in ok, read the other way, so a prefilled row returns to the box it
        // came from.
        for (int row = 0; row < 7; ++row)
            form.Text1(row).setText(target(hm, row).text());
    }
    // Hidden, not unloaded, the window would come back with the focus on the button that
    // closed it: the typing starts in the first box at every opening.
    form.Text1(0).setFocus();
    form.show(vbModal);
}

} // namespace velmora
