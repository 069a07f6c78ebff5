/*
 * Shows a text in a centred modal window. showText fills the box before it calls show, which
 * returns only once the window is gone. Activation gives the window Shape1's size, and resizing
 * runs fit.
 */
#include "velmora/mainwindow/Textview.h"

#include "platform/forms/Application.h"

namespace velmora {

using namespace plat::forms;

namespace {

const FormDesign kForm{.name = "Textview",
                       .caption = "",
                       .width = 10650,
                       .height = 4935,
                       .backColor = 0xC0C0C0,
                       .borderStyle = 1,
                       .minButton = false,
                       .maxButton = false};

// clang-format off
const ControlDesign kControls[] = {
    {.kind = Kind::Shape, .name = "Shape1", .width = 10635, .height = 4905},
    {.kind = Kind::TextBox, .name = "Label1", .left = 60, .top = 330, .width = 10485, .height = 4485, .multiLine = true},
    {.kind = Kind::CommandButton, .name = "Command1", .left = 9345, .top = 30, .width = 1200, .height = 285, .caption = "Schliessen"},
};
// clang-format on

// Margins of the text box inside the window.
constexpr double kWidthMargin = 230;
constexpr double kHeightMargin = 760;

} // namespace

Textview::Textview() : Form(kForm, kControls) {
    // On a screen 15360 wide, a Shape1 of 10635 puts the left edge at 2362.5.
    onActivate = [this] {
        const double w = Shape1.width();
        const double h = Shape1.height();
        auto& screen = app().screen();
        move((screen.width() - w) / 2, (screen.height() - h) / 2, w, h);
    };
    onResize = [this] { fit(); };
    Command1.onClick = [this] { unload(); };
    // A click on the bare form only hides the window and leaves it loaded, while the button
    // unloads it.
    onClick = [this] { hide(); };
}

void Textview::fit() {
    // The text box fills the window below the button row, whatever the text.
    Label1.setWidth(width() - kWidthMargin);
    Label1.setHeight(height() - kHeightMargin);
    // Relies on the box width just set: a window 10635 wide gives a box of 10405 and puts the 1200
    // wide button at 9205.
    Command1.setLeft(Label1.width() - Command1.width());
}

void Textview::showText(const QString& text) {
    auto& view = Application::current().get<Textview>();
    view.Label1.setText(text);
    view.show(vbModal);
}

} // namespace velmora
