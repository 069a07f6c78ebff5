#include "velmora/selection/Aform.h"

namespace velmora {

using namespace plat::forms;

namespace {

const FormDesign AformForm{
    .name = "Aform", .caption = "Navigator", .left = 1200, .top = 1200, .width = 8000, .height = 4200};

// clang-format off
const ControlDesign AformControls[] = {
    {.kind = Kind::Label, .name = "feldB", .index = 1, .left = 120, .top = 120, .width = 1800, .height = 285},
    {.kind = Kind::TextBox, .name = "FeldA", .index = 1, .left = 2000, .top = 120, .width = 3400, .height = 285},
    {.kind = Kind::TextBox, .name = "Suchtext", .index = 1, .left = 5500, .top = 120, .width = 2300, .height = 285},
    {.kind = Kind::Label, .name = "feldB", .index = 2, .left = 120, .top = 450, .width = 1800, .height = 285},
    {.kind = Kind::TextBox, .name = "FeldA", .index = 2, .left = 2000, .top = 450, .width = 3400, .height = 285},
    {.kind = Kind::TextBox, .name = "Suchtext", .index = 2, .left = 5500, .top = 450, .width = 2300, .height = 285},
    {.kind = Kind::Label, .name = "feldB", .index = 3, .left = 120, .top = 780, .width = 1800, .height = 285},
    {.kind = Kind::TextBox, .name = "FeldA", .index = 3, .left = 2000, .top = 780, .width = 3400, .height = 285},
    {.kind = Kind::TextBox, .name = "Suchtext", .index = 3, .left = 5500, .top = 780, .width = 2300, .height = 285},
    {.kind = Kind::Label, .name = "feldB", .index = 4, .left = 120, .top = 1110, .width = 1800, .height = 285},
    {.kind = Kind::TextBox, .name = "FeldA", .index = 4, .left = 2000, .top = 1110, .width = 3400, .height = 285},
    {.kind = Kind::TextBox, .name = "Suchtext", .index = 4, .left = 5500, .top = 1110, .width = 2300, .height = 285},
    {.kind = Kind::Label, .name = "feldB", .index = 5, .left = 120, .top = 1440, .width = 1800, .height = 285},
    {.kind = Kind::TextBox, .name = "FeldA", .index = 5, .left = 2000, .top = 1440, .width = 3400, .height = 285},
    {.kind = Kind::TextBox, .name = "Suchtext", .index = 5, .left = 5500, .top = 1440, .width = 2300, .height = 285},
    {.kind = Kind::Label, .name = "feldB", .index = 6, .left = 120, .top = 1770, .width = 1800, .height = 285},
    {.kind = Kind::TextBox, .name = "FeldA", .index = 6, .left = 2000, .top = 1770, .width = 3400, .height = 285},
    {.kind = Kind::TextBox, .name = "Suchtext", .index = 6, .left = 5500, .top = 1770, .width = 2300, .height = 285},
    {.kind = Kind::Label, .name = "feldB", .index = 7, .left = 120, .top = 2100, .width = 1800, .height = 285},
    {.kind = Kind::TextBox, .name = "FeldA", .index = 7, .left = 2000, .top = 2100, .width = 3400, .height = 285},
    {.kind = Kind::TextBox, .name = "Suchtext", .index = 7, .left = 5500, .top = 2100, .width = 2300, .height = 285},
    {.kind = Kind::Label, .name = "feldB", .index = 8, .left = 120, .top = 2430, .width = 1800, .height = 285},
    {.kind = Kind::TextBox, .name = "FeldA", .index = 8, .left = 2000, .top = 2430, .width = 3400, .height = 285},
    {.kind = Kind::TextBox, .name = "Suchtext", .index = 8, .left = 5500, .top = 2430, .width = 2300, .height = 285},
    {.kind = Kind::Label, .name = "feldB", .index = 9, .left = 120, .top = 2760, .width = 1800, .height = 285},
    {.kind = Kind::TextBox, .name = "FeldA", .index = 9, .left = 2000, .top = 2760, .width = 3400, .height = 285},
    {.kind = Kind::TextBox, .name = "Suchtext", .index = 9, .left = 5500, .top = 2760, .width = 2300, .height = 285},
    {.kind = Kind::Label, .name = "feldB", .index = 10, .left = 120, .top = 3090, .width = 1800, .height = 285},
    {.kind = Kind::TextBox, .name = "FeldA", .index = 10, .left = 2000, .top = 3090, .width = 3400, .height = 285},
    {.kind = Kind::TextBox, .name = "Suchtext", .index = 10, .left = 5500, .top = 3090, .width = 2300, .height = 285},
};
// clang-format on

} // namespace

Aform::Aform() : Form(AformForm, AformControls) {
    Suchtext.setAll(&Control::onChange, [this](int i) { suchtextChange(i); });
}

void Aform::suchtextChange(int index) {
    // An emptied search box empties the extra field and caption of the same number.
    if (Suchtext(index).text().isEmpty()) {
        FeldA(index).setText(QString());
        feldB(index).setCaption(QString());
    }
}

} // namespace velmora
