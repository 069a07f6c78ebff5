#include "orbendal/settings/AboutBox.h"

#include <algorithm>

namespace orbendal {

using namespace plat::forms;

namespace {

const FormDesign kForm{.name = "AboutBox",
                       .caption = "Orbendal",
                       .left = 2400,
                       .top = 2000,
                       .width = 6000,
                       .height = 3600,
                       .backColor = 0xC0C0C0,
                       .borderStyle = 3};

// clang-format off
const ControlDesign kControls[] = {
    {.kind = Kind::Image, .name = "Image3", .left = 120, .top = 120, .width = 1800, .height = 1800, .stretch = true},
    {.kind = Kind::Label, .name = "Label1", .left = 2040, .top = 120, .width = 3720, .height = 480, .caption = "Orbendal", .fontSize = 18, .fontBold = true},
    {.kind = Kind::Label, .name = "Aboutlabel", .index = 0, .left = 2040, .top = 720, .width = 3720, .height = 285},
    {.kind = Kind::Label, .name = "Aboutlabel", .index = 1, .left = 2040, .top = 1020, .width = 3720, .height = 285},
    {.kind = Kind::Label, .name = "Aboutlabel", .index = 4, .left = 2040, .top = 1320, .width = 3720, .height = 285},
    {.kind = Kind::Label, .name = "Label4", .left = 120, .top = 2520, .width = 0, .height = 240, .backColor = 0x800000},
    {.kind = Kind::Timer, .name = "Timer1", .interval = 0},
    {.kind = Kind::Timer, .name = "Timer2", .interval = 0},
};
// clang-format on

} // namespace

AboutBox::AboutBox() : Form(kForm, kControls) {
    Timer1.onTimer = [this] { countdown(); };
    Timer2.onTimer = [this] { unload(); };
}

void AboutBox::countdown() {
    Aboutlabel(0).setCaption(workDir);
    Aboutlabel(1).setCaption(fileName);
    Aboutlabel(4).setCaption(tableName);
    Label4.setWidth(std::max(0.0, Label4.width() - 1000));
    if (Label4.width() < 1000)
        unload();
}

} // namespace orbendal
