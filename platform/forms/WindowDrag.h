#pragma once

namespace plat::forms {

class Control;
class Form;

// A window without a title bar moves by dragging its background: a press keeps the
// pointer, each move while held shifts the window by the pointer's travel.
class WindowDrag {
public:
    // Sets the window's mouse handlers; afterMove runs on every move over the background.
    static void install(Form& form, void (*afterMove)(Form&) = nullptr);
    // The same with a control of the window (a panel, a label) as the handle.
    static void install(Form& form, Control& handle);
};

} // namespace plat::forms
