/*
 * Shows the entry picture in a frameless window and turns mouse, Escape and label clicks into
 * moving, resizing, browsing or closing it. Browsing steps through the address records themselves,
 * so the main window's fields are filled first and the preview follows them. Dragging, DragStartX
 * and DragStartY serve both the window and Image1, whichever got the press.
 */
#include "velmora/pages/prever.h"

#include "platform/forms/Application.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowMode.h"
#include "velmora/pages/EntryPicture.h"
#include "velmora/pages/PictureFile.h"
#include "velmora/selection/RecordToMask.h"
#include "velmora/settings/Options.h"

namespace velmora {

using namespace plat::forms;

namespace {
// Sizes are in twips: at 15 twips a pixel the window starts at 320 x 240 pixels.
const FormDesign PreverForm{.name = "prever",
                            .width = 4800,
                            .height = 3600,
                            .backColor = RGB(0, 0, 0),
                            .borderStyle = 0,
                            .controlBox = false,
                            .minButton = false,
                            .maxButton = false};

// The four label buttons look alike.
ControlDesign button(const char* name, const char* caption, double left, double top) {
    return {.kind = Kind::Label,
            .name = name,
            .left = left,
            .top = top,
            .width = 300,
            .height = 300,
            .caption = caption,
            .foreColor = RGB(192, 192, 192),
            .backColor = RGB(128, 128, 128),
            .fontName = "Arial",
            .fontSize = 10.5,
            .fontBold = false,
            .alignment = 2};
}

// The picture first, so the buttons lie above it.
const ControlDesign PreverControls[] = {
    {.kind = Kind::Image, .name = "Image1", .width = 4800, .height = 3600},
    button("Label3", "x", 30, 48),
    button("Label4", "z", 400, 48),
    button("Label2", "<", 30, 360),
    button("Label1", ">", 420, 360),
};

constexpr OleColor kSilver = RGB(192, 192, 192);
constexpr OleColor kCyan = RGB(0, 255, 255);
} // namespace

prever::prever() : Form(PreverForm, PreverControls) {
    for (Label* button : {&Label1, &Label2, &Label3, &Label4})
        button->zOrder(0);

    onDblClick = [this] { Image1.move(0, 0); };
    onKeyDown = [](int& KeyCode, int) {
        if (KeyCode == vbKeyEscape)
            ClearPreviewPicture();
    };
    // Positions are relative to what was pressed, the window or Image1. As that moves along with
    // the pointer, the start point stays fixed for the whole drag: left edge at 100, pressed at X
    // 50, pointer now at 80 gives 100 + 80 - 50 = 130, and the pointer is at 50 again.
    const auto press = [this](int, int, double X, double Y) {
        Dragging = true;
        DragStartX = X;
        DragStartY = Y;
    };
    const auto release = [this](int, int, double, double) { Dragging = false; };
    onMouseDown = press;
    onMouseUp = release;
    onMouseMove = [this](int Button, int, double X, double Y) {
        if (Button == vbLeftButton && Dragging)
            move(left() + X - DragStartX, top() + Y - DragStartY);
    };

    Image1.onDblClick = [this] {
        Image1.move(0, 0);
        move(0, 0);
    };
    Image1.onMouseDown = [this, press](int Button, int Shift, double X, double Y) {
        press(Button, Shift, X, Y);
        if (Button == vbMiddleButton)
            move(0, 0, Image1.width(), Image1.height());
        else if (Button == vbRightButton)
            ClearPreviewPicture();
    };
    Image1.onMouseUp = release;
    Image1.onMouseMove = [this](int Button, int, double X, double Y) {
        if (Button == vbLeftButton && Dragging)
            Image1.move(Image1.left() + X - DragStartX, Image1.top() + Y - DragStartY);
    };

    Label1.onClick = [this] { browse(true); };
    Label2.onClick = [this] { browse(false); };
    Label3.onClick = [] { ClearPreviewPicture(); };
    Label4.onClick = [this] { naturalOrFit(); };
    for (Label* button : {&Label1, &Label2, &Label3, &Label4})
        button->onMouseMove = [this, button](int, int, double, double) { hover(*button); };
}

void prever::browse(bool forward) {
    auto& hm = app().get<Hauptmaske>();
    // Browsing would replace the boxes of an entry being typed in.
    if (MainWindowMode::editOpen(hm))
        return;
    hm.Label9.setCaption(QStringLiteral("REPLAY ON"));
    auto& rs = vm().AddressRs;
    if (!rs.isOpen() || rs.recordCount() <= 0)
        return;
    // Read before the step, so dataold gets the number of the entry left behind; a failed step
    // returns before that.
    const QString before = hm.LaufendeNummer.caption();
    // A step past either end leaves no entry to show, so it goes back to the last or first one and
    // does not wrap round: ">" on the last of 5 entries shows entry 5 again.
    plat::db::Status st = forward ? rs.moveNext() : rs.movePrevious();
    if (rs.eof())
        st = rs.moveLast();
    else if (rs.bof())
        st = rs.moveFirst();
    // A step that cannot read its entry keeps the one shown, and says why.
    if (!EntryMoved(st))
        return;
    hm.dataold.setCaption(before);
    // The fields must hold the new entry before feld(16), its picture's file name, is tested; an
    // entry without one closes the preview.
    RecordToMask();
    ShowPreviewPicture();
    if (hm.feld(16).text().isEmpty())
        ClearPreviewPicture();
}

// Reads the picture at its own size with stretching off and gives the window the size Image1 then
// has. With SSCheck1 checked it stays so; unchecked, FitPreviewPicture() follows. Image1 is hidden
// meanwhile, so the sizes in between are not seen.
void prever::naturalOrFit() {
    Image1.setStretch(false);
    Image1.setVisible(false);
    const QImage picture = PictureFile::read(EntryPictureFile());
    Image1.setPicture(picture);
    move(0, 0);
    if (!picture.isNull()) {
        setWidth(Image1.width());
        setHeight(Image1.height());
    }
    if (!OptionChecked(QStringLiteral("SSCheck1"))) {
        Image1.move(0, 0);
        FitPreviewPicture();
    }
    Image1.setVisible(true);
    show();
}

void prever::hover(Label& button) {
    button.setForeColor(button.foreColor() == kSilver ? kCyan : kSilver);
    button.setFontBold(true);
}

} // namespace velmora
