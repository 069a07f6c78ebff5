#include "orbendal/settings/Styles.h"

namespace orbendal {

using namespace plat::forms;

namespace {

const FormDesign kForm{.name = "Styles",
                       .caption = "Einstellungen",
                       .left = 1200,
                       .top = 900,
                       .width = 6480,
                       .height = 7200,
                       .borderStyle = 3};

// clang-format off
const ControlDesign kControls[] = {
    {.kind = Kind::Check3D, .name = "Check3d1", .left = 120, .top = 120, .width = 6000, .height = 285, .caption = "&12 Felder unter dem Haupttext sichtbar"},
    {.kind = Kind::Check3D, .name = "Check3d2", .left = 120, .top = 420, .width = 6000, .height = 285, .caption = "Letzte Bearbeitungszeit eintragen"},
    {.kind = Kind::Check3D, .name = "SSCheck1", .left = 120, .top = 720, .width = 6000, .height = 285, .caption = "Sound aktivieren"},
    {.kind = Kind::CheckBox, .name = "Check1", .left = 120, .top = 1020, .width = 6000, .height = 285, .caption = "Scale image"},
    {.kind = Kind::TextBox, .name = "Text1", .index = 0, .left = 120, .top = 1440, .width = 3000, .height = 285},
    {.kind = Kind::TextBox, .name = "Text1", .index = 1, .left = 120, .top = 1770, .width = 3000, .height = 285},
    {.kind = Kind::TextBox, .name = "Text1", .index = 2, .left = 120, .top = 2100, .width = 3000, .height = 285},
    {.kind = Kind::TextBox, .name = "Text1", .index = 3, .left = 120, .top = 2430, .width = 3000, .height = 285},
    {.kind = Kind::TextBox, .name = "Text1", .index = 4, .left = 120, .top = 2760, .width = 3000, .height = 285},
    {.kind = Kind::TextBox, .name = "Text1", .index = 5, .left = 120, .top = 3090, .width = 3000, .height = 285},
    {.kind = Kind::TextBox, .name = "Text1", .index = 6, .left = 3240, .top = 1440, .width = 3000, .height = 285},
    {.kind = Kind::TextBox, .name = "Text1", .index = 7, .left = 3240, .top = 1770, .width = 3000, .height = 285},
    {.kind = Kind::TextBox, .name = "Text1", .index = 8, .left = 3240, .top = 2100, .width = 3000, .height = 285},
    {.kind = Kind::TextBox, .name = "Text1", .index = 9, .left = 3240, .top = 2430, .width = 3000, .height = 285},
    {.kind = Kind::TextBox, .name = "Text1", .index = 10, .left = 3240, .top = 2760, .width = 3000, .height = 285},
    {.kind = Kind::TextBox, .name = "Text1", .index = 11, .left = 3240, .top = 3090, .width = 3000, .height = 285},
    {.kind = Kind::RichTextBox, .name = "Bemerkung", .left = 120, .top = 3480, .width = 6120, .height = 3240, .backColor = 0xFFFFFF},
};
// clang-format on

} // namespace

Styles::Styles() : Form(kForm, kControls) {}

} // namespace orbendal
