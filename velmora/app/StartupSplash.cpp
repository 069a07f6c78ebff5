/*
 * Describes the splash window as two constant tables, one for the form and one for its labels,
 * from which the base class builds it.
 */
#include "velmora/app/StartupSplash.h"

namespace velmora {

using namespace plat::forms;

namespace {
// The form has no control box. Its size leaves room for the labels: they end at 240 + 6900 = 7140
// of 7500 across and at 1940 + 255 = 2195 of 2700 down.
const FormSpec SplashForm{.name = "StartupSplash",
                          .caption = "Velmora",
                          .left = 4000,
                          .top = 3000,
                          .width = 7500,
                          .height = 2700,
                          .backColor = 0xC0C0C0,
                          .borderStyle = 3,
                          .controlBox = false};
// clang-format off
const ControlSpec SplashControls[] = {
    {.kind = Kind::Label, .name = "Label1", .left = 240, .top = 120, .width = 6900, .height = 480, .caption = "Velmora",
     .fontSize = 18, .fontBold = true},
    {.kind = Kind::Label, .name = "Label7", .left = 240, .top = 720, .width = 6900, .height = 255},
    {.kind = Kind::Label, .name = "Label10", .left = 240, .top = 1000, .width = 6900, .height = 255},
    {.kind = Kind::Label, .name = "Label9", .left = 240, .top = 1280, .width = 6900, .height = 255},
    {.kind = Kind::Label, .name = "Label5", .left = 240, .top = 1700, .width = 0, .height = 180, .backColor = 0x800000},
    {.kind = Kind::Label, .name = "Label6", .left = 240, .top = 1940, .width = 6900, .height = 255},
};
// clang-format on
} // namespace

// The base class gets the tables before the header's label references are set up, so the names in
// both places must match.
StartupSplash::StartupSplash() : Form(SplashForm, SplashControls) {}

} // namespace velmora
