/*
 * Builds a borderless box from two design tables, centres it on the screen and fills it with lines
 * about the running system. The constructor makes the controls and install then connects the
 * events, which must happen before the form loads, since load is reached through onLoad. Loading
 * and each activation refresh the system lines, while the ticks of Timer1 copy workDir, fileName
 * and tableName to their labels and shorten the bar until the box unloads itself.
 */
#include "orbendal/settings/AboutBox.h"

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"

#include <QDir>
#include <QInputDevice>
#include <QPainter>
#include <QStorageInfo>
#include <QSysInfo>

#include <algorithm>
#include <cmath>

namespace orbendal {

using namespace plat::forms;

namespace {

// With no border and no control box there is no title bar to close the window by, so the handlers
// set in install must do it; keyPreview lets the form see Esc before a control does.
const FormDesign kForm{.name = "AboutBox",
                       .caption = "Orbendal",
                       .width = 7200,
                       .height = 3600,
                       .backColor = 0xC0C0C0,
                       .borderStyle = 0,
                       .controlBox = false,
                       .keyPreview = true};

constexpr OleColor kOrange = RGB(255, 128, 0);
// Label11 wears this grey under the same caption as the orange Label3, 20 twips further right
// (2180 against 2160) and 30 lower (150 against 120), which makes it look like a drop shadow; move
// both together.
constexpr OleColor kDarkGrey = RGB(64, 64, 64);
// Label4 takes it as both text and background colour and starts 15 twips wide, so the bar is a
// mere sliver until its width is raised.
constexpr OleColor kBar = RGB(0, 0, 128);

// clang-format off
const ControlDesign kControls[] = {
    {.kind = Kind::Panel3D, .name = "Shape2", .width = 7200, .height = 3600},
    {.kind = Kind::Image, .name = "Image3", .container = "Shape2", .left = 120, .top = 120, .width = 1800, .height = 1800, .stretch = true},
    {.kind = Kind::Image, .name = "Image1", .container = "Shape2", .left = 6600, .top = 120, .width = 480, .height = 480},
    {.kind = Kind::Label, .name = "Label11", .container = "Shape2", .left = 2180, .top = 150, .width = 3600, .height = 480, .caption = "Orbendal", .foreColor = kDarkGrey, .fontName = "MS Sans Serif", .fontSize = 18, .fontBold = true, .extra = "BackStyle=0"},
    {.kind = Kind::Label, .name = "Label3", .container = "Shape2", .left = 2160, .top = 120, .width = 3600, .height = 480, .caption = "Orbendal", .foreColor = kOrange, .fontName = "MS Sans Serif", .fontSize = 18, .fontBold = true, .extra = "BackStyle=0"},
    {.kind = Kind::Label, .name = "denolabel", .container = "Shape2", .left = 2160, .top = 840, .width = 1260, .height = 240, .caption = "Verzeichniss:", .extra = "BackStyle=0"},
    {.kind = Kind::Label, .name = "Label5", .container = "Shape2", .left = 2160, .top = 1110, .width = 1260, .height = 240, .caption = "Datenbank:", .extra = "BackStyle=0"},
    {.kind = Kind::Label, .name = "Label8", .container = "Shape2", .left = 2160, .top = 1380, .width = 1260, .height = 240, .caption = "Tabellenname:", .extra = "BackStyle=0"},
    {.kind = Kind::Label, .name = "Aboutlabel", .index = 0, .container = "Shape2", .left = 3420, .top = 840, .width = 3660, .height = 240, .extra = "BackStyle=0"},
    {.kind = Kind::Label, .name = "Aboutlabel", .index = 1, .container = "Shape2", .left = 3420, .top = 1110, .width = 3660, .height = 240, .extra = "BackStyle=0"},
    {.kind = Kind::Label, .name = "Aboutlabel", .index = 4, .container = "Shape2", .left = 3420, .top = 1380, .width = 3660, .height = 240, .extra = "BackStyle=0"},
    {.kind = Kind::Label, .name = "Lbl_Info", .index = 0, .container = "Shape2", .left = 2160, .top = 1800, .width = 4920, .height = 240, .caption = "Version", .extra = "BackStyle=0"},
    {.kind = Kind::Label, .name = "Lbl_Info", .index = 1, .container = "Shape2", .left = 2160, .top = 2040, .width = 4920, .height = 240, .caption = "Mode", .extra = "BackStyle=0"},
    {.kind = Kind::Label, .name = "Lbl_Info", .index = 5, .container = "Shape2", .left = 2160, .top = 2280, .width = 4920, .height = 240, .caption = "Auflösung", .extra = "BackStyle=0"},
    {.kind = Kind::Label, .name = "noMouse", .container = "Shape2", .left = 2160, .top = 2520, .width = 4920, .height = 240, .caption = "ohne mouse", .visible = false, .extra = "BackStyle=0"},
    {.kind = Kind::Label, .name = "Lbl_Info", .index = 2, .container = "Shape2", .left = 2160, .top = 2760, .width = 4920, .height = 240, .caption = "System", .extra = "BackStyle=0"},
    {.kind = Kind::Label, .name = "Label4", .container = "Shape2", .left = 240, .top = 3180, .width = 15, .height = 210, .foreColor = kBar, .backColor = kBar},
    {.kind = Kind::Timer, .name = "Timer1", .interval = 0},
    {.kind = Kind::Timer, .name = "Timer2", .interval = 0},
};
// clang-format on

// The picture of Image1: a small closing cross.
QImage closeMark() {
    QImage img(32, 32, QImage::Format_RGB32);
    // An image made from a size and a format starts with undefined pixels, so the fill must come
    // first; 192 in each channel equals the form's 0xC0C0C0, which leaves just the cross visible.
    img.fill(QColor(192, 192, 192));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(64, 64, 64), 3));
    p.drawLine(9, 9, 22, 22);
    p.drawLine(22, 9, 9, 22);
    return img;
}

} // namespace

AboutBox::AboutBox() : Form(kForm, kControls) {}

void AboutBox::install(AboutBox& w) {
    w.Image1.setPicture(closeMark());
    w.onLoad = [&w] { w.load(); };
    w.onActivate = [&w] { w.win32(); };
    // KeyCode is handed on by reference so that the zero keyDown writes gets back to the form,
    // which is how a key is marked as used.
    w.onKeyDown = [&w](int& KeyCode, int) { w.keyDown(KeyCode); };
    w.Timer1.onTimer = [&w] { w.countdown(); };
    w.Timer2.onTimer = [&w] { w.unload(); };
    w.Image1.onClick = [&w] { w.unload(); };
}

void AboutBox::load() {
    // The size is set before the move because the centring reads width() and height(): on a screen
    // 28800 twips wide, a box of 7200 lands at (28800 - 7200) / 2 = 10800.
    setWidth(Shape2.width());
    setHeight(Shape2.height());
    const auto& screen = app().screen();
    move(std::floor((screen.width() - width()) / 2), std::floor((screen.height() - height()) / 2));
    win32();
}

bool AboutBox::mousePresent() {
    const auto devices = QInputDevice::devices();
    // any_of over an empty list gives false, hence the separate isEmpty test; a list holding just
    // a keyboard and a touch screen also gives false, and noMouse is then shown.
    return devices.isEmpty() || std::any_of(devices.begin(), devices.end(), [](const QInputDevice* d) {
               return d->type() == QInputDevice::DeviceType::Mouse ||
                      d->type() == QInputDevice::DeviceType::TouchPad;
           });
}

void AboutBox::win32() {
    // Lines of this system where the old box named its system's versions.
    Lbl_Info(0).setCaption(QSysInfo::prettyProductName());
    Lbl_Info(1).setCaption(
        QStringLiteral("Kernel %1 (%2)").arg(QSysInfo::kernelVersion(), QSysInfo::currentCpuArchitecture()));
    Lbl_Info(2).setCaption(QStringLiteral("Dateeiensystem: ") +
                           QString::fromUtf8(QStorageInfo(QDir::currentPath()).fileSystemType()));
    Lbl_Info(2).setVisible(false);
    const auto& screen = app().screen();
    // Twips become pixels by whole-number division, so 28800 twips at 15 per pixel read as 1920; a
    // remainder is dropped.
    const int pixelsX = int(screen.width()) / int(screen.twipsPerPixelX());
    const int pixelsY = int(screen.height()) / int(screen.twipsPerPixelY());
    Lbl_Info(5).setCaption(QStringLiteral("Auflösung: %1 x %2").arg(pixelsX).arg(pixelsY));
    noMouse.setVisible(!mousePresent());
}

void AboutBox::countdown() {
    Aboutlabel(0).setCaption(workDir);
    Aboutlabel(1).setCaption(fileName);
    Aboutlabel(4).setCaption(tableName);
    // From 2500 the first tick leaves 1500 and the second 500, which is below 1000 and closes the
    // box in that same tick. A bar still at its designed 15 is not shortened at all, so the first
    // tick closes the box.
    if (Label4.width() >= 1000)
        Label4.setWidth(Label4.width() - 1000);
    if (Label4.width() < 1000)
        unload();
}

void AboutBox::keyDown(int& keyCode) {
    if (keyCode == vbKeyF1) {
        keyCode = 0;
        MsgBox(QStringLiteral(" \rESC = Sair \r"), vbOKOnly);
    } else if (keyCode == vbKeyEscape) {
        keyCode = 0;
        unload();
    }
}

} // namespace orbendal
