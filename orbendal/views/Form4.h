#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Image.h"

#include <QSizeF>

namespace orbendal {

// The picture viewer: the day's picture alone at the screen's top-left corner, at its own
// size or, with "Scale image", fitted to the window. The picture can be dragged; Esc, a right
// click or a double click close the viewer, F2 only hides it.
class Form4 : public plat::forms::Form {
public:
    Form4();

    plat::forms::Image& Image1 = ctl<plat::forms::Image>("Image1");

    // The click on the main window's picture: the viewer with that picture.
    void open();
    // Sizes the picture inside the viewer (stretched only with "Scale image").
    void FitPictureViewer();
    // The main window shows another day: the viewer follows it.
    void follow();

    // The fitted size of a picture in a window: as wide as the window, then 1% smaller at a
    // time until its bottom lies above the window's bottom. Always ends.
    static QSizeF fitSize(const QSizeF& picture, const QSizeF& window, double boxTop);

private:
    void keyDown(int& key);
    bool dragging_ = false;
    double dragX_ = 0, dragY_ = 0;
};

} // namespace orbendal
