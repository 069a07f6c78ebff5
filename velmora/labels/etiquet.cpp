#include "velmora/labels/etiquet.h"

#include "platform/forms/ComboBox.h"
#include "platform/forms/ControlArray.h"
#include "velmora/labels/LabelLines.h"

namespace velmora {

using namespace plat::forms;

namespace {
const FormDesign EtiquetForm{.name = "etiquet",
                             .caption = "Einstellungen der Etiketten",
                             .left = 600,
                             .top = 600,
                             .width = 8400,
                             .height = 5400,
                             .backColor = RGB(192, 192, 192),
                             .borderStyle = 3};

constexpr OleColor Blue = RGB(0, 0, 255);

// clang-format off
const ControlDesign EtiquetControls[] = {
    {.kind = Kind::Label, .name = "Label1", .left = 120, .top = 150, .width = 1300, .height = 225, .caption = "von links:"},
    {.kind = Kind::TextBox, .name = "Text5", .left = 1450, .top = 120, .width = 700, .height = 285, .caption = "0"},
    {.kind = Kind::Label, .name = "Label2", .left = 120, .top = 480, .width = 1300, .height = 225, .caption = "von oben:"},
    {.kind = Kind::TextBox, .name = "Text6", .left = 1450, .top = 450, .width = 700, .height = 285, .caption = "0"},
    {.kind = Kind::Label, .name = "Label3", .left = 120, .top = 810, .width = 1300, .height = 225, .caption = "Text Abstand X:"},
    {.kind = Kind::TextBox, .name = "Text3", .left = 1450, .top = 780, .width = 700, .height = 285, .caption = "0.3"},
    {.kind = Kind::Label, .name = "Label4", .left = 120, .top = 1140, .width = 1300, .height = 225, .caption = "Text Abstand Y:"},
    {.kind = Kind::TextBox, .name = "Text4", .left = 1450, .top = 1110, .width = 700, .height = 285, .caption = "0.3"},
    {.kind = Kind::Label, .name = "Label5", .left = 120, .top = 1470, .width = 1300, .height = 225, .caption = "Abstand zwischen Text"},
    {.kind = Kind::TextBox, .name = "tabh", .left = 1450, .top = 1440, .width = 700, .height = 285, .caption = "4.5"},
    {.kind = Kind::Label, .name = "Label6", .left = 120, .top = 1800, .width = 1300, .height = 225, .caption = "Breite"},
    {.kind = Kind::TextBox, .name = "Text1", .left = 1450, .top = 1770, .width = 700, .height = 285, .caption = "3"},
    {.kind = Kind::Label, .name = "Label7", .left = 120, .top = 2130, .width = 1300, .height = 225, .caption = "Höhe"},
    {.kind = Kind::TextBox, .name = "Text2", .left = 1450, .top = 2100, .width = 700, .height = 285, .caption = "3"},
    {.kind = Kind::Label, .name = "Label8", .left = 120, .top = 2460, .width = 1300, .height = 225, .caption = "Vertikaler Abstand:"},
    {.kind = Kind::TextBox, .name = "dishor", .left = 1450, .top = 2430, .width = 700, .height = 285, .caption = "0.1"},
    {.kind = Kind::Label, .name = "Label9", .left = 120, .top = 2790, .width = 1300, .height = 225, .caption = "Horizontaler Abstand:"},
    {.kind = Kind::TextBox, .name = "disver", .left = 1450, .top = 2760, .width = 700, .height = 285, .caption = "0.1"},
    {.kind = Kind::Label, .name = "Label10", .left = 120, .top = 3120, .width = 1300, .height = 225, .caption = "Horizontale Menge:"},
    {.kind = Kind::TextBox, .name = "Quantidade", .left = 1450, .top = 3090, .width = 700, .height = 285, .caption = "1"},
    {.kind = Kind::Label, .name = "Label11", .left = 120, .top = 3450, .width = 1300, .height = 225, .caption = "Vertikale Menge:"},
    {.kind = Kind::TextBox, .name = "colunas", .left = 1450, .top = 3420, .width = 700, .height = 285, .caption = "1"},
    {.kind = Kind::HScrollBar, .name = "HScroll1", .left = 2200, .top = 3420, .width = 600, .height = 255, .value = 1, .min = 1, .max = 999},
    {.kind = Kind::HScrollBar, .name = "HScroll2", .left = 2200, .top = 3090, .width = 600, .height = 255, .value = 1, .min = 1, .max = 999},
    {.kind = Kind::Label, .name = "Label12", .left = 120, .top = 3780, .width = 1300, .height = 225, .caption = "Seiten:"},
    {.kind = Kind::TextBox, .name = "paginas", .left = 1450, .top = 3750, .width = 700, .height = 285, .caption = "1"},
    {.kind = Kind::ComboBox, .name = "Combo1", .index = 0, .left = 3000, .top = 120, .width = 2400, .height = 315, .style = 2},
    {.kind = Kind::ComboBox, .name = "Combo1", .index = 1, .left = 3000, .top = 480, .width = 2400, .height = 315, .style = 2},
    {.kind = Kind::ComboBox, .name = "Combo1", .index = 2, .left = 3000, .top = 840, .width = 2400, .height = 315, .style = 2},
    {.kind = Kind::ComboBox, .name = "Combo1", .index = 3, .left = 3000, .top = 1200, .width = 2400, .height = 315, .style = 2},
    {.kind = Kind::ComboBox, .name = "Combo1", .index = 4, .left = 3000, .top = 1560, .width = 2400, .height = 315, .style = 2},
    {.kind = Kind::TextBox, .name = "Text8", .left = 3000, .top = 1950, .width = 1600, .height = 285, .caption = "ARIAL"},
    {.kind = Kind::TextBox, .name = "Text7", .left = 4650, .top = 1950, .width = 750, .height = 285, .caption = "12"},
    {.kind = Kind::Label, .name = "Campoforecolor", .left = 5450, .top = 1950, .width = 285, .height = 285, .backColor = RGB(0, 0, 0), .borderStyle = 1},
    {.kind = Kind::CheckBox, .name = "Check1", .left = 3000, .top = 2280, .width = 1200, .height = 225, .caption = "Negrito", .visible = false},
    {.kind = Kind::CheckBox, .name = "Check2", .left = 4200, .top = 2280, .width = 1200, .height = 225, .caption = "Italico", .visible = false},
    {.kind = Kind::Label, .name = "Label13", .left = 3000, .top = 2610, .width = 700, .height = 225, .caption = "Tel +"},
    {.kind = Kind::TextBox, .name = "Text10", .left = 3700, .top = 2580, .width = 900, .height = 285, .caption = "Tel.:"},
    {.kind = Kind::Label, .name = "Label14", .left = 4650, .top = 2610, .width = 700, .height = 225, .caption = "Cel +"},
    {.kind = Kind::TextBox, .name = "Text15", .left = 5350, .top = 2580, .width = 900, .height = 285, .caption = "Cel.:"},
    {.kind = Kind::CheckBox, .name = "Check4", .left = 3000, .top = 2940, .width = 1600, .height = 225, .caption = "Mit Rahmen"},
    {.kind = Kind::CheckBox, .name = "Check3", .left = 4650, .top = 2940, .width = 1800, .height = 225, .caption = "Horizontale Linie"},
    {.kind = Kind::CheckBox, .name = "Check6", .left = 3000, .top = 3240, .width = 1600, .height = 225, .caption = "Trennlinie"},
    {.kind = Kind::CheckBox, .name = "Check7", .left = 4650, .top = 3240, .width = 1800, .height = 225, .caption = "Bild"},
    {.kind = Kind::CheckBox, .name = "Check5", .left = 3000, .top = 3540, .width = 2000, .height = 225, .caption = "Bemerkung Drucken"},
    {.kind = Kind::TextBox, .name = "InfoFontname", .left = 3000, .top = 3840, .width = 1600, .height = 285, .caption = "ARIAL", .enabled = false},
    {.kind = Kind::TextBox, .name = "InfoFontsize", .left = 4650, .top = 3840, .width = 750, .height = 285, .caption = "10", .enabled = false},
    {.kind = Kind::Label, .name = "Infoforecolor", .left = 5450, .top = 3840, .width = 285, .height = 285, .backColor = Blue, .enabled = false, .borderStyle = 1},
    {.kind = Kind::CheckBox, .name = "Check10", .left = 3000, .top = 4170, .width = 600, .height = 225, .visible = false},
    {.kind = Kind::CheckBox, .name = "Check20", .left = 3600, .top = 4170, .width = 600, .height = 225, .visible = false},
    {.kind = Kind::Label, .name = "Label22", .left = 3000, .top = 4200, .width = 2000, .height = 225, .caption = "Abstand der Bemerkung:", .visible = false},
    {.kind = Kind::TextBox, .name = "Text13", .left = 5050, .top = 4170, .width = 700, .height = 285, .caption = "0", .visible = false},
    {.kind = Kind::Label, .name = "Label23", .left = 6500, .top = 150, .width = 1200, .height = 225, .caption = "Rahmenfarbe:"},
    {.kind = Kind::Label, .name = "bordercolor", .left = 7750, .top = 120, .width = 285, .height = 285, .backColor = RGB(0, 0, 0), .borderStyle = 1},
    {.kind = Kind::Label, .name = "Label24", .left = 6500, .top = 480, .width = 900, .height = 225, .caption = "Mar.rech.:"},
    {.kind = Kind::TextBox, .name = "impbordavertical", .left = 7400, .top = 450, .width = 700, .height = 285},
    {.kind = Kind::Label, .name = "Label25", .left = 6500, .top = 810, .width = 900, .height = 225, .caption = "Mar.unten:"},
    {.kind = Kind::TextBox, .name = "impborda", .left = 7400, .top = 780, .width = 700, .height = 285},
    {.kind = Kind::Label, .name = "Label26", .left = 6500, .top = 1140, .width = 900, .height = 225, .caption = "PosX"},
    {.kind = Kind::Label, .name = "Label32", .left = 7400, .top = 1140, .width = 700, .height = 225, .caption = "0"},
    {.kind = Kind::HScrollBar, .name = "HScroll3", .left = 6500, .top = 1400, .width = 1600, .height = 255, .min = -10000, .max = 10000, .smallChange = 50, .largeChange = 500},
    {.kind = Kind::Label, .name = "Label27", .left = 6500, .top = 1700, .width = 900, .height = 225, .caption = "Zoom"},
    {.kind = Kind::Label, .name = "Label33", .left = 7400, .top = 1700, .width = 700, .height = 225, .caption = "5000"},
    {.kind = Kind::HScrollBar, .name = "HScroll4", .left = 6500, .top = 1960, .width = 1600, .height = 255, .value = 5000, .min = 0, .max = 30000, .smallChange = 100, .largeChange = 1000},
    {.kind = Kind::Label, .name = "Label28", .left = 6500, .top = 2260, .width = 900, .height = 225, .caption = "PosY"},
    {.kind = Kind::Label, .name = "Label34", .left = 7400, .top = 2260, .width = 700, .height = 225, .caption = "0"},
    {.kind = Kind::HScrollBar, .name = "HScroll5", .left = 6500, .top = 2520, .width = 1600, .height = 255, .min = -10000, .max = 10000, .smallChange = 50, .largeChange = 500},
    {.kind = Kind::Label, .name = "Label29", .left = 6500, .top = 2850, .width = 1900, .height = 225, .caption = "Aktueller Eintrag LFNR.:"},
    {.kind = Kind::Label, .name = "Label38", .left = 6500, .top = 3100, .width = 1000, .height = 225, .caption = "0"},
    {.kind = Kind::Label, .name = "Label30", .left = 6500, .top = 3420, .width = 1300, .height = 225, .caption = "Anz.Etiketten::"},
    {.kind = Kind::TextBox, .name = "Text12", .left = 7800, .top = 3390, .width = 500, .height = 285, .caption = "0", .enabled = false},
    {.kind = Kind::Label, .name = "Label31", .left = 6500, .top = 3750, .width = 1300, .height = 225, .caption = "Höhe:"},
    {.kind = Kind::TextBox, .name = "Text9", .left = 7800, .top = 3720, .width = 500, .height = 285, .caption = "27.0", .enabled = false},
    {.kind = Kind::Label, .name = "Label35", .left = 6500, .top = 4080, .width = 1300, .height = 225, .caption = "Maximale Druckfläche in cm"},
    {.kind = Kind::TextBox, .name = "Text11", .left = 6500, .top = 4350, .width = 800, .height = 285, .enabled = false},
    {.kind = Kind::TextBox, .name = "Text14", .left = 7400, .top = 4350, .width = 800, .height = 285, .enabled = false},
};
// clang-format on
} // namespace

etiquet::etiquet() : Form(EtiquetForm, EtiquetControls) {
    onLoad = [this] {
        for (int i = 0; i <= 4; ++i) {
            auto& line = ctl<ComboBox>(QStringLiteral("Combo1"), i);
            for (const QString& choice : LabelLines::choices())
                line.addItem(choice);
        }
    };
    // The close box only hides it: the layout lasts as long as the program.
    onQueryUnload = [this](int& cancel, int mode) {
        if (mode == vbFormControlMenu) {
            cancel = 1;
            hide();
        }
    };
}

} // namespace velmora
