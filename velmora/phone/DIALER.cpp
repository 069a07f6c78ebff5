#include "velmora/phone/DIALER.h"

namespace velmora {

using namespace plat::forms;

namespace {
const FormDesign DialerForm{
    .name = "DIALER", .caption = "Wählen", .left = 3000, .top = 2000, .width = 4800, .height = 4200};
// clang-format off
const ControlDesign DialerControls[] = {
    {.kind = Kind::TextBox, .name = "Text1", .left = 120, .top = 120, .width = 4400, .height = 285},
    {.kind = Kind::TextBox, .name = "Text6", .left = 120, .top = 480, .width = 3000, .height = 285},
    {.kind = Kind::TextBox, .name = "Text2", .left = 3240, .top = 480, .width = 1280, .height = 285},
    {.kind = Kind::Command3D, .name = "Dialnumber", .index = 0, .left = 120, .top = 900, .width = 4400, .height = 345},
    {.kind = Kind::Command3D, .name = "Dialnumber", .index = 1, .left = 120, .top = 1290, .width = 4400, .height = 345},
    {.kind = Kind::Command3D, .name = "Dialnumber", .index = 2, .left = 120, .top = 1680, .width = 4400, .height = 345},
    {.kind = Kind::Command3D, .name = "Dialnumber", .index = 3, .left = 120, .top = 2070, .width = 4400, .height = 345},
    {.kind = Kind::Command3D, .name = "Dialnumber", .index = 4, .left = 120, .top = 2460, .width = 4400, .height = 345},
    {.kind = Kind::Command3D, .name = "Dialnumber", .index = 5, .left = 120, .top = 2850, .width = 4400, .height = 345},
    {.kind = Kind::Command3D, .name = "Dialnumber", .index = 6, .left = 120, .top = 3240, .width = 4400, .height = 345},
};
// clang-format on
} // namespace

DIALER::DIALER() : Form(DialerForm, DialerControls) {}

} // namespace velmora
