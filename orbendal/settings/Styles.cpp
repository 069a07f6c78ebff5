/*
 * Holds the layout of the settings window as data: one record for the form and a table with a row
 * for each control, which the constructor hands to the form base class. The class finds its
 * controls by the names in that table, so a name must read the same there and in Styles. Positions
 * are in twips. The farthest right edge is Command24 at 7860 + 2505 = 10365 and the lowest is
 * Command7 at 8040 + 300 = 8340, which leaves 45 and 90 twips of the client area free.
 */
#include "orbendal/settings/Styles.h"

namespace orbendal {

using namespace plat::forms;

namespace {

// A client area of 10,410 x 8,430 twips inside the dialog frame.
const FormDesign kForm{.name = "Styles",
                       .caption = "Einstellungen",
                       .left = 1200,
                       .top = 900,
                       .width = 10410,
                       .height = 8430,
                       .backColor = 0xC0C0C0,
                       .fontName = "MS Sans Serif",
                       .fontSize = 8.25,
                       .fontBold = true,
                       .borderStyle = 3,
                       .maxButton = false,
                       .keyPreview = true};

// Label3, Label4 and Label5 take this as background so that they blend into the window, whose own
// backColor repeats the value as a literal; change both together. OLE colours put red in the
// lowest byte: grey reads the same either way, but 0x0040C0 on label1 is red 192, green 64, blue
// 0, a burnt orange and not a blue. In the table below, Text1 is not numbered by rows: 0 to 4 run
// down the left column and 5 to 9 down the right, and the bottom row at 8040 holds 10 and 11.
constexpr OleColor kGrey = 0xC0C0C0;

// clang-format off
const ControlDesign kControls[] = {
    {.kind = Kind::Label, .name = "Label2", .left = 3060, .top = 30, .width = 2985, .height = 315, .caption = "Systemzeit", .foreColor = 0xFFFFFF, .backColor = 0x808080, .fontName = "MS Sans Serif", .fontSize = 12, .fontBold = true},
    {.kind = Kind::CommandButton, .name = "Command11", .left = 3060, .top = 375, .width = 1755, .height = 228, .caption = "Hintergrundfarbe"},
    {.kind = Kind::CommandButton, .name = "Command1", .left = 3060, .top = 600, .width = 1755, .height = 228, .caption = "Textfarbe"},
    {.kind = Kind::CommandButton, .name = "Command2", .left = 3060, .top = 825, .width = 2988, .height = 228, .caption = "Schriftart"},
    {.kind = Kind::CommandButton, .name = "Command26", .left = 4830, .top = 375, .width = 1212, .height = 450, .caption = "Standart"},
    {.kind = Kind::Label, .name = "label1", .left = 75, .top = 810, .width = 2205, .height = 270, .caption = "Datum des Eintrags", .foreColor = 0xFFFFFF, .backColor = 0x0040C0, .fontName = "MS Sans Serif", .fontSize = 9.75, .fontBold = true},
    {.kind = Kind::CommandButton, .name = "Command9", .left = 75, .top = 1080, .width = 2200, .height = 228, .caption = "Schriftart"},
    {.kind = Kind::RichTextBox, .name = "Bemerkung", .left = 75, .top = 1275, .width = 6000, .height = 5280, .backColor = 0xFFFFFF},
    {.kind = Kind::TextBox, .name = "Text1", .index = 0, .left = 75, .top = 6600, .width = 3000, .height = 288},
    {.kind = Kind::TextBox, .name = "Text1", .index = 1, .left = 75, .top = 6885, .width = 3000, .height = 288},
    {.kind = Kind::TextBox, .name = "Text1", .index = 2, .left = 75, .top = 7170, .width = 3000, .height = 288},
    {.kind = Kind::TextBox, .name = "Text1", .index = 3, .left = 75, .top = 7470, .width = 3000, .height = 288},
    {.kind = Kind::TextBox, .name = "Text1", .index = 4, .left = 75, .top = 7755, .width = 3000, .height = 288},
    {.kind = Kind::TextBox, .name = "Text1", .index = 10, .left = 75, .top = 8040, .width = 3000, .height = 288},
    {.kind = Kind::TextBox, .name = "Text1", .index = 5, .left = 3090, .top = 6600, .width = 3000, .height = 288},
    {.kind = Kind::TextBox, .name = "Text1", .index = 6, .left = 3090, .top = 6885, .width = 3000, .height = 288},
    {.kind = Kind::TextBox, .name = "Text1", .index = 7, .left = 3090, .top = 7170, .width = 3000, .height = 288},
    {.kind = Kind::TextBox, .name = "Text1", .index = 8, .left = 3090, .top = 7470, .width = 3000, .height = 288},
    {.kind = Kind::TextBox, .name = "Text1", .index = 9, .left = 3090, .top = 7755, .width = 3000, .height = 288},
    {.kind = Kind::TextBox, .name = "Text1", .index = 11, .left = 3090, .top = 8040, .width = 3000, .height = 288},
    {.kind = Kind::CommandButton, .name = "Command12", .left = 7860, .top = 150, .width = 2500, .height = 396, .caption = "Hintergrundfarbe"},
    {.kind = Kind::CommandButton, .name = "Command21", .left = 7860, .top = 540, .width = 2500, .height = 264, .caption = "Persönliches Bild"},
    {.kind = Kind::CommandButton, .name = "Command24", .left = 7860, .top = 810, .width = 2505, .height = 270, .caption = "Persönliches Bild löschen"},
    {.kind = Kind::Label, .name = "Label3", .left = 7860, .top = 1110, .width = 1995, .height = 195, .caption = "Typenliste", .foreColor = 0x000000, .backColor = kGrey},
    {.kind = Kind::CommandButton, .name = "Command14", .left = 7860, .top = 1320, .width = 2500, .height = 228, .caption = "Hintergrundfarbe"},
    {.kind = Kind::CommandButton, .name = "Command15", .left = 7860, .top = 1545, .width = 2500, .height = 228, .caption = "Textfarbe"},
    {.kind = Kind::CommandButton, .name = "Command13", .left = 7860, .top = 1770, .width = 2500, .height = 228, .caption = "Schriftart"},
    {.kind = Kind::Label, .name = "Label4", .left = 7860, .top = 2190, .width = 1995, .height = 195, .caption = "Datumslisten", .foreColor = 0x000000, .backColor = kGrey},
    {.kind = Kind::CommandButton, .name = "Command16", .left = 7860, .top = 2400, .width = 2500, .height = 228, .caption = "Hintergrundfarbe"},
    {.kind = Kind::CommandButton, .name = "Command17", .left = 7860, .top = 2625, .width = 2500, .height = 228, .caption = "Textfarbe"},
    {.kind = Kind::CommandButton, .name = "Command18", .left = 7860, .top = 2850, .width = 2500, .height = 228, .caption = "Schriftart"},
    {.kind = Kind::CheckBox, .name = "Check1", .left = 6180, .top = 3330, .width = 4000, .height = 200, .caption = "Scale image"},
    {.kind = Kind::Check3D, .name = "SSCheck1", .left = 6180, .top = 3600, .width = 4005, .height = 200, .caption = "Sound aktivieren"},
    {.kind = Kind::Check3D, .name = "SSCheck2", .left = 6180, .top = 3900, .width = 4005, .height = 200, .caption = "Systemzeit dunkel"},
    {.kind = Kind::Check3D, .name = "Check3d1", .left = 6180, .top = 4230, .width = 4005, .height = 195, .caption = "12 Felder unter dem Haupttext sichtbar"},
    {.kind = Kind::Check3D, .name = "Check3d2", .left = 6180, .top = 4500, .width = 4005, .height = 200, .caption = "Letzte Bearbeitungszeit eintragen"},
    {.kind = Kind::CommandButton, .name = "Command19", .left = 7860, .top = 4830, .width = 2500, .height = 252, .caption = "Standart Weiss"},
    {.kind = Kind::CommandButton, .name = "Command6", .left = 7860, .top = 5130, .width = 2500, .height = 252, .caption = "Standart Grau"},
    {.kind = Kind::CommandButton, .name = "Command5", .left = 7860, .top = 5430, .width = 2500, .height = 252, .caption = "Standart Schwarz"},
    {.kind = Kind::CommandButton, .name = "Command3", .left = 7830, .top = 6000, .width = 2500, .height = 255, .caption = "Hintergrundfarbe Haupttext"},
    {.kind = Kind::CommandButton, .name = "Command4", .left = 7830, .top = 6270, .width = 2500, .height = 228, .caption = "Haupttextfarbe Tabelle"},
    {.kind = Kind::CommandButton, .name = "Command25", .left = 7830, .top = 6510, .width = 2500, .height = 228, .caption = "Hintergrundfarbe Tabelle"},
    {.kind = Kind::Label, .name = "Label5", .left = 6930, .top = 6810, .width = 3255, .height = 285, .caption = "Nach änderung Systemzeit eintragen", .foreColor = 0x000000, .backColor = kGrey},
    {.kind = Kind::CommandButton, .name = "Command23", .left = 6330, .top = 8070, .width = 828, .height = 252, .caption = "Copy"},
    {.kind = Kind::CommandButton, .name = "Command20", .left = 7200, .top = 8070, .width = 828, .height = 252, .caption = "Paste"},
    {.kind = Kind::CommandButton, .name = "dbselectButton", .left = 8670, .top = 7140, .width = 1680, .height = 330, .caption = "Datenbanken..."},
    {.kind = Kind::CommandButton, .name = "Command22", .left = 8670, .top = 7500, .width = 1680, .height = 510, .caption = "MDB Öffnen"},
    {.kind = Kind::CommandButton, .name = "Command7", .left = 8670, .top = 8040, .width = 1684, .height = 300, .caption = "Beenden"},
    {.kind = Kind::CommonDialog, .name = "CMDialog1"},
    {.kind = Kind::CommonDialog, .name = "cdlStandard"},
};
// clang-format on

} // namespace

// The base class is built first, from both tables, and the control references in the class are
// bound after it by looking up their names, so the controls exist by the time ctl asks for them.
// That order comes from C++ and also holds for a reference added later, as long as kControls has a
// row of that name. SSCheck1, SSCheck2, Check3d1 and Check3d2 are Check3D rows yet are bound as
// CheckBox, the type of Check1, so code that reads the switches can treat the five alike. No
// button gets a handler at this point.
Styles::Styles() : Form(kForm, kControls) {}

} // namespace orbendal
