#pragma once

#include <QRect>

namespace plat::forms {

class Form;
class Control;
class Application;

// The Screen object: size in twips, the mouse pointer over the whole program, the active
// window and control.
class Screen {
public:
    explicit Screen(Application& app) : app_(app) {}
    double width() const;
    double height() const;
    double twipsPerPixelX() const { return 15; }
    double twipsPerPixelY() const { return 15; }
    int mousePointer() const { return mousePointer_; }
    void setMousePointer(int pointer); // vbHourglass shows the busy cursor
    Form* activeForm() const;
    Control* activeControl() const;
    // A window's outer rectangle in pixels, moved and where need be shrunk into the free
    // area (no task bar) of the screen it opens on: the one it covers most, else the
    // primary one. A place or size from a settings file may be any number. A screen that
    // reports no free area leaves the window as it is.
    static QRect fitted(const QRect& window);

private:
    Application& app_;
    int mousePointer_ = 0;
};

} // namespace plat::forms
