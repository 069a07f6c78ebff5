#include "velmora/pages/prever.h"

namespace velmora {

using namespace plat::forms;

namespace {
const FormDesign PreverForm{.name = "prever",
                          .caption = "Bild",
                          .left = 12300,
                          .top = 6000,
                          .width = 3300,
                          .height = 3000,
                          .borderStyle = 4};
const ControlDesign PreverControls[] = {
    {.kind = Kind::Image,
     .name = "Image1",
     .left = 60,
     .top = 60,
     .width = 3000,
     .height = 2200,
     .stretch = true},
    {.kind = Kind::Label,
     .name = "Label1",
     .left = 60,
     .top = 2300,
     .width = 1400,
     .height = 255,
     .caption = "<"},
    {.kind = Kind::Label,
     .name = "Label2",
     .left = 1600,
     .top = 2300,
     .width = 1400,
     .height = 255,
     .caption = ">"},
};
} // namespace

prever::prever() : Form(PreverForm, PreverControls) {}

} // namespace velmora
