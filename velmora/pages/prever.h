#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"

namespace velmora {

// The picture preview: the entry picture large, without a frame, at the screen's top
// left. Four small label buttons: "x" closes, "z" switches between natural size and screen
// fit, "<" and ">" browse the address book. The picture is dragged inside the window and
// the window across the screen with the left button; a right press on the picture closes
// it, a middle press gives the window the picture's size.
class prever : public plat::forms::Form {
public:
    prever();

    plat::forms::Image& Image1 = ctl<plat::forms::Image>("Image1");
    plat::forms::Label& Label1 = ctl<plat::forms::Label>("Label1"); // ">"
    plat::forms::Label& Label2 = ctl<plat::forms::Label>("Label2"); // "<"
    plat::forms::Label& Label3 = ctl<plat::forms::Label>("Label3"); // "x"
    plat::forms::Label& Label4 = ctl<plat::forms::Label>("Label4"); // "z"

private:
    void browse(bool forward);
    void naturalOrFit();
    void hover(plat::forms::Label& button);

    bool Dragging = false;
    double DragStartX = 0;
    double DragStartY = 0;
};

} // namespace velmora
