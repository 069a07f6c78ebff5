#include "velmora/letters/mala.h"

namespace velmora {

using namespace plat::forms;

namespace {
const FormDesign MalaForm{
    .name = "mala", .caption = "Serienbrief", .left = 1500, .top = 1500, .width = 6000, .height = 5400};
const ControlDesign MalaControls[] = {
    {.kind = Kind::ListBox,
     .name = "Schnelleauswahlliste",
     .left = 60,
     .top = 60,
     .width = 5760,
     .height = 4500},
    {.kind = Kind::Label, .name = "Label14", .caption = "FIRST", .visible = false},
    {.kind = Kind::Label, .name = "Label9", .visible = false},
    {.kind = Kind::Label, .name = "Label7", .left = 60, .top = 4620, .width = 5760, .height = 255},
};
} // namespace

mala::mala() : Form(MalaForm, MalaControls) {}

} // namespace velmora
