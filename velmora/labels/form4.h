#pragma once

#include "platform/forms/Form.h"

namespace velmora {

// The label sheet preview: the sheet that the layout window would print, at real size
// (one centimetre of the layout is one on the screen), with the printer page's outline
// in red. It covers the screen; the layout window lies over it and redraws it after
// every change.
class form4 : public plat::forms::Form {
public:
    form4();

    // Clears the window and draws the sheet.
    void DrawLabelSheet();
    // The repaint: draws the sheet while the layout window is shown and not being dragged.
    void refreshSheet();

private:
    void toggleSize();

    bool dragging_ = false;
    double dragX_ = 0, dragY_ = 0;
};

} // namespace velmora
