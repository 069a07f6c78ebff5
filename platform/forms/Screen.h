#pragma once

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

private:
    Application& app_;
    int mousePointer_ = 0;
};

} // namespace plat::forms
