/*
 * Runs the window in which a label sheet is measured, filled, stored and printed. The layout lives
 * in the window's controls: layout() gathers them by the rows of LabelLayout's table,
 * applyFileValues() writes a file's values back into them, and fitting, saving and printing start
 * from there. Edits of lengths, counts and margins lead to FitRowsToPage(), which takes the
 * printable height from the box Text11, so ShowPrintableArea() has to have filled that box before.
 * The preview window is told of changes through refreshPreview(). The entry printed comes from the
 * main window's fields, with its picture from the current record of AddressRs.
 */
#include "velmora/labels/etiquet.h"

#include "platform/forms/Application.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Screen.h"
#include "platform/print/Printer.h"
#include "platform/system/WinIni.h"
#include "velmora/core/RunningNumber.h"
#include "velmora/core/Velmora.h"
#include "velmora/labels/LabelLayoutFile.h"
#include "velmora/labels/LabelLines.h"
#include "velmora/labels/LabelPrinter.h"
#include "velmora/labels/LabelRules.h"
#include "velmora/labels/form4.h"
#include "velmora/selection/RecordToMask.h"

#include <QFileInfo>
#include <cmath>

namespace velmora {

using namespace plat::forms;

namespace {
// keyPreview lets the form see a key before the control with the focus does, which keyCommand()
// depends on. The height is used up by the two bars at the foot: Panel3D1 runs from 2820 to 3525
// and Panel3D2 from there to 3825, so a taller bar needs a taller form.
const FormDesign EtiquetForm{.name = "etiquet",
                             .caption = "Einstellungen der Etiketten",
                             .width = 9225,
                             .height = 3825,
                             .backColor = RGB(192, 192, 192),
                             .borderStyle = 3,
                             .keyPreview = true};

// The text colours group the length boxes by what they measure: cyan for the distance of the
// labels from the sheet's edge, green for the text inside a label, white for the label's own size
// and yellow for the gaps between labels.
constexpr OleColor Black = RGB(0, 0, 0), White = RGB(255, 255, 255), Green = RGB(0, 255, 0),
                   Cyan = RGB(0, 255, 255), Yellow = RGB(255, 255, 0), LightGrey = RGB(224, 224, 224),
                   DarkGrey = RGB(96, 96, 96);

// The stored values take their initial texts from the layout's own table (LabelLayout).
// clang-format off
const ControlDesign EtiquetControls[] = {
    {.kind = Kind::Label, .name = "Label1", .left = 45, .top = 75, .width = 1665, .height = 225, .caption = "von links:"},
    {.kind = Kind::TextBox, .name = "Text5", .left = 1740, .top = 45, .width = 600, .height = 285, .foreColor = Cyan, .backColor = Black},
    {.kind = Kind::Label, .name = "Label2", .left = 45, .top = 375, .width = 1665, .height = 225, .caption = "von oben:"},
    {.kind = Kind::TextBox, .name = "Text6", .left = 1740, .top = 345, .width = 600, .height = 285, .foreColor = Cyan, .backColor = Black},
    {.kind = Kind::Label, .name = "Label3", .left = 45, .top = 675, .width = 1665, .height = 225, .caption = "Text Abstand X:"},
    {.kind = Kind::TextBox, .name = "Text3", .left = 1740, .top = 645, .width = 600, .height = 285, .foreColor = Green, .backColor = Black},
    {.kind = Kind::Label, .name = "Label4", .left = 45, .top = 975, .width = 1665, .height = 225, .caption = "Text Abstand Y:"},
    {.kind = Kind::TextBox, .name = "Text4", .left = 1740, .top = 945, .width = 600, .height = 285, .foreColor = Green, .backColor = Black},
    {.kind = Kind::Label, .name = "Label5", .left = 45, .top = 1275, .width = 1665, .height = 225, .caption = "Abstand zwischen Text"},
    {.kind = Kind::TextBox, .name = "tabh", .left = 1740, .top = 1245, .width = 390, .height = 285, .foreColor = Green, .backColor = Black},
    {.kind = Kind::Label, .name = "Label18", .left = 2160, .top = 1275, .width = 300, .height = 225, .caption = "mm"},
    {.kind = Kind::Label, .name = "Label6", .left = 45, .top = 1575, .width = 1665, .height = 225, .caption = "Breite"},
    {.kind = Kind::TextBox, .name = "Text1", .left = 1740, .top = 1545, .width = 600, .height = 285, .foreColor = White, .backColor = Black},
    {.kind = Kind::Label, .name = "Label7", .left = 45, .top = 1875, .width = 1665, .height = 225, .caption = "Höhe"},
    {.kind = Kind::TextBox, .name = "Text2", .left = 1740, .top = 1845, .width = 600, .height = 285, .foreColor = White, .backColor = Black},
    {.kind = Kind::Label, .name = "Label8", .left = 45, .top = 2175, .width = 1665, .height = 225, .caption = "Vertikaler Abstand:"},
    {.kind = Kind::TextBox, .name = "dishor", .left = 1740, .top = 2145, .width = 600, .height = 285, .foreColor = Yellow, .backColor = Black},
    {.kind = Kind::Label, .name = "Label9", .left = 45, .top = 2475, .width = 1665, .height = 225, .caption = "Horizontaler Abstand:"},
    {.kind = Kind::TextBox, .name = "disver", .left = 1740, .top = 2445, .width = 600, .height = 285, .foreColor = Yellow, .backColor = Black},

    {.kind = Kind::Label, .name = "Label17", .left = 2505, .top = 60, .width = 2100, .height = 225, .caption = "Etikettentext"},
    {.kind = Kind::ComboBox, .name = "Combo1", .index = 0, .left = 2505, .top = 285, .width = 2100, .height = 300, .style = 2},
    {.kind = Kind::ComboBox, .name = "Combo1", .index = 1, .left = 2505, .top = 585, .width = 2100, .height = 300, .style = 2},
    {.kind = Kind::ComboBox, .name = "Combo1", .index = 2, .left = 2505, .top = 885, .width = 2100, .height = 300, .style = 2},
    {.kind = Kind::ComboBox, .name = "Combo1", .index = 3, .left = 2505, .top = 1185, .width = 2100, .height = 300, .style = 2},
    {.kind = Kind::ComboBox, .name = "Combo1", .index = 4, .left = 2505, .top = 1485, .width = 2100, .height = 300, .style = 2},
    {.kind = Kind::Label, .name = "Label13", .left = 2505, .top = 1845, .width = 405, .height = 225, .caption = "Tel +"},
    {.kind = Kind::TextBox, .name = "Text10", .left = 2925, .top = 1815, .width = 630, .height = 285},
    {.kind = Kind::Label, .name = "Label14", .left = 3585, .top = 1845, .width = 420, .height = 225, .caption = "Cel +"},
    {.kind = Kind::TextBox, .name = "Text15", .left = 4020, .top = 1815, .width = 585, .height = 285},
    {.kind = Kind::CheckBox, .name = "Check4", .left = 2505, .top = 2130, .width = 1140, .height = 225, .caption = "Mit Rahmen"},
    {.kind = Kind::CheckBox, .name = "Check3", .left = 2505, .top = 2370, .width = 1500, .height = 225, .caption = "Horizontale Linie"},
    {.kind = Kind::CheckBox, .name = "Check5", .left = 2505, .top = 2595, .width = 1800, .height = 225, .caption = "Bemerkung Drucken"},
    {.kind = Kind::CheckBox, .name = "Check6", .left = 7920, .top = 645, .width = 1050, .height = 225, .caption = "Trennlinie", .visible = false},
    {.kind = Kind::CheckBox, .name = "Check7", .left = 3660, .top = 2130, .width = 600, .height = 225, .caption = "Bild"},
    // A line holds its two end points: left, top to width, height.
    {.kind = Kind::Line, .name = "Line2", .left = 45, .top = 2760, .width = 9180, .height = 2760, .visible = false},

    {.kind = Kind::Panel3D, .name = "SSPanel1", .left = 4650, .top = 45, .width = 2550, .height = 1300},
    {.kind = Kind::Label, .name = "Label10", .container = "SSPanel1", .left = 60, .top = 60, .width = 1440, .height = 225, .caption = "Horizontale Menge:"},
    {.kind = Kind::TextBox, .name = "Quantidade", .container = "SSPanel1", .left = 1530, .top = 30, .width = 420, .height = 285},
    {.kind = Kind::HScrollBar, .name = "HScroll2", .container = "SSPanel1", .left = 1980, .top = 45, .width = 510, .height = 255, .value = 1, .min = 1, .max = 999},
    {.kind = Kind::Label, .name = "Label11", .container = "SSPanel1", .left = 60, .top = 360, .width = 1440, .height = 225, .caption = "Vertikale Menge:"},
    {.kind = Kind::TextBox, .name = "colunas", .container = "SSPanel1", .left = 1530, .top = 330, .width = 420, .height = 285},
    {.kind = Kind::HScrollBar, .name = "HScroll1", .container = "SSPanel1", .left = 1980, .top = 345, .width = 510, .height = 255, .value = 1, .min = 1, .max = 999},
    {.kind = Kind::Label, .name = "Label30", .container = "SSPanel1", .left = 60, .top = 660, .width = 1440, .height = 225, .caption = "Anz.Etiketten::"},
    {.kind = Kind::TextBox, .name = "Text12", .container = "SSPanel1", .left = 1530, .top = 630, .width = 420, .height = 285, .caption = "0", .backColor = LightGrey, .enabled = false},
    {.kind = Kind::Label, .name = "Label19", .container = "SSPanel1", .left = 60, .top = 960, .width = 1440, .height = 225, .caption = "Höhe:"},
    {.kind = Kind::TextBox, .name = "Text9", .container = "SSPanel1", .left = 1530, .top = 930, .width = 600, .height = 285, .caption = "27.0", .backColor = LightGrey, .enabled = false},
    {.kind = Kind::Label, .name = "Label20", .container = "SSPanel1", .left = 2160, .top = 960, .width = 300, .height = 225, .caption = "cm"},

    {.kind = Kind::Label, .name = "Label35", .left = 4650, .top = 1400, .width = 2550, .height = 225, .caption = "Maximale Druckfläche in cm"},
    {.kind = Kind::Label, .name = "Label21", .left = 4650, .top = 1675, .width = 480, .height = 225, .caption = "Höhe:"},
    {.kind = Kind::TextBox, .name = "Text11", .left = 5145, .top = 1645, .width = 600, .height = 285, .foreColor = White, .backColor = DarkGrey, .enabled = false},
    {.kind = Kind::Label, .name = "Label23", .left = 5790, .top = 1675, .width = 540, .height = 225, .caption = "Breite:"},
    {.kind = Kind::TextBox, .name = "Text14", .left = 6345, .top = 1645, .width = 600, .height = 285, .foreColor = White, .backColor = DarkGrey, .enabled = false},
    {.kind = Kind::Label, .name = "Label24", .left = 4650, .top = 1995, .width = 825, .height = 225, .caption = "Mar.rech.:"},
    {.kind = Kind::TextBox, .name = "impbordavertical", .left = 5490, .top = 1965, .width = 600, .height = 285, .foreColor = White, .backColor = DarkGrey},
    {.kind = Kind::Label, .name = "Label25", .left = 4650, .top = 2295, .width = 825, .height = 225, .caption = "Mar.unten:"},
    {.kind = Kind::TextBox, .name = "impborda", .left = 5490, .top = 2265, .width = 600, .height = 285, .foreColor = White, .backColor = DarkGrey},

    {.kind = Kind::Label, .name = "Label40", .left = 7260, .top = 75, .width = 1110, .height = 225, .caption = "Rahmenfarbe:", .visible = false},
    {.kind = Kind::Label, .name = "bordercolor", .left = 8400, .top = 45, .width = 285, .height = 285, .visible = false, .borderStyle = 1},
    {.kind = Kind::Label, .name = "Label22", .left = 7260, .top = 375, .width = 1920, .height = 225, .caption = "Abstand der Bemerkung:", .visible = false},
    {.kind = Kind::TextBox, .name = "Text13", .left = 7260, .top = 615, .width = 600, .height = 285, .foreColor = White, .backColor = Black, .visible = false},
    {.kind = Kind::Label, .name = "Label41", .left = 7260, .top = 945, .width = 500, .height = 225, .caption = "PosX", .visible = false},
    {.kind = Kind::Label, .name = "Label32", .left = 7800, .top = 945, .width = 700, .height = 225, .visible = false},
    {.kind = Kind::HScrollBar, .name = "HScroll3", .left = 7260, .top = 1170, .width = 1920, .height = 255, .visible = false, .min = -10000, .max = 10000, .smallChange = 50, .largeChange = 500},
    {.kind = Kind::Label, .name = "Label37", .left = 7260, .top = 1470, .width = 500, .height = 225, .caption = "Zoom", .visible = false},
    {.kind = Kind::Label, .name = "Label33", .left = 7800, .top = 1470, .width = 700, .height = 225, .visible = false},
    {.kind = Kind::HScrollBar, .name = "HScroll4", .left = 7260, .top = 1695, .width = 1920, .height = 255, .visible = false, .value = 5000, .min = 0, .max = 30000, .smallChange = 100, .largeChange = 1000},
    {.kind = Kind::Label, .name = "Label36", .left = 7260, .top = 1995, .width = 500, .height = 225, .caption = "PosY", .visible = false},
    {.kind = Kind::Label, .name = "Label34", .left = 7800, .top = 1995, .width = 700, .height = 225, .visible = false},
    {.kind = Kind::HScrollBar, .name = "HScroll5", .left = 7260, .top = 2220, .width = 1920, .height = 255, .visible = false, .min = -10000, .max = 10000, .smallChange = 50, .largeChange = 500},
    {.kind = Kind::Label, .name = "Label31", .left = 7260, .top = 2520, .width = 900, .height = 225, .visible = false},
    {.kind = Kind::CheckBox, .name = "Check1", .left = 7260, .top = 2520, .width = 840, .height = 225, .caption = "Negrito", .visible = false},
    {.kind = Kind::CheckBox, .name = "Check2", .left = 8130, .top = 2520, .width = 750, .height = 225, .caption = "Italico", .visible = false},
    {.kind = Kind::CheckBox, .name = "Check10", .left = 8130, .top = 2520, .width = 400, .height = 225, .visible = false},
    {.kind = Kind::CheckBox, .name = "Check20", .left = 8580, .top = 2520, .width = 400, .height = 225, .visible = false},

    {.kind = Kind::Panel3D, .name = "Panel3D1", .left = 0, .top = 2820, .width = 9225, .height = 705},
    {.kind = Kind::Label, .name = "Label26", .container = "Panel3D1", .left = 60, .top = 30, .width = 2200, .height = 225, .caption = "Schrift der Felder"},
    {.kind = Kind::TextBox, .name = "Text8", .container = "Panel3D1", .left = 60, .top = 270, .width = 1300, .height = 285},
    {.kind = Kind::TextBox, .name = "Text7", .container = "Panel3D1", .left = 1390, .top = 270, .width = 450, .height = 285},
    {.kind = Kind::Label, .name = "Campoforecolor", .container = "Panel3D1", .left = 1880, .top = 270, .width = 285, .height = 285, .borderStyle = 1},
    {.kind = Kind::Label, .name = "Label27", .container = "Panel3D1", .left = 2300, .top = 30, .width = 2200, .height = 225, .caption = "Schrift der Bemerkung"},
    {.kind = Kind::TextBox, .name = "InfoFontname", .container = "Panel3D1", .left = 2300, .top = 270, .width = 1300, .height = 285, .enabled = false},
    {.kind = Kind::TextBox, .name = "InfoFontsize", .container = "Panel3D1", .left = 3630, .top = 270, .width = 450, .height = 285, .enabled = false},
    {.kind = Kind::Label, .name = "Infoforecolor", .container = "Panel3D1", .left = 4120, .top = 270, .width = 285, .height = 285, .enabled = false, .borderStyle = 1},
    {.kind = Kind::Label, .name = "Label12", .container = "Panel3D1", .left = 4550, .top = 30, .width = 700, .height = 225, .caption = "Seiten:"},
    {.kind = Kind::TextBox, .name = "paginas", .container = "Panel3D1", .left = 4550, .top = 270, .width = 500, .height = 285},
    {.kind = Kind::Command3D, .name = "Command3", .container = "Panel3D1", .left = 5150, .top = 120, .width = 600, .height = 480, .caption = "Druck"},
    {.kind = Kind::CommandButton, .name = "Command4", .container = "Panel3D1", .left = 5780, .top = 120, .width = 1440, .height = 480, .caption = "Drucker Einstellen"},
    {.kind = Kind::Command3D, .name = "Command1", .container = "Panel3D1", .left = 7250, .top = 120, .width = 480, .height = 480, .caption = "Laden"},
    {.kind = Kind::Command3D, .name = "Command2", .container = "Panel3D1", .left = 7755, .top = 120, .width = 450, .height = 480, .caption = "Sich."},
    {.kind = Kind::Command3D, .name = "Command3D12", .container = "Panel3D1", .left = 8230, .top = 120, .width = 450, .height = 480, .caption = "LFNR"},
    {.kind = Kind::Command3D, .name = "Command3D2", .container = "Panel3D1", .left = 8705, .top = 120, .width = 465, .height = 480, .caption = "Ende"},

    {.kind = Kind::Panel3D, .name = "Panel3D2", .left = 0, .top = 3525, .width = 9225, .height = 300, .caption = "Info"},
    {.kind = Kind::Label, .name = "Label39", .container = "Panel3D2", .left = 6300, .top = 45, .width = 1900, .height = 225, .caption = "Aktueller Eintrag LFNR.:"},
    {.kind = Kind::Label, .name = "Label38", .container = "Panel3D2", .left = 8200, .top = 45, .width = 950, .height = 225},
    {.kind = Kind::CommonDialog, .name = "CMDialog1"},
};
// clang-format on

const char* const LengthBoxes[] = {"Text1", "Text2", "Text3",  "Text4", "Text5",
                                   "Text6", "tabh",  "dishor", "disver"};

// One line of help for the info bar, tied to a control by name. The constructor looks the name up
// without an index and passes over an entry whose control it does not find.
struct Hint {
    const char* control;
    const char* text;
};
// clang-format off
const Hint Hints[] = {
    {"Command1", "Etiketteneinstellung laden"},
    {"Command2", "Etiketteneinstellung speichern"},
    {"Command4", "Drucker einstellen"},
    {"Command3D12", "Eintrag auswählen"},
    {"Command3D2", "Etiketteneinstellungen schliessen"},
    {"Text1", "Breite der Etiketten"},
    {"Text2", "Höhe der Etiketten"},
    {"Text3", "Textzeilenabstand zum Rahmen X"},
    {"Text4", "Textzeilenabstand zum Rahmen Y"},
    {"Text5", "Abstand des Rahmens von links X"},
    {"Text6", "Abstand des Rahmens von oben Y"},
    {"tabh", "Abstand zwischen den Textzeilen"},
    {"dishor", "Vertikaler Abstand zwischen den Etiketten Y"},
    {"disver", "Horizontaler abstand zwischen den Etiketten X"},
    {"colunas", "Anzahl der Etiketten vertikal"},
    {"Quantidade", "Anzahl der Etiketten horizontal"},
    {"Text9", "Comprimento da pagina verifique a configuração da sua impressora"},
    {"Text13", "Distancia entre endereço e Bemerkung"},
    {"Text7", "Tamanho da fonte"},
    {"Text8", "Clique para escolher a fonte para o texto geral da etiqueta"},
    {"InfoFontname", "Clique para escolher uma fonte para o texto da Bemerkung"},
    {"Campoforecolor", "Textfarbe für die 5 Felder der Etiketten auswählen"},
    {"Infoforecolor", "Textfarbe für die Bemerkung auswählen"},
    {"bordercolor", "Rahmenfarbe auswählen"},
    {"Check1", "Fonte negrita"},
    {"Check2", "Fonte italico"},
    {"Check3", "Horizontale Linie"},
    {"Check6", "Trennlinie"},
    {"SSPanel1", "Clique para redesenhar"},
    {"Panel3D1", " "},
};
// clang-format on

const char* const KeyHelp = " \r"
                            "Funktions Tasten Belegung\r"
                            " \r"
                            "F2 = Etiketten Einstellung laden \r"
                            "F3 = Etiketten Einstellung speichern \r"
                            "F5 = Serienbriefliste aufrufen \r"
                            "F6 = Drucken von einer Etikettenseite des aktuellen Eintrags\r"
                            "F7 = Drucker einrichten \r"
                            "F8 = Etiketten verlassen\r";

const char* const FileFilter = "Arquivos etiqueta (*.ecf)|*.ecf|";
constexpr qint64 HideReadOnly = 4;

// layout() reads and applyFileValues() writes through this one mapping, so a stored value returns
// to the property it came from. Text and combo rows both take the default branch; a new kind that
// is not held in "Text" needs a case of its own here.
QString propertyOf(LabelValueKind kind) {
    switch (kind) {
    case LabelValueKind::Caption:
        return QStringLiteral("Caption");
    case LabelValueKind::Check:
    case LabelValueKind::Scroll:
        return QStringLiteral("Value");
    case LabelValueKind::Colour:
        return QStringLiteral("BackColor");
    default:
        return QStringLiteral("Text");
    }
}

// A whole number for a check box, colour or scroll bar; an empty text is 0, other text none.
std::optional<qint64> wholeNumber(const QString& text) {
    // Empty counts as 0 and not as unreadable, so an empty place in a layout file clears a check
    // box instead of leaving it as it was.
    if (text.trimmed().isEmpty())
        return 0;
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (ok)
        return v;
    // Takes numbers written with a fraction or an exponent, which toLongLong refuses: "1e3" gives
    // 1000 and "2.5" gives 2, since halves go to the even neighbour. Below 9e15 a double still
    // holds every whole number exactly, and the conversion to qint64 cannot overflow.
    const double d = text.trimmed().toDouble(&ok);
    if (ok && std::isfinite(d) && std::fabs(d) < 9e15)
        return qint64(std::nearbyint(d));
    return std::nullopt;
}

// Looked up by name at each use and not kept, because the main window may not be loaded; callers
// test the result for null before they use it.
Form* mainWindow() {
    return Application::current().loadedByName(QStringLiteral("Hauptmaske"));
}

} // namespace

// The starting values go in first and the handlers are attached after them, so filling the boxes
// does not set off the fitting or the preview. Combo rows are passed over here because their
// choices are only added in onLoad. Text and caption rows are set as text, the other kinds as
// whole numbers.
etiquet::etiquet() : Form(EtiquetForm, EtiquetControls) {
    // Initial values from the layout's table.
    for (const LabelValue& v : LabelLayout::table())
        if (Control* c = control(QString::fromLatin1(v.control), v.index);
            c && v.kind != LabelValueKind::Combo)
            c->set(propertyOf(v.kind), v.kind == LabelValueKind::Text || v.kind == LabelValueKind::Caption
                                           ? QVariant(QString::fromLatin1(v.initial))
                                           : QVariant(QString::fromLatin1(v.initial).toLongLong()));
    // Stands after the loop, so the bar starts at 5000 whatever the table holds for it, and before
    // its onChange exists, so neither the caption nor the preview reacts.
    scroll("HScroll4").setValue(5000);

    onLoad = [this] {
        for (int i = 0; i <= 4; ++i) {
            auto& line = ctl<ComboBox>(QStringLiteral("Combo1"), i);
            for (const QString& choice : LabelLines::choices())
                line.addItem(choice);
        }
        // Fills Text11 before the first activation, because changer() then fits the rows to the
        // height found in that box.
        ShowPrintableArea();
        Screen& screen = app().screen();
        // Puts the window in the lower right corner. On a screen smaller than the window the
        // differences turn negative, and the limit of 0 keeps its title and left edge in reach.
        move(std::max(0.0, screen.width() - width()), std::max(0.0, screen.height() - height()));
    };
    onActivate = [this] {
        changer();
        // The sign is asked for at each activation and kept in vm(), where decimalSign() picks it
        // up for the counts and font sizes. The main window's Label6 shows the same sign if that
        // window is loaded.
        const QString sign = plat::sys::WinIni::decimalSign();
        vm().DecimalSeparator = sign;
        if (Form* hm = mainWindow())
            if (Control* label = hm->control(QStringLiteral("Label6")))
                label->set(QStringLiteral("Caption"), sign);
    };
    // The close box only hides it: the layout lasts as long as the program.
    ownClose = [this] { close(); };
    onKeyDown = [this](int& key, int) { keyCommand(key); };
    // A click on the bare form measures the rows again before the preview is drawn, so the sheet
    // shows the count that fits.
    onClick = [this] {
        FitRowsToPage();
        refreshPreview();
    };
    // Remembers where inside the window it was grabbed. onMouseMove works out the new position
    // from this point, and onMouseUp ends the drag.
    onMouseDown = [this](int, int, double x, double y) {
        dragX_ = x;
        dragY_ = y;
        dragging_ = true;
        Label31.setCaption(QStringLiteral("MOVENDO"));
    };
    // The pointer is over the bare form here, so the hint left by the last control is cleared.
    onMouseMove = [this](int, int, double x, double y) {
        hint(QString());
        // x and y count from the window's own corner. Grabbed at 100 with the pointer now at 130,
        // a window at 500 moves to 530, which puts the pointer back at 100; the grab point
        // therefore stays the same for the whole drag. A window that is maximized or minimized is
        // not moved.
        if (dragging_ && windowState() == vbNormal)
            move(left() + x - dragX_, top() + y - dragY_);
    };
    onMouseUp = [this](int, int, double, double) {
        dragging_ = false;
        Label31.setCaption(QString());
        refreshPreview();
    };

    // The handlers keep the bare name pointer. That holds because the names are string literals,
    // which last as long as the program; a name built at run time could not be passed this way.
    for (const char* name : LengthBoxes)
        box(name).onChange = [this, name] { lengthChanged(name); };
    for (const char* name : {"colunas", "Quantidade"})
        box(name).onChange = [this, name] { countChanged(name); };
    // Joins a count box to its scroll bar in one direction; countChanged() does the other. Typing
    // 12 sets the bar to 12, and the bar's handler writes "12" into the box. Both sides must write
    // the same whole number, or they would go on correcting each other.
    const auto scrollToBox = [this](const char* bar, const char* to) {
        auto& b = scroll(bar);
        b.onChange = [this, &b, to] { box(to).setText(QString::number(b.value())); };
        // Both events run the same code. The fitting and the preview are not called here, as the
        // change of the box brings them about through countChanged().
        b.onScroll = b.onChange;
    };
    scrollToBox("HScroll1", "colunas");
    scrollToBox("HScroll2", "Quantidade");
    // The caption beside each bar is more than decoration: applyFileValues() sets these three bars
    // from the same places of the file as their captions, and the handler below keeps the two
    // equal when the user moves a bar.
    const std::pair<const char*, const char*> pictureBars[] = {
        {"HScroll3", "Label32"}, {"HScroll4", "Label33"}, {"HScroll5", "Label34"}};
    for (const auto& [bar, label] : pictureBars) {
        auto& b = scroll(bar);
        Label& l = ctl<Label>(QString::fromLatin1(label));
        b.onChange = [this, &b, &l] {
            l.setCaption(QString::number(b.value()));
            refreshPreview();
        };
    }
    // A margin can change how many rows fit, so the fit runs before the preview. For impborda it
    // may also cut the margin itself to 10.
    for (const char* name : {"impborda", "impbordavertical"})
        box(name).onChange = [this] {
            FitRowsToPage();
            refreshPreview();
        };
    ctl<Frame>(QStringLiteral("SSPanel1")).onClick = [this] {
        FitRowsToPage();
        refreshPreview();
    };
    for (int i = 0; i <= 4; ++i)
        ctl<ComboBox>(QStringLiteral("Combo1"), i).onClick = [this] { refreshPreview(); };
    for (const char* name : {"Text10", "Text13", "Text15"})
        box(name).onChange = [this] { refreshPreview(); };
    check("Check6").onClick = [this] { refreshPreview(); };
    // These four options also show or enable other controls and so go through optionClicked().
    // Check6 has nothing that depends on it and only refreshes the preview.
    for (const char* name : {"Check3", "Check4", "Check5", "Check7"})
        check(name).onClick = [this, name] { optionClicked(name); };
    for (const char* name : {"bordercolor", "Campoforecolor", "Infoforecolor"})
        ctl<Label>(QString::fromLatin1(name)).onClick = [this, name] { chooseColour(name); };
    box("Text8").onClick = [this] { chooseFont(false); };
    box("Text7").onClick = [this] { chooseFont(false); };
    box("InfoFontname").onClick = [this] { chooseFont(true); };
    box("InfoFontsize").onClick = [this] { chooseFont(true); };
    // Asks for a number and then looks the entry up, whereas a click on Label38 below repeats the
    // search with the number already shown there.
    ctl<Label>(QStringLiteral("Label39")).onClick = [this] {
        askEntry(QStringLiteral("Laufendenummer eingeben"), true);
    };
    Label38.onClick = [this] { ShowLabelEntry(); };

    // A double quote cannot stand inside a text of the layout file.
    for (Control* c : controls())
        if (auto* text = dynamic_cast<TextBox*>(c))
            text->onKeyPress = [](int& key) {
                // A key set to 0 is dropped before it reaches the box.
                if (key == '"')
                    key = 0;
            };

    // The hint texts contain umlauts and accents and are therefore decoded as UTF-8; the control
    // names are plain ASCII, for which Latin-1 is enough.
    for (const Hint& h : Hints)
        if (Control* c = control(QString::fromLatin1(h.control)))
            c->onMouseMove = [this, h](int, int, double, double) { hint(QString::fromUtf8(h.text)); };
    // This one hint appears in the main window's Panel3D3 and not in the info bar of this window,
    // so it is skipped without complaint when the main window or its panel is not there.
    ctl<Label>(QStringLiteral("Label17")).onMouseMove = [](int, int, double, double) {
        if (Form* hm = mainWindow())
            if (Control* panel = hm->control(QStringLiteral("Panel3D3")))
                panel->set(QStringLiteral("Caption"), QStringLiteral("Escolha os items para a impressão"));
    };

    ctl<CommandButton>(QStringLiteral("Command1")).onClick = [this] { loadLayout(); };
    ctl<CommandButton>(QStringLiteral("Command2")).onClick = [this] { saveLayout(); };
    ctl<CommandButton>(QStringLiteral("Command3")).onClick = [this] { printSheet(); };
    ctl<CommandButton>(QStringLiteral("Command4")).onClick = [this] { printerSetup(); };
    ctl<CommandButton>(QStringLiteral("Command3D12")).onClick = [this] {
        askEntry(QStringLiteral("Geben Sie eine Registriernummer ein"), false);
    };
    ctl<CommandButton>(QStringLiteral("Command3D2")).onClick = [this] { close(); };
}

// Returns a reference, so there is no way to answer that a box is missing: the name must be that
// of a text box in EtiquetControls. The same goes for check() and scroll() with their own kinds.
TextBox& etiquet::box(const char* name) const {
    return ctl<TextBox>(QString::fromLatin1(name));
}

CheckBox& etiquet::check(const char* name) const {
    return ctl<CheckBox>(QString::fromLatin1(name));
}

ScrollBar& etiquet::scroll(const char* name) const {
    return ctl<ScrollBar>(QString::fromLatin1(name));
}

void etiquet::hint(const QString& text) {
    ctl<Frame>(QStringLiteral("Panel3D2")).setCaption(text);
}

// vm() holds no sign until something has stored one, such as the first activation of this window;
// until then the system's setting is asked directly.
QString etiquet::decimalSign() {
    return vm().DecimalSeparator.isEmpty() ? plat::sys::WinIni::decimalSign() : vm().DecimalSeparator;
}

// Takes a snapshot of the window: later edits do not reach a layout already handed out, so callers
// fetch a new one for each calculation. A row whose control does not exist keeps the value
// LabelLayout gave it when it was constructed.
LabelLayout etiquet::layout() const {
    LabelLayout l;
    const auto table = LabelLayout::table();
    for (int i = 0; i < int(table.size()); ++i) {
        const Control* c = control(QString::fromLatin1(table[i].control), table[i].index);
        if (!c)
            continue;
        const QVariant v = c->get(propertyOf(table[i].kind));
        // Colours, checks and bars are stored as whole-number text, a ticked box as "1", which is
        // the form wholeNumber() reads back from a file. Everything else goes in exactly as it
        // stands in the control.
        l.setAt(i, table[i].kind == LabelValueKind::Colour || table[i].kind == LabelValueKind::Check ||
                           table[i].kind == LabelValueKind::Scroll
                       ? QString::number(v.toLongLong())
                       : v.toString());
    }
    // The derived values the runs read besides.
    return l;
}

// Writes the values of a layout file into the controls, in the order applyOrder() gives and not in
// the order of the file. Places count from 1, so place 43 is values[42]. A file that ends early
// gives empty texts for the rest: these empty a text box and set a check box or colour to 0, but
// leave a scroll bar where it is.
void etiquet::applyFileValues(const QStringList& values) {
    const auto table = LabelLayout::table();
    for (int place : LabelLayoutFile::applyOrder()) {
        const int row = LabelLayoutFile::rowOf(place);
        // A place without a table row has no control to receive it and is passed over.
        if (row < 0)
            continue;
        const LabelValue& v = table[row];
        Control* c = control(QString::fromLatin1(v.control), v.index);
        const QString value = place <= values.size() ? values[place - 1] : QString();
        if (!c)
            continue;
        switch (v.kind) {
        case LabelValueKind::Text:
        case LabelValueKind::Caption:
        case LabelValueKind::Combo:
            c->set(propertyOf(v.kind), value);
            break;
        case LabelValueKind::Scroll:
            // Tested here because wholeNumber() would turn an empty text into 0 and move the bar.
            // The range test then keeps the conversion to int from cutting off a larger number.
            if (!value.trimmed().isEmpty())
                if (auto n = wholeNumber(value); n && *n >= INT_MIN && *n <= INT_MAX)
                    static_cast<ScrollBar*>(c)->setValue(int(*n));
            break;
        default:
            // A text that is no number leaves the check box or colour as it was.
            if (auto n = wholeNumber(value))
                c->set(propertyOf(v.kind), *n);
        }
    }
    // The picture's scroll bars follow their captions.
    const std::pair<int, const char*> bars[] = {{43, "HScroll3"}, {44, "HScroll4"}, {45, "HScroll5"}};
    // Runs after the loop, so that a bar's handler has the last word on its caption. An empty,
    // missing or unreadable place leaves the bar alone.
    for (const auto& [place, bar] : bars)
        if (place <= values.size() && !values[place - 1].trimmed().isEmpty())
            if (auto n = wholeNumber(values[place - 1]); n && *n >= INT_MIN && *n <= INT_MAX)
                scroll(bar).setValue(int(*n));
    // Comes last because it reads the length boxes back: a file written with a decimal comma gives
    // "2,5", which becomes "2.5" before scan() has to read it for a calculation. Without it scan()
    // would stop at the comma and take 2.
    ConverterTexto();
}

// Works on the member ConversionText instead of a parameter: the caller puts the text in first and
// fetches the result from the same place, as ConverterTexto() does for one box after another.
void etiquet::decimalconvertor() {
    ConversionText = LabelRules::decimalconvertor(ConversionText);
}

// Covers the same nine boxes as LengthBoxes, so a new length box has to be added to both lists.
void etiquet::ConverterTexto() {
    for (const char* name :
         {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "tabh", "dishor", "disver"}) {
        ConversionText = box(name).text();
        decimalconvertor();
        // Writing the text back raises lengthChanged(), which also removes a second separator:
        // "1,5,2" arrives there as "1.5.2" and ends as "1.5".
        box(name).setText(ConversionText);
    }
}

// Brings everything that depends on other values up to date when the window is activated: the
// label total, the look of the font boxes, the controls belonging to the options, the row count
// and the printable area. The values may have been set without a click, so nothing here relies on
// a handler having run before.
void etiquet::changer() {
    const LabelLayout l = layout();
    // The factors are read with "." as the point, but the total is shown with the user's sign: 3
    // across and 8 down give 24.
    box("Text12").setText(LabelRules::numberText(l.scan("Quantidade") * l.scan("colunas"))
                              .replace(QLatin1Char('.'), decimalSign()));
    for (const auto& [name, colour] :
         {std::pair{"Text8", "Campoforecolor"}, std::pair{"InfoFontname", "Infoforecolor"}}) {
        // Each font box holds the name of a font and is itself shown in that font and in the
        // chosen text colour, so it doubles as a sample.
        box(name).setFontName(box(name).text());
        box(name).setForeColor(OleColor(l.number(colour)));
    }
    // Treats each option as if it had just been clicked, which shows or hides its controls to
    // match the present tick.
    for (const char* option : {"Check3", "Check4", "Check5", "Check7"})
        optionClicked(option);
    FitRowsToPage();
    ShowPrintableArea();
}

// Brings the controls that belong to an option in line with its tick. It reads the box and changes
// nothing in it, so it can be called at any time, as changer() does.
void etiquet::optionClicked(const char* name) {
    const bool on = check(name).value() == 1;
    // The result of control() is used directly, so each name in these lists must exist in
    // EtiquetControls.
    const auto show = [this, on](std::initializer_list<const char*> names) {
        for (const char* n : names)
            control(QString::fromLatin1(n))->setVisible(on);
    };
    const QLatin1String option(name);
    if (option == QLatin1String("Check3"))
        show({"Line2"});
    else if (option == QLatin1String("Check4"))
        show({"bordercolor", "Label40"});
    else if (option == QLatin1String("Check5")) {
        // The font boxes of the notes stay visible in the lower bar and are only disabled, while
        // the controls listed next disappear altogether.
        for (const char* n : {"InfoFontname", "InfoFontsize", "Infoforecolor"})
            control(QString::fromLatin1(n))->setEnabled(on);
        show({"Text13", "Label22", "Check6"});
    } else if (option == QLatin1String("Check7"))
        show({"Label41", "Label32", "HScroll3", "Label36", "Label34", "HScroll5", "Label37", "Label33",
              "HScroll4"});
    refreshPreview();
}

// Lowers the row count until the sheet fits the printable height less the bottom margin, and shows
// the resulting height in Text9. It never raises the count, so after a change to smaller labels
// the user has to ask for more rows.
void etiquet::FitRowsToPage() {
    auto& bottom = box("impborda");
    if (LabelRules::scan(bottom.text()) > 10) {
        // The nested call finds exactly 10, which is not above the limit, and does the fitting;
        // going on here would only repeat it.
        bottom.setText(QStringLiteral("10")); // its change fits the rows again
        return;
    }
    // Read after the margin check, so the snapshot holds a bottom margin of 10 at most.
    const LabelLayout l = layout();
    const double rows = l.scan("colunas");
    const auto fit = LabelRules::fitRows(l.scan("Text6"), rows, l.scan("Text2"), l.scan("dishor"),
                                         LabelRules::scan(box("Text11").text()), l.scan("impborda"));
    box("Text9").setText(LabelRules::decimalconvertor(LabelRules::numberText(fit.sheetHeight)));
    // Written only when the count really changed. The new text raises countChanged(), which calls
    // this method again; a count that already fits comes back unchanged, and that ends the round.
    if (fit.rows != rows)
        box("colunas").setText(LabelRules::numberText(fit.rows));
}

// The printer gives its page size in twips, which the boxes show in cm: a height of 15309 reads
// "27". FitRowsToPage() takes the height from this text, so it has to be called again after the
// printer changes.
void etiquet::ShowPrintableArea() {
    auto& printer = plat::print::Printer();
    box("Text11").setText(LabelRules::printableText(printer.height()));
    box("Text14").setText(LabelRules::printableText(printer.width()));
}

// Cleans what was typed and lets the sheet follow. A text that needs cleaning is replaced and
// handled in the nested call; cleaning a clean text changes nothing, so that call runs through to
// the end.
void etiquet::lengthChanged(const char* name) {
    auto& b = box(name);
    // A label height above 29 ends the rule at once: the text stays as typed, and this call
    // neither cleans it nor fits the rows.
    if (QLatin1String(name) == QLatin1String("Text2") && LabelRules::scan(b.text()) > 29)
        return;
    const QString clean = LabelRules::cleanLength(b.text());
    if (clean != b.text()) {
        b.setText(clean); // raises this rule again on the clean text
        // Puts the cursor behind the last character, so typing goes on at the end of the replaced
        // text.
        b.setSelStart(int(clean.size()));
        return;
    }
    // If the fit then changes the row count, countChanged() refreshes the preview a second time
    // with the new count.
    refreshPreview();
    FitRowsToPage();
}

// Shared by both counts: renews the total, keeps the count from being empty or 0, moves the
// matching scroll bar, and then fits the rows.
void etiquet::countChanged(const char* name) {
    auto& b = box(name);
    const LabelLayout l = layout();
    box("Text12").setText(LabelRules::numberText(l.scan("Quantidade") * l.scan("colunas"))
                              .replace(QLatin1Char('.'), decimalSign()));
    // An emptied box reads as 0 as well, so deleting the last digit puts "1" there. That change
    // runs this rule again and corrects the total, which is why this call stops.
    if (LabelRules::scan(b.text()) == 0) {
        b.setText(QStringLiteral("1"));
        return;
    }
    // Read with the regional sign here, unlike the total above: with a decimal comma, "2,6" is 2.6
    // and sets the bar to 3, whose handler puts "3" into the box.
    if (auto v = LabelRules::regional(b.text(), decimalSign())) {
        const double whole = std::nearbyint(*v);
        // 1 to 999 is the range the two bars have in EtiquetControls. For a count outside it the
        // bar stays where it is.
        if (whole >= 1 && whole <= 999)
            scroll(QLatin1String(name) == QLatin1String("colunas") ? "HScroll1" : "HScroll2")
                .setValue(int(whole));
    }
    FitRowsToPage();
    refreshPreview();
}

// Reaches the preview only when it is already loaded and never opens it, so handlers can call this
// freely. The cast relies on the name "form4" belonging to a form of that class.
void etiquet::refreshPreview() {
    if (auto* sheet = static_cast<form4*>(app().loadedByName(QStringLiteral("form4"))))
        sheet->refreshSheet();
}

// The swatch is a label whose background is the stored colour; layout() reads it from there. The
// dialog starts with that colour.
void etiquet::chooseColour(const char* swatch) {
    Label& s = ctl<Label>(QString::fromLatin1(swatch));
    CMDialog1.state().color = s.backColor();
    CMDialog1.state().flags = 64;
    CMDialog1.showColor(); // a cancelled dialog leaves the preset colour
    s.setBackColor(CMDialog1.color());
    // The two text colours are also applied to their font name boxes, which serve as samples; the
    // frame colour has no such box.
    if (QLatin1String(swatch) == QLatin1String("Campoforecolor"))
        box("Text8").setForeColor(CMDialog1.color());
    else if (QLatin1String(swatch) == QLatin1String("Infoforecolor"))
        box("InfoFontname").setForeColor(CMDialog1.color());
    refreshPreview();
}

// Chooses the font of the notes when notes is true and otherwise that of the five fields. Bold and
// italic are kept in check boxes that the design leaves invisible, so the dialog is the place to
// change them.
void etiquet::chooseFont(bool notes) {
    auto& name = box(notes ? "InfoFontname" : "Text8");
    auto& size = box(notes ? "InfoFontsize" : "Text7");
    auto& bold = check(notes ? "Check10" : "Check1");
    auto& italic = check(notes ? "Check20" : "Check2");
    auto& s = CMDialog1.state();
    // Every value is set before the dialog opens, because CMDialog1 is shared by both fonts and
    // would otherwise still hold the last choice made for the other one.
    s.fontName = name.text().isEmpty() ? QStringLiteral("ARIAL") : name.text();
    // An empty or unreadable size becomes 10 for the notes and 8 for the fields. With a decimal
    // comma "8,25" is taken as 8.25, whereas "12 pt" is no number for regional() and gets the
    // default.
    s.fontSize = LabelRules::scan(size.text()) == 0
                     ? (notes ? 10 : 8)
                     : LabelRules::regional(size.text(), decimalSign()).value_or(notes ? 10 : 8);
    s.fontBold = bold.value() == 1;
    s.fontItalic = italic.value() == 1;
    s.flags = 3;
    CMDialog1.showFont(); // a cancelled dialog leaves the preset values
    name.setText(s.fontName);
    name.setFontName(s.fontName);
    // Written with the regional sign because the next call reads the size back through regional():
    // 8.25 becomes "8,25" for a decimal comma.
    size.setText(LabelRules::numberText(s.fontSize).replace(QLatin1Char('.'), decimalSign()));
    bold.setValue(s.fontBold ? 1 : 0);
    italic.setValue(s.fontItalic ? 1 : 0);
    refreshPreview();
}

// Offers the number of the current record, if there is one, and looks up the number the user
// gives. The answer travels through the caption of Label38, where ShowLabelEntry() expects it.
void etiquet::askEntry(const QString& prompt, bool withBlank) {
    auto& rs = vm().AddressRs;
    QString current;
    if (rs.isOpen() && !rs.bookmark().isEmpty())
        current = rs.text(QStringLiteral("Laufendenummer"));
    if (withBlank && !current.isEmpty())
        current += QLatin1Char(' ');
    const QString answer = InputBox(prompt, QStringLiteral("Eintrag auswählen"), current) + QLatin1Char(' ');
    // An empty answer has become a single blank, which reads as 0 and ends here, so caption and
    // entry stay as they were. "12 " gives 12 and goes on.
    if (LabelRules::scan(answer) < 1)
        return;
    Label38.setCaption(answer);
    ShowLabelEntry();
}

void etiquet::ShowLabelEntry() {
    // The running number is the caption's leading whole number; nothing else of the
    // caption reaches the search.
    const double number = std::trunc(LabelRules::scan(Label38.caption()));
    auto& rs = vm().AddressRs;
    // The order matters: the range is checked before the number is converted, and the set must be
    // open before it is searched. 2147483647 is the largest signed 32-bit number. A caption such
    // as "12.9" searches for 12, and one without a number gives 0 and ends in the message.
    if (number < 1 || number > 2147483647.0 || !rs.isOpen() ||
        !FindRunningNumber(rs, QString::number(qint64(number)))) {
        MsgBox(QStringLiteral("Eintrag exsistiert nicht !"), vbOKOnly);
        return;
    }
    // Comes before the preview, which is then drawn for the entry just found.
    RecordToMask();
    refreshPreview();
}

// Copies the running number of the current record into Label38. With a closed set or no current
// record the old caption stays.
void etiquet::ShowCurrentEntryNumber() {
    auto& rs = vm().AddressRs;
    if (!rs.isOpen() || rs.bookmark().isEmpty())
        return;
    Label38.setCaption(rs.text(QStringLiteral("Laufendenummer")));
    Label38.refresh();
}

// Collects the texts of one label from the main window's fields as they stand on the screen, so a
// change typed there is printed even if the record does not have it yet. A missing window or field
// gives an empty text instead of an error.
LabelEntry etiquet::shownEntry() {
    LabelEntry e;
    Form* hm = mainWindow();
    const auto text = [hm](const QString& name) {
        const Control* c = hm ? hm->control(name) : nullptr;
        return c ? c->get(QStringLiteral("Text")).toString() : QString();
    };
    // Only these fields of the main window are fetched; a slot not in the list keeps the default
    // of LabelEntry. Slot 18 is filled separately, since the notes have a control name of their
    // own.
    for (int slot : {1, 2, 4, 5, 6, 7, 8, 9, 10, 12, 14, 17})
        e.fields[slot] = text(QStringLiteral("feld(%1)").arg(slot));
    e.fields[18] = text(QStringLiteral("Bemerkung"));
    // The picture is the one part taken from the record and not from the screen, so it needs an
    // open set with a current record and otherwise stays empty.
    auto& rs = vm().AddressRs;
    if (rs.isOpen() && !rs.bookmark().isEmpty())
        e.picture = LabelEngine::pictureFile(rs.text(QStringLiteral("telex")), vm().WorkDir);
    return e;
}

// Prints the sheet for the entry now shown. The measures are worked out first, so a layout that
// cannot be measured ends in a message before the printer is touched.
void etiquet::PrintLabelSheet() {
    QString error;
    const LabelLayout l = layout();
    const auto m = LabelEngine::metrics(l, false, &error);
    if (!m) {
        MsgBox(error, vbOKOnly + vbExclamation);
        return;
    }
    auto& printer = plat::print::Printer();
    // The name is given before printing starts, so that the job carries it.
    printer.setDocName(QStringLiteral("Etikettenbogen"));
    if (!LabelEngine::PrintLabelSheet(printer, l, *m, shownEntry(), decimalSign()))
        MsgBox(QStringLiteral("Die Etiketten konnten nicht gedruckt werden: %1").arg(printer.lastError()),
               vbOKOnly + vbExclamation);
}

// Carries out the function keys of the window. A key that was used is set to 0, so the focused
// control does not act on it as well; any other key returns early and reaches that control
// unchanged.
void etiquet::keyCommand(int& key) {
    switch (key) {
    case vbKeyEscape:
    case vbKeyF8:
        close();
        break;
    case vbKeyF1:
        // The help text is decoded as Latin-1 and therefore has to stay plain ASCII; an umlaut
        // stored as UTF-8 would show as two wrong characters.
        MsgBox(QString::fromLatin1(KeyHelp), vbOKOnly);
        break;
    case vbKeyF2:
        loadLayout();
        break;
    case vbKeyF3:
        saveLayout();
        break;
    case vbKeyF6:
        printSheet();
        break;
    case vbKeyF7:
        printerSetup();
        break;
    default:
        return;
    }
    key = 0;
}

// Loads a layout file chosen by the user. Nothing in the window changes until the file has been
// read completely, so a cancelled dialog or an unreadable file leaves the present layout as it is.
void etiquet::loadLayout() {
    auto& s = CMDialog1.state();
    s.filter = QString::fromLatin1(FileFilter);
    s.flags = HideReadOnly;
    // Only set while empty, so a folder already held by the shared dialog is kept for the next
    // loading or saving.
    if (s.initDir.isEmpty())
        s.initDir = vm().WorkDir;
    // Noted before the dialog opens: it tells whether a preview was there, and only then do the
    // cancelled and failed paths bring it back. After a successful load the preview is shown in
    // either case.
    auto* sheet = static_cast<form4*>(app().loadedByName(QStringLiteral("form4")));
    // The preview is shown first and this window second, so the layout window is the last one
    // brought up.
    const auto showSheet = [this] {
        app().get<form4>().show();
        show();
    };
    if (!CMDialog1.showOpen() || s.fileName.isEmpty()) {
        if (sheet)
            showSheet();
        return;
    }
    QStringList values;
    QString error;
    if (!LabelLayoutFile::read(s.fileName, values, &error)) {
        MsgBox(QStringLiteral("Die Etiketteneinstellung %1 konnte nicht gelesen werden.\r%2")
                   .arg(s.fileName, error),
               vbOKOnly + vbExclamation);
        if (sheet)
            showSheet();
        return;
    }
    // Hidden while the values go in, because many of them set off a refresh of their own and the
    // sheet would be seen with half of the new layout.
    if (sheet)
        sheet->hide();
    applyFileValues(values);
    // Looks up the entry whose number Label38 holds once the values are in, so the preview shows
    // the new layout together with that entry.
    ShowLabelEntry();
    showSheet();
}

// Saves the layout together with the number of the current entry. It stops without writing when
// the dialog is cancelled, when there is no current entry, or when the user will not replace an
// existing file.
void etiquet::saveLayout() {
    auto& s = CMDialog1.state();
    s.filter = QString::fromLatin1(FileFilter);
    s.flags = HideReadOnly;
    if (s.initDir.isEmpty())
        s.initDir = vm().WorkDir;
    if (!CMDialog1.showSave() || s.fileName.isEmpty())
        return;
    auto& rs = vm().AddressRs;
    if (!rs.isOpen() || rs.bookmark().isEmpty())
        return; // no entry to record in the file
    // Has to run before layout() is called further down, so that the caption holds the current
    // record's number when the values are gathered.
    ShowCurrentEntryNumber();
    const QString path = s.fileName;
    // The second button is the default, so pressing Enter by habit answers no and keeps the old
    // file.
    if (QFileInfo::exists(path) &&
        MsgBox(QStringLiteral("Bestehende Datei überschreiben") + path + QStringLiteral(" ?"),
               vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Speichern unter")) != vbYes)
        return;
    QString error;
    if (!LabelLayoutFile::write(path, layout(), &error))
        MsgBox(QStringLiteral("Die Etiketteneinstellung %1 konnte nicht gespeichert werden.\r%2")
                   .arg(path, error),
               vbOKOnly + vbExclamation);
}

// Asks before printing and names the page count as it was typed; the number is read only to choose
// between singular and plural.
void etiquet::printSheet() {
    const QString pages = box("paginas").text();
    const QString question =
        (LabelRules::scan(pages) == 1
             ? QStringLiteral("Soll ") + pages + QStringLiteral(" Seite dieser Etiketten gedruck werden ?")
             : QStringLiteral("Sollen ") + pages +
                   QStringLiteral(" Seiten dieser Etiketten gedruck werden ?")) +
        QStringLiteral("\r            \r");
    if (MsgBox(question, vbYesNo + vbQuestion, QStringLiteral("Drucken")) == vbYes)
        PrintLabelSheet();
}

// A cancelled dialog changes nothing. Otherwise the printable area is renewed first, because the
// fit takes the page height from Text11, and the preview comes last so that it shows the fitted
// rows.
void etiquet::printerSetup() {
    if (!LabelPrinter::setup(CMDialog1))
        return;
    ShowPrintableArea();
    FitRowsToPage();
    refreshPreview();
}

// The common way out for the close box, Escape, F8 and the end button. The preview is unloaded,
// but this window is only hidden, so its controls keep the layout for the next time.
void etiquet::close() {
    // The main window is brought back before this one disappears, so the user is not left without
    // a window.
    if (Form* hm = mainWindow(); hm && !hm->isShown())
        hm->show();
    if (app().loadedByName(QStringLiteral("form4")))
        app().unload<form4>();
    ShowCurrentEntryNumber();
    hide();
}

} // namespace velmora
