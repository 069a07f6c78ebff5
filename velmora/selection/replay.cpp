#include "velmora/selection/replay.h"

namespace velmora {

using namespace plat::forms;

namespace {
const FormDesign ReplayForm{
    .name = "replay", .caption = "Verlauf", .left = 12000, .top = 1200, .width = 3600, .height = 4800};
const ControlDesign ReplayControls[] = {
    {.kind = Kind::ListBox,
     .name = "Schnelleauswahlliste",
     .left = 60,
     .top = 60,
     .width = 3360,
     .height = 4200},
};
} // namespace

replay::replay() : Form(ReplayForm, ReplayControls) {}

} // namespace velmora
