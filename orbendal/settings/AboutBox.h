#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Timer.h"

namespace orbendal {

// The planner's about box, also its start-up splash and the preview of a newly chosen
// personal picture: the picture, the working folder, database and day table, lines that
// describe the system, and a bar (the width of Label4) that the start-up raises and Timer1
// counts down. Esc, a click on Image1 or Timer2 close it; F1 names the keys.
class AboutBox : public plat::forms::Form {
public:
    AboutBox();
    static void install(AboutBox& w);

    using Label = plat::forms::Label;
    plat::forms::Frame& Shape2 = ctl<plat::forms::Frame>("Shape2");
    plat::forms::Image& Image3 = ctl<plat::forms::Image>("Image3");
    plat::forms::Image& Image1 = ctl<plat::forms::Image>("Image1");
    Label& Label3 = ctl<Label>("Label3");
    Label& Label11 = ctl<Label>("Label11");
    plat::forms::ControlArray<Label> Aboutlabel{*this, "Aboutlabel"};
    // Elements 0, 1, 2 and 5: system, kernel, file system (hidden), screen resolution.
    plat::forms::ControlArray<Label> Lbl_Info{*this, "Lbl_Info"};
    // "ohne mouse" on a line of its own, shown only on a machine without a pointing device.
    Label& noMouse = ctl<Label>("noMouse");
    Label& Label4 = ctl<Label>("Label4");
    plat::forms::Timer& Timer1 = ctl<plat::forms::Timer>("Timer1");
    // Closes the box when it fires: the preview of a newly chosen personal picture.
    plat::forms::Timer& Timer2 = ctl<plat::forms::Timer>("Timer2");

    // What the labels show again at each tick.
    QString workDir, fileName, tableName;

    // Fills the system lines.
    void win32();

    // Whether the system knows a mouse or touchpad; a platform that lists no input devices
    // at all is taken to have one.
    static bool mousePresent();

private:
    void load();
    void countdown();
    void keyDown(int& keyCode);
};

} // namespace orbendal
