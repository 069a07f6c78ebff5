/*
 * Holds the design of the main window as two constant tables, one record for the window itself and
 * one row per control, and hands both out read-only. A row names its container, and left and top
 * count from that container's corner, so moving a panel takes its children along: Label5 at 60, 60
 * in Panel3D6 at 8534, 3035 sits at 8594, 3095 in the window. Row order matters, as a panel comes
 * before its children and a covered control before the one lying over it. Other code reaches the
 * controls by name and index, so those two are as binding as the geometry.
 */
#include "orbendal/core/HauptmaskeLayout.h"

#include "platform/forms/Constants.h"

namespace orbendal {

using namespace plat::forms;

namespace {

// The client area is designed as 10800 x 8055; the outer size adds frame and title.
const FormDesign kForm{.name = "Hauptmaske",
                       .caption = "Orbendal",
                       .left = 600,
                       .top = 400,
                       .width = 10800,
                       .height = 8055,
                       .backColor = 0xC0C0C0,
                       .keyPreview = true};

// clang-format off
const ControlDesign kControls[] = {
    // header row: date, weekday, last change; the title under it
    {.kind = Kind::MaskEdBox, .name = "Feld", .index = 13, .left = 0, .top = 460, .width = 1305, .height = 255},
    {.kind = Kind::MaskEdBox, .name = "Feld", .index = 17, .left = 1305, .top = 460, .width = 1365, .height = 255},
    {.kind = Kind::Label, .name = "Label8", .left = 2610, .top = 490, .width = 1470, .height = 225, .caption = "Letzte Änderung:   "},
    {.kind = Kind::MaskEdBox, .name = "Feld", .index = 11, .left = 4170, .top = 460, .width = 1060, .height = 255},
    {.kind = Kind::MaskEdBox, .name = "Feld", .index = 1, .left = 0, .top = 720, .width = 5230, .height = 255},
    // the extra fields: seven rows of two, covered by the note until they are opened
    {.kind = Kind::MaskEdBox, .name = "Feld", .index = 5, .left = 0, .top = 4515, .width = 4225, .height = 255},
    {.kind = Kind::MaskEdBox, .name = "Feld", .index = 8, .left = 4225, .top = 4515, .width = 4225, .height = 255},
    {.kind = Kind::MaskEdBox, .name = "Feld", .index = 4, .left = 0, .top = 4770, .width = 4225, .height = 255},
    {.kind = Kind::MaskEdBox, .name = "Feld", .index = 9, .left = 4225, .top = 4770, .width = 4225, .height = 255},
    {.kind = Kind::MaskEdBox, .name = "Feld", .index = 14, .left = 0, .top = 5025, .width = 4225, .height = 255},
    {.kind = Kind::MaskEdBox, .name = "Feld", .index = 10, .left = 4225, .top = 5025, .width = 4225, .height = 255},
    {.kind = Kind::MaskEdBox, .name = "Feld", .index = 15, .left = 0, .top = 5280, .width = 4225, .height = 255},
    {.kind = Kind::MaskEdBox, .name = "Feld", .index = 7, .left = 4225, .top = 5280, .width = 4225, .height = 255},
    {.kind = Kind::MaskEdBox, .name = "Feld", .index = 16, .left = 0, .top = 5535, .width = 4225, .height = 255},
    {.kind = Kind::MaskEdBox, .name = "Feld", .index = 12, .left = 4225, .top = 5535, .width = 4225, .height = 255},
    {.kind = Kind::MaskEdBox, .name = "Feld", .index = 6, .left = 0, .top = 5790, .width = 4225, .height = 255},
    {.kind = Kind::MaskEdBox, .name = "Feld", .index = 0, .left = 4225, .top = 5790, .width = 4225, .height = 255},
    {.kind = Kind::MaskEdBox, .name = "Feld", .index = 2, .left = 0, .top = 6045, .width = 4225, .height = 255},
    {.kind = Kind::MaskEdBox, .name = "Feld", .index = 3, .left = 4225, .top = 6045, .width = 4225, .height = 255},
    // the note
    {.kind = Kind::RichTextBox, .name = "Bemerkung", .left = 0, .top = 960, .width = 8450, .height = 6285, .backColor = 0xFFFFFF},
    // menu button row
    {.kind = Kind::Command3D, .name = "menubotao", .index = 0, .left = 0, .top = 0, .width = 600, .height = 450, .caption = "Info"},
    {.kind = Kind::Command3D, .name = "menubotao", .index = 1, .left = 600, .top = 0, .width = 600, .height = 450, .caption = "Einstell."},
    {.kind = Kind::Command3D, .name = "menubotao", .index = 2, .left = 1200, .top = 0, .width = 600, .height = 450, .caption = "Silben"},
    {.kind = Kind::Command3D, .name = "menubotao", .index = 3, .left = 1800, .top = 0, .width = 600, .height = 450, .caption = "Wert"},
    {.kind = Kind::Command3D, .name = "menubotao", .index = 4, .left = 2400, .top = 0, .width = 600, .height = 450, .caption = "Felder"},
    {.kind = Kind::Command3D, .name = "menubotao", .index = 9, .left = 0, .top = 0, .width = 900, .height = 450, .caption = "Typen"},
    // clock and date display
    {.kind = Kind::Panel3D, .name = "Panel3D2", .left = 5230, .top = 0, .width = 3210, .height = 972, .backColor = vbButtonFace},
    // The clock's labels carry the look the settings file keeps for them (one label's font,
    // the weekday and time two points smaller, one back colour), so a restart looks the same.
    {.kind = Kind::Label, .name = "label1", .container = "Panel3D2", .left = 60, .top = 45, .width = 1200, .height = 285, .caption = "00:00:00", .backColor = vbButtonFace, .fontName = "MS Sans Serif", .fontSize = 8, .visible = false},
    {.kind = Kind::Label, .name = "Label20", .container = "Panel3D2", .left = 1290, .top = 45, .width = 1860, .height = 285, .caption = "Sonntag", .backColor = vbButtonFace, .fontName = "MS Sans Serif", .fontSize = 8},
    {.kind = Kind::Label, .name = "Label14", .container = "Panel3D2", .left = 60, .top = 345, .width = 360, .height = 330, .caption = " ", .backColor = vbButtonFace, .fontName = "MS Sans Serif", .fontSize = 10},
    {.kind = Kind::Label, .name = "dia", .container = "Panel3D2", .left = 420, .top = 345, .width = 420, .height = 330, .caption = "01", .backColor = vbButtonFace, .fontName = "MS Sans Serif", .fontSize = 10},
    {.kind = Kind::Label, .name = "Label4", .container = "Panel3D2", .left = 840, .top = 345, .width = 150, .height = 330, .caption = ".", .backColor = vbButtonFace, .fontName = "MS Sans Serif", .fontSize = 10},
    {.kind = Kind::Label, .name = "Label15", .container = "Panel3D2", .left = 990, .top = 345, .width = 1260, .height = 330, .caption = "Februar", .backColor = vbButtonFace, .fontName = "MS Sans Serif", .fontSize = 10},
    {.kind = Kind::Label, .name = "ano", .container = "Panel3D2", .left = 2250, .top = 345, .width = 900, .height = 330, .caption = "2000", .backColor = vbButtonFace, .fontName = "MS Sans Serif", .fontSize = 10},
    {.kind = Kind::Label, .name = "mes", .container = "Panel3D2", .left = 2250, .top = 45, .width = 300, .height = 255, .caption = "02", .visible = false},
    {.kind = Kind::CommandButton, .name = "Command1", .container = "Panel3D2", .left = 60, .top = 690, .width = 450, .height = 240, .caption = "V"},
    {.kind = Kind::CommandButton, .name = "Command3", .container = "Panel3D2", .left = 510, .top = 690, .width = 450, .height = 240, .caption = "A"},
    {.kind = Kind::Image, .name = "Image12", .container = "Panel3D2", .left = 2190, .top = 660, .width = 300, .height = 300, .stretch = true},
    {.kind = Kind::Image, .name = "Image11", .container = "Panel3D2", .left = 2520, .top = 648, .width = 300, .height = 300, .stretch = true},
    // personal picture path and picture of the day
    {.kind = Kind::Panel3D, .name = "Panel3D4", .left = 8528, .top = 0, .width = 2100, .height = 2980},
    {.kind = Kind::TextBox, .name = "Text8", .container = "Panel3D4", .left = 60, .top = 60, .width = 1980, .height = 285, .visible = false},
    {.kind = Kind::Image, .name = "Image1", .container = "Panel3D4", .left = 60, .top = 60, .width = 1980, .height = 1800, .stretch = true},
    // action and browse buttons; each cancel button lies under the right half of its partner
    {.kind = Kind::Panel3D, .name = "Panel3D6", .left = 8534, .top = 3035, .width = 2070, .height = 4245},
    {.kind = Kind::Label, .name = "Label5", .container = "Panel3D6", .left = 60, .top = 60, .width = 1950, .height = 285, .caption = "Eintrag 0 von 0", .backColor = 0xC0C0C0, .alignment = 2},
    {.kind = Kind::Command3D, .name = "Command2", .container = "Panel3D6", .left = 60, .top = 390, .width = 1950, .height = 420, .caption = "Heute"},
    {.kind = Kind::Command3D, .name = "Command3D16", .container = "Panel3D6", .left = 60, .top = 840, .width = 480, .height = 390, .caption = "|<"},
    {.kind = Kind::Command3D, .name = "EinzNachvorne", .container = "Panel3D6", .left = 540, .top = 840, .width = 480, .height = 390, .caption = "<"},
    {.kind = Kind::Command3D, .name = "EinznachHinten", .container = "Panel3D6", .left = 1020, .top = 840, .width = 480, .height = 390, .caption = ">"},
    {.kind = Kind::Command3D, .name = "Command3D15", .container = "Panel3D6", .left = 1500, .top = 840, .width = 480, .height = 390, .caption = ">|"},
    {.kind = Kind::Command3D, .name = "AdresseAendernAbbruch", .container = "Panel3D6", .left = 1020, .top = 1290, .width = 965, .height = 600, .caption = "Abbruch"},
    {.kind = Kind::Command3D, .name = "AdresseAendern", .container = "Panel3D6", .left = 60, .top = 1290, .width = 1932, .height = 600, .caption = "&Ändern"},
    {.kind = Kind::Command3D, .name = "AdresseLoeschen", .container = "Panel3D6", .left = 60, .top = 1950, .width = 1932, .height = 420, .caption = "Löschen"},
    {.kind = Kind::Label, .name = "Label22", .container = "Panel3D6", .left = 60, .top = 2415, .width = 780, .height = 255, .caption = "Tage:"},
    {.kind = Kind::Label, .name = "Label17", .container = "Panel3D6", .left = 840, .top = 2415, .width = 1140, .height = 255},
    {.kind = Kind::Command3D, .name = "Command3D9", .container = "Panel3D6", .left = 60, .top = 2700, .width = 560, .height = 285, .caption = "Alle"},
    {.kind = Kind::Command3D, .name = "Command3D10", .container = "Panel3D6", .left = 620, .top = 2700, .width = 640, .height = 285, .caption = "Monat"},
    {.kind = Kind::Command3D, .name = "desenho", .container = "Panel3D6", .left = 1260, .top = 2700, .width = 750, .height = 285},
    {.kind = Kind::Command3D, .name = "Druckbutton", .container = "Panel3D6", .left = 60, .top = 2985, .width = 966, .height = 285, .caption = "Drucken"},
    {.kind = Kind::Command3D, .name = "senhabutton", .container = "Panel3D6", .left = 1026, .top = 2985, .width = 966, .height = 285, .caption = "Passwort"},
    {.kind = Kind::Command3D, .name = "Command3D1", .container = "Panel3D6", .left = 60, .top = 3315, .width = 1932, .height = 420, .caption = "Beenden"},
    {.kind = Kind::Command3D, .name = "SSCommand1", .container = "Panel3D6", .left = 60, .top = 3780, .width = 1932, .height = 390, .caption = "Sofort beenden"},
    // type names over the note's top right corner
    {.kind = Kind::Panel3D, .name = "Panel3D5", .left = 5960, .top = 960, .width = 2460, .height = 2490, .visible = false},
    {.kind = Kind::Check3D, .name = "Typenliste", .index = 0, .container = "Panel3D5", .left = 60, .top = 60, .width = 2340, .height = 285, .caption = "Typ 1"},
    {.kind = Kind::Check3D, .name = "Typenliste", .index = 1, .container = "Panel3D5", .left = 60, .top = 360, .width = 2340, .height = 285, .caption = "Typ 2"},
    {.kind = Kind::Check3D, .name = "Typenliste", .index = 2, .container = "Panel3D5", .left = 60, .top = 660, .width = 2340, .height = 285, .caption = "Typ 3"},
    {.kind = Kind::Check3D, .name = "Typenliste", .index = 3, .container = "Panel3D5", .left = 60, .top = 960, .width = 2340, .height = 285, .caption = "Typ 4"},
    {.kind = Kind::Check3D, .name = "Typenliste", .index = 4, .container = "Panel3D5", .left = 60, .top = 1260, .width = 2340, .height = 285, .caption = "Typ 5"},
    {.kind = Kind::Check3D, .name = "Typenliste", .index = 5, .container = "Panel3D5", .left = 60, .top = 1560, .width = 2340, .height = 285, .caption = "Typ 6"},
    {.kind = Kind::Check3D, .name = "Typenliste", .index = 6, .container = "Panel3D5", .left = 60, .top = 1860, .width = 2340, .height = 285, .caption = "Typ 7"},
    {.kind = Kind::TextBox, .name = "Text1", .container = "Panel3D5", .left = 360, .top = 60, .width = 2040, .height = 285, .visible = false},
    {.kind = Kind::TextBox, .name = "Text2", .container = "Panel3D5", .left = 360, .top = 360, .width = 2040, .height = 285, .visible = false},
    {.kind = Kind::TextBox, .name = "Text3", .container = "Panel3D5", .left = 360, .top = 660, .width = 2040, .height = 285, .visible = false},
    {.kind = Kind::TextBox, .name = "Text4", .container = "Panel3D5", .left = 360, .top = 960, .width = 2040, .height = 285, .visible = false},
    {.kind = Kind::TextBox, .name = "Text5", .container = "Panel3D5", .left = 360, .top = 1260, .width = 2040, .height = 285, .visible = false},
    {.kind = Kind::TextBox, .name = "Text6", .container = "Panel3D5", .left = 360, .top = 1560, .width = 2040, .height = 285, .visible = false},
    {.kind = Kind::TextBox, .name = "Text7", .container = "Panel3D5", .left = 360, .top = 1860, .width = 2040, .height = 285, .visible = false},
    {.kind = Kind::Command3D, .name = "Command3D12", .container = "Panel3D5", .left = 60, .top = 2160, .width = 2340, .height = 285, .caption = "Typ definieren"},
    {.kind = Kind::Command3D, .name = "Command3D6", .container = "Panel3D5", .left = 60, .top = 2160, .width = 1170, .height = 285, .caption = "OK", .visible = false},
    {.kind = Kind::Command3D, .name = "Command3D7", .container = "Panel3D5", .left = 1230, .top = 2160, .width = 1170, .height = 285, .caption = "Schliessen", .visible = false},
    // hint line with the running number
    {.kind = Kind::Panel3D, .name = "Panel3D3", .left = 0, .top = 7725, .width = 10800, .height = 330, .alignment = 0},
    {.kind = Kind::Label, .name = "Laufendenummer", .container = "Panel3D3", .left = 9600, .top = 45, .width = 1140, .height = 240, .alignment = 1},
    {.kind = Kind::Label, .name = "Label27", .container = "Panel3D3", .left = 9000, .top = 45, .width = 500, .height = 240, .caption = "0", .visible = false},
    // values kept in hidden labels
    {.kind = Kind::Label, .name = "Label2", .width = 2400, .height = 255, .caption = ".", .visible = false},
    {.kind = Kind::Label, .name = "Label3", .width = 2400, .height = 255, .visible = false},
    {.kind = Kind::Label, .name = "Label6", .width = 2400, .height = 255, .visible = false},
    {.kind = Kind::Label, .name = "Label19", .width = 2400, .height = 255, .visible = false},
    {.kind = Kind::Label, .name = "Label9", .width = 2400, .height = 255, .visible = false},
    {.kind = Kind::Label, .name = "Label10", .width = 2400, .height = 255, .visible = false},
    {.kind = Kind::Label, .name = "Label11", .width = 2400, .height = 255, .visible = false},
    {.kind = Kind::Label, .name = "Label12", .width = 2400, .height = 255, .visible = false},
    {.kind = Kind::Label, .name = "Label13", .width = 2400, .height = 255, .visible = false},
    {.kind = Kind::Label, .name = "Label18", .width = 2400, .height = 255, .visible = false},
    {.kind = Kind::Label, .name = "SortiertNach", .width = 2400, .height = 255, .visible = false},
    {.kind = Kind::Label, .name = "Label32", .width = 2400, .height = 255, .visible = false},
    {.kind = Kind::Label, .name = "Label33", .width = 2400, .height = 255, .visible = false},
    {.kind = Kind::Label, .name = "fdia", .width = 2400, .height = 255, .visible = false},
    {.kind = Kind::Label, .name = "fmes", .width = 2400, .height = 255, .visible = false},
    {.kind = Kind::Label, .name = "fano", .width = 2400, .height = 255, .visible = false},
    // stores of pictures that buttons take on and off
    {.kind = Kind::Image, .name = "Image16", .width = 300, .height = 300, .visible = false},
    {.kind = Kind::Image, .name = "Image17", .width = 300, .height = 300, .visible = false},
    {.kind = Kind::Image, .name = "Image18", .width = 300, .height = 300, .visible = false},
    {.kind = Kind::Image, .name = "Image19", .width = 300, .height = 300, .visible = false},
    {.kind = Kind::Image, .name = "Image2", .width = 300, .height = 300, .visible = false},
    {.kind = Kind::Image, .name = "Image3", .width = 300, .height = 300, .visible = false},
    {.kind = Kind::Image, .name = "Image5", .width = 240, .height = 240, .visible = false},
    {.kind = Kind::Image, .name = "Image6", .width = 240, .height = 240, .visible = false},
    {.kind = Kind::Image, .name = "Image7", .width = 240, .height = 240, .visible = false},
    {.kind = Kind::Image, .name = "Bildcalendario", .width = 300, .height = 300, .visible = false},
    {.kind = Kind::Image, .name = "Bildbild", .width = 300, .height = 300, .visible = false},
    {.kind = Kind::Timer, .name = "Timer1", .enabled = false},
    {.kind = Kind::CommonDialog, .name = "cdlStandard"},
    {.kind = Kind::CommonDialog, .name = "CMDialog1"},
};
// clang-format on

} // namespace

// Returns a reference to the one shared record, which lives until the program ends, so a caller
// need not copy it. Width and height are twips, 1440 to the inch: at 96 dpi 10800 x 8055 comes to
// 720 x 537 pixels. Two rows of the control table depend on these numbers. Panel3D3 starts at 7725
// and is 330 high, which ends exactly at 8055, and it is as wide as the client area, so a new size
// here calls for a new place there.
const FormDesign& HauptmaskeLayout::form() {
    return kForm;
}

// The span takes its length from the array, so a new row needs no count changed. The fourteen
// extra Feld rows must match ExtraFieldGrid: row 0 is {5, 8} at top 4515, each row adds 255, and
// row 6, {2, 3}, lands at 6045. The remaining four of Feld's indexes 0 to 17 form the header.
// Hidden rows are working state and not leftovers: NewDayEntry reads the separator from Label2,
// the month from mes and the outcome of its date check from Label18.
std::span<const ControlDesign> HauptmaskeLayout::controls() {
    return kControls;
}

} // namespace orbendal
