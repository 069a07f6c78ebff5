/*
 * Shows a borderless splash window that goes away when its timer fires or when it is clicked. Its
 * look comes from the static design tables handed to the form base, while its behaviour is added
 * separately: install() has to run on each new window, since without it neither the timer nor a
 * click has a handler. Both ways of closing end in unload().
 */
#include "tools/fennick/AboutBox.h"

#include "platform/forms/Application.h"
#include "platform/forms/Label.h"
#include "platform/system/Clock.h"

using namespace plat::forms;

namespace fennick {

namespace {

const FormDesign kForm{.name = "AboutBox",
                       .width = 5196,
                       .height = 2304,
                       .backColor = vbBlack,
                       .borderStyle = 0,
                       .controlBox = false,
                       .minButton = false,
                       .maxButton = false};

// clang-format off
const ControlDesign kControls[] = {
    {.kind = Kind::Panel3D, .name = "shape2", .width = 5196, .height = 2304, .backColor = 0xC0C0C0},
    {.kind = Kind::Label, .name = "Label1", .container = "shape2", .left = 132, .top = 200, .width = 4884, .height = 480, .caption = "Fennick", .foreColor = RGB(0, 0, 128), .backColor = 0xC0C0C0, .fontName = "Arial", .fontSize = 18, .fontBold = true, .fontItalic = true, .alignment = 2},
    {.kind = Kind::Line, .name = "Line1", .container = "shape2", .left = 132, .top = 720, .width = 5016, .height = 720, .foreColor = vbBlue, .extra = "BorderColor=16711680;BorderWidth=3"},
    {.kind = Kind::Label, .name = "Label2", .container = "shape2", .left = 132, .top = 1900, .width = 4884, .height = 228, .caption = "Importação de tabelas dBase e Access para o Sombrel", .foreColor = vbBlack, .backColor = 0xC0C0C0, .fontName = "MS Sans Serif", .fontSize = 7.8, .alignment = 2},
    {.kind = Kind::Timer, .name = "Timer1", .interval = 5000},
};
// clang-format on

QString clockReading() {
    return plat::sys::Clock::now().toString(QStringLiteral("hh,mm,ss"));
}

} // namespace

// The base takes the design tables before the header's references look their controls up by name,
// so the names in kControls must match those lookups.
AboutBox::AboutBox() : Form(kForm, kControls) {}

void AboutBox::install(AboutBox& window) {
    window.wire();
}

void AboutBox::wire() {
    onLoad = [this] {
        move((app().screen().width() - width()) / 2, (app().screen().height() - height()) / 2);
    };
    Timer1.onTimer = [this] { tick(); };
    // The panel is as large as the form and the labels lie on it, so each needs the handler as
    // well as the form.
    auto close = [this] { unload(); };
    onClick = close;
    shape2.onClick = close;
    ctl<Label>("Label1").onClick = close;
    ctl<Label>("Label2").onClick = close;
}

void AboutBox::tick() {
    // A tick during which the clock turns over waits for the next one.
    const QString first = clockReading();
    // Readings are whole seconds: 10,15,07 followed by 10,15,08 leaves the window up for another
    // timer interval.
    if (first != clockReading())
        return;
    unload();
}

} // namespace fennick
