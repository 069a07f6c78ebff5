/*
 * Shows a small borderless notice that centres itself on loading and can be dragged by its panel.
 * The constructor ties the events to methods, and timeout and keys go through virtual methods that
 * a program can override. Both default paths reset the search flag before unloading the window.
 */
#include "platform/shared/NoticeWindow.h"

#include "platform/forms/Application.h"

namespace plat::shared {

using namespace plat::forms;

namespace {

constexpr int vbKeyF5 = 116;

const FormDesign kForm{.name = "Message",
                       .caption = "Message",
                       .width = 6570,
                       .height = 1500,
                       .borderStyle = 0,
                       .controlBox = false,
                       .keyPreview = true};

// clang-format off
const ControlDesign kControls[] = {
    {.kind = Kind::Panel3D, .name = "label1", .width = 6570, .height = 1500, .caption = "Message"},
    {.kind = Kind::Timer, .name = "Timer1", .interval = 0},
    {.kind = Kind::CommandButton, .name = "Command1", .container = "label1", .left = 1770, .top = 990, .width = 3015, .height = 345, .visible = false},
    {.kind = Kind::PictureBox, .name = "picAusgabe", .container = "label1", .left = 1608, .top = 1152, .width = 3636, .height = 240, .visible = false},
    {.kind = Kind::Label, .name = "Label2", .container = "label1", .left = 240, .top = 120, .width = 6090, .height = 240, .caption = "Label2", .visible = false},
    {.kind = Kind::Label, .name = "Label4", .container = "label1", .left = 240, .top = 420, .width = 6090, .height = 240, .caption = "Label4", .visible = false},
    {.kind = Kind::Label, .name = "Label5", .container = "label1", .left = 240, .top = 720, .width = 6090, .height = 240, .caption = "Label5", .visible = false},
    {.kind = Kind::Label, .name = "Label3", .container = "label1", .left = 5400, .top = 1200, .width = 1020, .height = 210},
    {.kind = Kind::Image, .name = "Image1", .container = "label1", .left = 120, .top = 120, .width = 480, .height = 480},
    {.kind = Kind::Image, .name = "Image2", .container = "label1", .left = 5970, .top = 120, .width = 480, .height = 480},
};
// clang-format on

} // namespace

NoticeWindow::NoticeWindow(const QString& closeCaption) : Form(kForm, kControls) {
    Command1.setCaption(closeCaption);
    onLoad = [this] { load(); };
    // The virtual call is made when the timer fires, not during construction, so a derived class's
    // override is the one that runs.
    Timer1.onTimer = [this] { timeout(); };
    onKeyDown = [this](int& KeyCode, int) { keyPressed(KeyCode); };
    // The button unloads directly, without resetSearchFlag(), unlike timeout and keys.
    Command1.onClick = [this] { unload(); };
    label1.onMouseDown = [this](int, int, double X, double Y) {
        dragging_ = true;
        dragX_ = X;
        dragY_ = Y;
    };
    label1.onMouseMove = [this](int, int, double X, double Y) {
        // Moves the window by the pointer's distance from the grab point. Grabbed at X 200 and now
        // at 250, a window at left 1000 goes to 1050.
        if (dragging_)
            move(left() + X - dragX_, top() + Y - dragY_);
    };
    label1.onMouseUp = [this](int, int, double, double) { dragging_ = false; };
}

// Takes the panel's size first, because the centring below uses the window's new width and height.
void NoticeWindow::load() {
    setWidth(label1.width());
    setHeight(label1.height());
    setTop(app().screen().height() / 2 - height() / 2);
    setLeft(app().screen().width() / 2 - width() / 2);
}

void NoticeWindow::showAside() {
    // The attribute acts at the moment a window is shown, so it is set before show() and only
    // while the notice is not yet visible.
    if (!isVisible())
        setAttribute(Qt::WA_ShowWithoutActivating);
    show();
}

void NoticeWindow::timeout() {
    resetSearchFlag();
    unload();
}

void NoticeWindow::keyPressed(int keyCode) {
    if (keyCode == vbKeyEscape || keyCode == vbKeyF5) {
        resetSearchFlag();
        unload();
    }
}

} // namespace plat::shared
