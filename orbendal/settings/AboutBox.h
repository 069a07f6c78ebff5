#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Timer.h"

namespace orbendal {

// The planner's start-up splash: the personal picture, the working folder, database and day
// table, and a bar (the width of Label4) that the start-up raises and the timer counts down.
class AboutBox : public plat::forms::Form {
public:
    AboutBox();

    plat::forms::Image& Image3 = ctl<plat::forms::Image>("Image3");
    plat::forms::ControlArray<plat::forms::Label> Aboutlabel{*this, "Aboutlabel"};
    plat::forms::Label& Label4 = ctl<plat::forms::Label>("Label4");
    plat::forms::Timer& Timer1 = ctl<plat::forms::Timer>("Timer1");
    // Closes the box when it fires: the preview of a newly chosen personal picture.
    plat::forms::Timer& Timer2 = ctl<plat::forms::Timer>("Timer2");

    // What the labels show again at each tick.
    QString workDir, fileName, tableName;

private:
    void countdown();
};

} // namespace orbendal
