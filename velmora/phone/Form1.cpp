/*
 * Builds the small borderless window that shows the modem's answer and keeps it fitted to its
 * label. A new caption, set by Form10 during an exchange, resizes the window and makes a shown
 * dialer the active window again. A double-click on the label hides it.
 */
#include "velmora/phone/Form1.h"

#include "platform/forms/Application.h"
#include "platform/forms/WindowDrag.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/phone/DIALER.h"

namespace velmora {

using namespace plat::forms;

namespace {
// Placed below the modem settings window, which it would otherwise cover.
const FormDesign ReplyForm{.name = "Form1",
                           .caption = "",
                           .left = 7900,
                           .top = 7230,
                           .width = 1500,
                           .height = 400,
                           .backColor = RGB(255, 255, 192),
                           .borderStyle = 0};
const ControlDesign ReplyControls[] = {
    {.kind = Kind::Label,
     .name = "Label1",
     .left = 48,
     .top = 48,
     .width = 1200,
     .height = 200,
     .fontName = "Small Fonts",
     .fontSize = 7,
     .extra = "AutoSize=True;BackStyle=0"},
};
} // namespace

Form1::Form1() : Form(ReplyForm, ReplyControls) {
    onActivate = [this] {
        if (DIALER* dialer = app().peek<DIALER>())
            dialer->Abrir.setFocus();
    };
    // The label sits at 48, 48, so the added 96 leaves 48 on each side: a label 1200 wide gives a
    // window 1296 wide.
    Label1.onChange = [this] {
        setWidth(Label1.width() + Margin);
        setHeight(Label1.height() + Margin);
        if (DIALER* dialer = app().peek<DIALER>(); dialer && dialer->isShown())
            dialer->activateWindow();
    };
    Label1.onDblClick = [this] { hide(); };
    WindowDrag::install(*this);
    WindowDrag::install(*this, Label1);
    // Copied after install() has set the label's drag handler; the new handler below has to call
    // this copy, or the label could no longer be used to drag the window.
    auto drag = Label1.onMouseMove;
    Label1.onMouseMove = [this, drag](int b, int s, double x, double y) {
        if (Hauptmaske* hm = app().peek<Hauptmaske>())
            hm->ctl<Control>(QStringLiteral("Panel3D3"))
                .set(QStringLiteral("Caption"), QStringLiteral("Respostas do modem"));
        drag(b, s, x, y);
    };
}

} // namespace velmora
