/*
 * Moves the settings between a sequential file of 106 values and the properties of windows and
 * controls, which are looked up by name at run time. An item is known in the file only by its
 * position, so the order of the items is the file's format. read fills the settings array with
 * bounded texts, apply converts each text and sets it on one or more targets, and write reads the
 * targets back, falling back on the array's text where there is nothing to read. The array filled
 * by read therefore has to reach write as well as apply.
 */
#include "orbendal/core/PlannerSettingsFile.h"

#include "platform/forms/Application.h"
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/system/SeqFileReader.h"
#include "platform/system/SeqFileWriter.h"
#include "platform/system/SettingsConversion.h"

#include <QLocale>
#include <cmath>
#include <cstring>
#include <set>

namespace orbendal {

using plat::sys::SettingsConversion;

namespace {

// How an item stands in the file.
enum class Kind { Text, Rtf, Number, Colour, Check, Boolean, Empty, Carried };

// One value of the file and where write finds it. The table below has to list the items from 1 up
// without a gap: write puts them out in table order, and read takes the kind of item n from index
// n - 1, so item 49, the only Rtf one, has to be at index 48. The static_assert checks the count,
// not the order.
struct WriteItem {
    int item;
    Kind kind;
    const char* path; // "Window" or "Window.Control"
    const char* property;
};

// clang-format off
const WriteItem WriteItems[] = {
    {1, Kind::Text, "Hauptmaske.Text1", "Text"}, {2, Kind::Text, "Hauptmaske.Text2", "Text"},
    {3, Kind::Text, "Hauptmaske.Text3", "Text"}, {4, Kind::Text, "Hauptmaske.Text4", "Text"},
    {5, Kind::Text, "Hauptmaske.Text5", "Text"}, {6, Kind::Text, "Hauptmaske.Text6", "Text"},
    {7, Kind::Text, "Hauptmaske.Text7", "Text"},
    {8, Kind::Text, "Hauptmaske.Label12", "Caption"},
    {9, Kind::Text, "Hauptmaske.Text8", "Text"},
    {10, Kind::Text, "Form5.Text2", "Text"},
    {11, Kind::Text, "Hauptmaske.Command1", "Caption"},
    {12, Kind::Number, "Hauptmaske", "Top"}, {13, Kind::Number, "Hauptmaske", "Left"},
    {14, Kind::Boolean, "Styles.Check3d2", "Value"},
    {15, Kind::Number, "Form2", "Top"},
    {16, Kind::Number, "search", "Top"}, {17, Kind::Number, "search", "Left"},
    {18, Kind::Check, "Styles.Check1", "Value"},
    {19, Kind::Text, "Form5.Text3", "Text"},
    {20, Kind::Empty, "", ""},
    {21, Kind::Number, "Form2", "Left"},
    {22, Kind::Colour, "Hauptmaske.Feld(0)", "BackColor"}, {23, Kind::Colour, "Hauptmaske.Feld(0)", "ForeColor"},
    {24, Kind::Text, "Hauptmaske.Label10", "Caption"}, {25, Kind::Text, "Hauptmaske.Label11", "Caption"},
    {26, Kind::Text, "Hauptmaske.Label13", "Caption"},
    {27, Kind::Text, "Hauptmaske.fdia", "Caption"}, {28, Kind::Text, "Hauptmaske.fmes", "Caption"},
    {29, Kind::Text, "Hauptmaske.fano", "Caption"},
    {30, Kind::Number, "Hauptmaske.Feld(0)", "FontSize"}, {31, Kind::Text, "Hauptmaske.Feld(0)", "FontName"},
    {32, Kind::Boolean, "Hauptmaske.Feld(0)", "FontBold"}, {33, Kind::Boolean, "Hauptmaske.Feld(0)", "FontItalic"},
    {34, Kind::Text, "Hauptmaske.Label14", "FontName"}, {35, Kind::Number, "Hauptmaske.Label14", "FontSize"},
    {36, Kind::Boolean, "Hauptmaske.Label14", "FontBold"}, {37, Kind::Boolean, "Hauptmaske.Label14", "FontItalic"},
    {38, Kind::Colour, "Hauptmaske.Label14", "ForeColor"},
    {39, Kind::Text, "Styles.Text1(0)", "Text"}, {40, Kind::Text, "Styles.Text1(1)", "Text"},
    {41, Kind::Text, "Styles.Text1(2)", "Text"}, {42, Kind::Text, "Styles.Text1(3)", "Text"},
    {43, Kind::Text, "Styles.Text1(4)", "Text"}, {44, Kind::Text, "Styles.Text1(5)", "Text"},
    {45, Kind::Text, "Styles.Text1(6)", "Text"}, {46, Kind::Text, "Styles.Text1(7)", "Text"},
    {47, Kind::Text, "Styles.Text1(8)", "Text"}, {48, Kind::Text, "Styles.Text1(9)", "Text"},
    {49, Kind::Rtf, "Styles.Bemerkung", "TextRTF"},
    {50, Kind::Number, "Hauptmaske.Bemerkung", "Height"},
    {51, Kind::Text, "Hauptmaske.Feld(17)", "FontName"}, {52, Kind::Number, "Hauptmaske.Feld(17)", "FontSize"},
    {53, Kind::Boolean, "Hauptmaske.Feld(17)", "FontBold"}, {54, Kind::Boolean, "Hauptmaske.Feld(17)", "FontItalic"},
    {55, Kind::Colour, "Hauptmaske.Feld(17)", "BackColor"}, {56, Kind::Colour, "Hauptmaske.Feld(17)", "ForeColor"},
    {57, Kind::Colour, "Hauptmaske.Panel3D2", "BackColor"},
    {58, Kind::Colour, "Hauptmaske.dia", "BackColor"},
    {59, Kind::Colour, "Hauptmaske", "BackColor"},
    {60, Kind::Text, "Form6.Text2", "Text"}, {61, Kind::Text, "Form6.Text3", "Text"},
    {62, Kind::Check, "Form6.Check1", "Value"},
    {63, Kind::Colour, "Styles.Bemerkung", "BackColor"},
    {64, Kind::Number, "Form2", "Width"},
    {65, Kind::Colour, "Styles.Text1(1)", "BackColor"}, {66, Kind::Colour, "Styles.Text1(1)", "ForeColor"},
    {67, Kind::Number, "Form2", "Top"}, {68, Kind::Number, "Form2", "Left"},
    {69, Kind::Text, "mala.Schnelleauswahlliste", "FontName"}, {70, Kind::Number, "mala.Schnelleauswahlliste", "FontSize"},
    {71, Kind::Colour, "mala.Schnelleauswahlliste", "BackColor"}, {72, Kind::Colour, "mala.Schnelleauswahlliste", "ForeColor"},
    {73, Kind::Boolean, "mala.Schnelleauswahlliste", "FontBold"}, {74, Kind::Boolean, "mala.Schnelleauswahlliste", "FontItalic"},
    {75, Kind::Text, "malasp.Schnelleauswahlliste", "FontName"}, {76, Kind::Number, "malasp.Schnelleauswahlliste", "FontSize"},
    {77, Kind::Colour, "malasp.Schnelleauswahlliste", "BackColor"}, {78, Kind::Colour, "malasp.Schnelleauswahlliste", "ForeColor"},
    {79, Kind::Boolean, "malasp.Schnelleauswahlliste", "FontBold"}, {80, Kind::Boolean, "malasp.Schnelleauswahlliste", "FontItalic"},
    {81, Kind::Boolean, "Styles.Check3d1", "Value"},
    {82, Kind::Text, "Styles.Text1(10)", "Text"}, {83, Kind::Text, "Styles.Text1(11)", "Text"},
    {84, Kind::Number, "Hauptmaske", "Width"}, {85, Kind::Number, "Hauptmaske", "Height"},
    {86, Kind::Text, "Form6", "FontName"}, {87, Kind::Number, "Form6", "FontSize"},
    {88, Kind::Boolean, "Form6", "FontBold"}, {89, Kind::Boolean, "Form6", "FontItalic"},
    {90, Kind::Colour, "Form6", "ForeColor"},
    {91, Kind::Number, "mesviewer", "Top"}, {92, Kind::Number, "mesviewer", "Left"},
    {93, Kind::Number, "Form2", "Width"}, {94, Kind::Number, "Form2", "Height"},
    {95, Kind::Carried, "", ""}, {96, Kind::Carried, "", ""}, {97, Kind::Carried, "", ""},
    {98, Kind::Carried, "", ""}, {99, Kind::Carried, "", ""}, {100, Kind::Carried, "", ""},
    {101, Kind::Carried, "", ""}, {102, Kind::Carried, "", ""}, {103, Kind::Carried, "", ""},
    {104, Kind::Carried, "", ""},
    {105, Kind::Text, "Form6.Label3", "Caption"},
    {106, Kind::Boolean, "Styles.SSCheck1", "Value"},
};
// clang-format on
static_assert(std::size(WriteItems) == PlannerSettingsFile::ItemCount);

// How an item is converted when it is applied.
enum class Conv {
    T,         // the text unchanged
    N,         // single-precision number
    NDot,      // the number at the start of the text, "." as decimal sign
    // A size of "12" becomes 10; "2" becomes 0, and apply sets no size that is not above 0.
    NDotLess2, // the same, minus 2 (the smaller date labels)
    // Unlike NDot it also passes on 0 and negative numbers, so a check box can be set to 0; "2.5"
    // gives 3.
    NDotRound, // the same, rounded
    C,         // colour (whole number)
    B,         // Boolean
    // These check boxes take a number where the file holds a flag: write turns their value into a
    // Boolean, and apply turns it back.
    BValue,    // Boolean into a check box value (1 / 0)
    I,         // small whole number
    // Halves go away from zero: "1.25" is 12.5 after the multiplication and is set as 13. It feeds
    // the scroll bars of Form6, while the same text goes unchanged into a text box or label.
    X10,       // NDot times 10, rounded
};

// One step of the load: one item put into one property. An item may have several steps, each with
// its own conversion: item 24 is a number for malasp's Top and a text for Label10's Caption. Where
// two items name the same property, the later step with a usable value stays, as with item 67 and,
// further down, item 15 for the Top of Form2.
struct ApplyItem {
    int item;
    Conv conv;
    const char* path;
    const char* property;
    int progress = 0; // splash bar width reached after this item (0: none)
};

// Spreads one item over the seven date labels. The font size, item 35, is written out entry by
// entry in the table because two of the labels, Label20 and label1, take NDotLess2. The expansion
// ends without a comma, so the table has to add it.
#define DATE_LABELS(item, conv, prop)                                                                        \
    {item, conv, "Hauptmaske.Label14", prop}, {item, conv, "Hauptmaske.dia", prop},                          \
        {item, conv, "Hauptmaske.Label4", prop}, {item, conv, "Hauptmaske.Label15", prop},                   \
        {item, conv, "Hauptmaske.Label20", prop}, {item, conv, "Hauptmaske.label1", prop}, {                 \
        item, conv, "Hauptmaske.ano", prop                                                                   \
    }
// Gives one item to fifteen boxes. Feld(11), Feld(13) and Feld(17) are not among them: items 51 to
// 56 set 13 and 17, and all but the font name and back colour of 11. write reads items 22 and 23
// back from Feld(0) alone, so a colour given only to another box is not kept.
#define FIELD_BOXES(item, conv, prop)                                                                        \
    {item, conv, "Hauptmaske.Feld(0)", prop}, {item, conv, "Hauptmaske.Feld(1)", prop},                      \
        {item, conv, "Hauptmaske.Feld(2)", prop}, {item, conv, "Hauptmaske.Feld(3)", prop},                  \
        {item, conv, "Hauptmaske.Feld(4)", prop}, {item, conv, "Hauptmaske.Feld(5)", prop},                  \
        {item, conv, "Hauptmaske.Feld(6)", prop}, {item, conv, "Hauptmaske.Feld(7)", prop},                  \
        {item, conv, "Hauptmaske.Feld(8)", prop}, {item, conv, "Hauptmaske.Feld(9)", prop},                  \
        {item, conv, "Hauptmaske.Feld(10)", prop}, {item, conv, "Hauptmaske.Feld(12)", prop},                \
        {item, conv, "Hauptmaske.Feld(14)", prop}, {item, conv, "Hauptmaske.Feld(15)", prop}, {              \
        item, conv, "Hauptmaske.Feld(16)", prop                                                              \
    }
// Gives one colour to the twelve preset boxes. write takes items 65 and 66 back from
// Styles.Text1(1), which stands for them all.
#define PRESET_BOXES(item, prop)                                                                             \
    {item, Conv::C, "Styles.Text1(0)", prop}, {item, Conv::C, "Styles.Text1(1)", prop},                      \
        {item, Conv::C, "Styles.Text1(2)", prop}, {item, Conv::C, "Styles.Text1(3)", prop},                  \
        {item, Conv::C, "Styles.Text1(4)", prop}, {item, Conv::C, "Styles.Text1(5)", prop},                  \
        {item, Conv::C, "Styles.Text1(6)", prop}, {item, Conv::C, "Styles.Text1(7)", prop},                  \
        {item, Conv::C, "Styles.Text1(8)", prop}, {item, Conv::C, "Styles.Text1(9)", prop},                  \
        {item, Conv::C, "Styles.Text1(10)", prop}, {                                                         \
        item, Conv::C, "Styles.Text1(11)", prop                                                              \
    }

// In the order of the main window's load.
// clang-format off
const ApplyItem ApplyItems[] = {
    {1, Conv::T, "Hauptmaske.Typenliste(0)", "Caption"}, {1, Conv::T, "Hauptmaske.Text1", "Text"},
    {2, Conv::T, "Hauptmaske.Typenliste(1)", "Caption"}, {2, Conv::T, "Hauptmaske.Text2", "Text"},
    {3, Conv::T, "Hauptmaske.Typenliste(2)", "Caption"}, {3, Conv::T, "Hauptmaske.Text3", "Text"},
    {4, Conv::T, "Hauptmaske.Typenliste(3)", "Caption"}, {4, Conv::T, "Hauptmaske.Text4", "Text"},
    {5, Conv::T, "Hauptmaske.Typenliste(4)", "Caption"}, {5, Conv::T, "Hauptmaske.Text5", "Text"},
    {6, Conv::T, "Hauptmaske.Typenliste(5)", "Caption"}, {6, Conv::T, "Hauptmaske.Text6", "Text"},
    {7, Conv::T, "Hauptmaske.Typenliste(6)", "Caption"}, {7, Conv::T, "Hauptmaske.Text7", "Text"},
    {10, Conv::T, "Form5.Text2", "Text"}, {19, Conv::T, "Form5.Text3", "Text"},
    {12, Conv::N, "Hauptmaske", "Top"}, {13, Conv::N, "Hauptmaske", "Left"},
    {16, Conv::N, "search", "Top"}, {17, Conv::N, "search", "Left"},
    {24, Conv::N, "malasp", "Top"}, {24, Conv::T, "Hauptmaske.Label10", "Caption"},
    {25, Conv::N, "malasp", "Left"}, {25, Conv::T, "Hauptmaske.Label11", "Caption"},
    {8, Conv::N, "malasp", "Height"}, {8, Conv::T, "Hauptmaske.Label12", "Caption"},
    {26, Conv::N, "malasp", "Width"}, {26, Conv::T, "Hauptmaske.Label13", "Caption", 2200},
    FIELD_BOXES(22, Conv::C, "BackColor"), {22, Conv::C, "Hauptmaske.Bemerkung", "BackColor", 2300},
    FIELD_BOXES(23, Conv::C, "ForeColor"),
    {23, Conv::C, "Hauptmaske.Feld(16)", "ForeColor", 2700},
    {27, Conv::T, "Hauptmaske.dia", "Caption"}, {27, Conv::T, "Hauptmaske.fdia", "Caption"},
    {28, Conv::T, "Hauptmaske.mes", "Caption"}, {28, Conv::T, "Hauptmaske.fmes", "Caption"},
    {29, Conv::T, "Hauptmaske.ano", "Caption"}, {29, Conv::T, "Hauptmaske.fano", "Caption", 2800},
    DATE_LABELS(34, Conv::T, "FontName"),
    {35, Conv::NDot, "Hauptmaske.Label14", "FontSize"}, {35, Conv::NDot, "Hauptmaske.dia", "FontSize"},
    {35, Conv::NDot, "Hauptmaske.Label4", "FontSize"}, {35, Conv::NDot, "Hauptmaske.Label15", "FontSize"},
    {35, Conv::NDotLess2, "Hauptmaske.Label20", "FontSize"}, {35, Conv::NDotLess2, "Hauptmaske.label1", "FontSize"},
    {35, Conv::NDot, "Hauptmaske.ano", "FontSize", 2900},
    DATE_LABELS(36, Conv::B, "FontBold"), DATE_LABELS(37, Conv::B, "FontItalic"),
    DATE_LABELS(38, Conv::C, "ForeColor"),
    {38, Conv::C, "Hauptmaske.ano", "ForeColor", 3000},
    {51, Conv::T, "Hauptmaske.Feld(17)", "FontName"}, {51, Conv::T, "Hauptmaske.Feld(13)", "FontName"},
    {52, Conv::NDot, "Hauptmaske.Feld(17)", "FontSize"}, {52, Conv::NDot, "Hauptmaske.Feld(13)", "FontSize"},
    {52, Conv::NDot, "Hauptmaske.Feld(11)", "FontSize"},
    {53, Conv::B, "Hauptmaske.Feld(17)", "FontBold"}, {53, Conv::B, "Hauptmaske.Feld(13)", "FontBold"},
    {53, Conv::B, "Hauptmaske.Feld(11)", "FontBold"},
    {54, Conv::B, "Hauptmaske.Feld(17)", "FontItalic"}, {54, Conv::B, "Hauptmaske.Feld(13)", "FontItalic"},
    {54, Conv::B, "Hauptmaske.Feld(11)", "FontItalic"},
    {55, Conv::C, "Hauptmaske.Feld(17)", "BackColor"}, {55, Conv::C, "Hauptmaske.Feld(13)", "BackColor"},
    {56, Conv::C, "Hauptmaske.Feld(17)", "ForeColor"}, {56, Conv::C, "Hauptmaske.Feld(13)", "ForeColor"},
    {56, Conv::C, "Hauptmaske.Feld(11)", "ForeColor"},
    {57, Conv::C, "Hauptmaske.Panel3D2", "BackColor"},
    DATE_LABELS(58, Conv::C, "BackColor"),
    {59, Conv::C, "Hauptmaske", "BackColor", 3500},
    {60, Conv::T, "Form6.Text2", "Text"}, {60, Conv::X10, "Form6.HScroll2", "Value"},
    {61, Conv::T, "Form6.Text3", "Text"}, {61, Conv::X10, "Form6.Hscroll3", "Value"},
    {62, Conv::NDotRound, "Form6.Check1", "Value"},
    {105, Conv::T, "Form6.Label3", "Caption"}, {105, Conv::X10, "Form6.HScroll1", "Value"},
    {64, Conv::N, "Form2", "Width"}, {67, Conv::N, "Form2", "Top"}, {68, Conv::N, "Form2", "Left"},
    {69, Conv::T, "mala.Schnelleauswahlliste", "FontName"},
    {70, Conv::NDot, "mala.Schnelleauswahlliste", "FontSize", 4000},
    {71, Conv::C, "mala.Schnelleauswahlliste", "BackColor"}, {72, Conv::C, "mala.Schnelleauswahlliste", "ForeColor"},
    {73, Conv::B, "mala.Schnelleauswahlliste", "FontBold"}, {74, Conv::B, "mala.Schnelleauswahlliste", "FontItalic"},
    {75, Conv::T, "malasp.Schnelleauswahlliste", "FontName"},
    {76, Conv::NDot, "malasp.Schnelleauswahlliste", "FontSize"},
    {77, Conv::C, "malasp.Schnelleauswahlliste", "BackColor"}, {78, Conv::C, "malasp.Schnelleauswahlliste", "ForeColor"},
    {79, Conv::B, "malasp.Schnelleauswahlliste", "FontBold", 4500},
    {80, Conv::B, "malasp.Schnelleauswahlliste", "FontItalic"},
    {81, Conv::BValue, "Styles.Check3d1", "Value"},
    {82, Conv::T, "Styles.Text1(10)", "Text"}, {83, Conv::T, "Styles.Text1(11)", "Text"},
    {106, Conv::BValue, "Styles.SSCheck1", "Value"},
    {63, Conv::C, "Styles.Bemerkung", "BackColor"},
    PRESET_BOXES(65, "BackColor"), PRESET_BOXES(66, "ForeColor"),
    {39, Conv::T, "Styles.Text1(0)", "Text"}, {40, Conv::T, "Styles.Text1(1)", "Text"},
    {41, Conv::T, "Styles.Text1(2)", "Text"}, {42, Conv::T, "Styles.Text1(3)", "Text"},
    {43, Conv::T, "Styles.Text1(4)", "Text"}, {44, Conv::T, "Styles.Text1(5)", "Text"},
    {45, Conv::T, "Styles.Text1(6)", "Text"}, {46, Conv::T, "Styles.Text1(7)", "Text"},
    {47, Conv::T, "Styles.Text1(8)", "Text"}, {48, Conv::T, "Styles.Text1(9)", "Text"},
    {49, Conv::T, "Styles.Bemerkung", "TextRTF"},
    {14, Conv::BValue, "Styles.Check3d2", "Value"},
    {18, Conv::I, "Styles.Check1", "Value"},
    {84, Conv::N, "Hauptmaske", "Width"}, {85, Conv::N, "Hauptmaske", "Height"},
    {86, Conv::T, "Form6", "FontName"}, {87, Conv::NDot, "Form6", "FontSize"},
    {88, Conv::B, "Form6", "FontBold"}, {89, Conv::B, "Form6", "FontItalic"},
    {90, Conv::C, "Form6", "ForeColor"},
    {91, Conv::N, "mesviewer", "Top"}, {92, Conv::N, "mesviewer", "Left"},
    {15, Conv::N, "Form2", "Top"}, {21, Conv::N, "Form2", "Left"},
    {93, Conv::N, "Form2", "Width"}, {94, Conv::N, "Form2", "Height"},
    {9, Conv::T, "Hauptmaske.Text8", "Text"}, {11, Conv::T, "Hauptmaske.Command1", "Caption"},
};
// clang-format on
#undef DATE_LABELS
#undef FIELD_BOXES
#undef PRESET_BOXES

// An item that puts a window's place or size.
bool placesWindow(const ApplyItem& a) {
    if (std::strchr(a.path, '.'))
        return false;
    for (const char* geometry : {"Top", "Left", "Width", "Height"})
        if (std::strcmp(a.property, geometry) == 0)
            return true;
    return false;
}

// The window or control a path names; the window is loaded on first touch, as reading any
// property of it did. Nothing when either does not exist.
struct Target {
    plat::forms::Form* form = nullptr;
    // Null with form set means that the window itself is the target, as for "Hauptmaske" and
    // "Top".
    plat::forms::Control* control = nullptr;
    explicit operator bool() const { return form != nullptr; }
};

// Splits at the first dot: "Hauptmaske.Feld(0)" gives the window Hauptmaske and the control
// Feld(0); a path without a dot is a window alone.
Target resolve(plat::forms::Application& app, const QString& path) {
    const qsizetype dot = path.indexOf(QLatin1Char('.'));
    const QString window = dot < 0 ? path : path.left(dot);
    if (!app.registry().byName(window) && !app.loadedByName(window))
        return {};
    plat::forms::Form* f = app.byName(window);
    if (!f)
        return {};
    if (dot < 0)
        return {f, nullptr};
    plat::forms::Control* c = f->control(path.mid(dot + 1));
    // A missing control gives an empty target, not the form: otherwise a colour or caption meant
    // for the control would be set on the whole window.
    return c ? Target{f, c} : Target{};
}

// For this and writeProperty the target has to be tested first: an empty one has a null form,
// which is used when there is no control.
QVariant readProperty(const Target& t, const QString& property) {
    return t.control ? t.control->get(property) : t.form->get(property);
}

bool writeProperty(const Target& t, const QString& property, const QVariant& v) {
    return t.control ? t.control->set(property, v) : t.form->set(property, v);
}

// A carried item goes back as it was read: numbers bare, flags as flags, the rest quoted.
void writeCarried(plat::sys::SeqFileWriter& out, Kind kind, const QString& text) {
    // Each way out of this method writes exactly one item, since a skipped one would move all
    // later items up by a position.
    bool ok = false;
    switch (kind) {
    case Kind::Number: {
        // Parsed with the C locale, so the decimal sign is a point whatever the system's settings.
        const double v = QLocale::c().toDouble(text.trimmed(), &ok);
        if (ok)
            return out.writeSingle(v);
        break;
    }
    case Kind::Colour:
    case Kind::Check: {
        const qint64 v = text.trimmed().toLongLong(&ok);
        if (ok)
            return out.writeInt(kind == Kind::Colour ? SettingsConversion::signedLong(v) : v);
        break;
    }
    case Kind::Boolean:
        if (const auto b = SettingsConversion::toBoolean(text))
            return out.writeBool(*b);
        break;
    default:
        break;
    }
    // Reached by the text kinds, by Carried, and by a number, colour or flag that does not parse,
    // so its text is kept as it stands.
    out.writeText(text);
}

// The note template is rich text; a double quote in it would end the item early, so it
// goes in as the RTF escape that reads back as the same character.
QString rtfWithoutQuotes(QString rtf) {
    // 22 is the hexadecimal code of the double quote, so say "hi" becomes say \'22hi\'22. The text
    // came by value, and the control's own is untouched.
    return rtf.replace(QLatin1Char('"'), QStringLiteral("\\'22"));
}

// The note template may hold pictures: far more than a text box.
constexpr qsizetype RtfMaxLength = 16 * 1024 * 1024;

// What the controls an item is put into can take: a place, size or font size beyond it
// would make the window system allocate without end.
std::optional<SettingsConversion::Range> rangeOfItem(int item) {
    // The first entry of the item whose property has a range decides. For item 24 malasp's Top is
    // tried before Label10's Caption; an entry without a range is passed over and the search goes
    // on.
    for (const ApplyItem& a : ApplyItems)
        if (a.item == item)
            if (auto range = SettingsConversion::rangeOf(QString::fromLatin1(a.property)))
                return range;
    // Items with no entry in ApplyItems, such as 30 to 33 and 50, end here, and so do those whose
    // properties have no range.
    return std::nullopt;
}

} // namespace

// Fills places 1 to ItemCount with texts; place 0 and those above stay as they were. The items are
// emptied before the file is opened, so no value of an earlier read stays behind when the file
// cannot be opened (false) or ends early.
bool PlannerSettingsFile::read(const QString& path, PlannerSettingsArray& settings) {
    for (int n = 1; n <= ItemCount; ++n)
        settings[size_t(n)].clear();
    plat::sys::SeqFileReader in;
    if (!in.open(path))
        return false;
    QString value;
    // A file with fewer items ends the loop early and still counts as read; the rest stay empty.
    // Each text is bounded before it is stored, so apply and write both get the bounded one. The
    // limit goes by position: the rich text, item 49, may be far longer than the others.
    for (int n = 1; n <= ItemCount && in.readValue(value); ++n)
        settings[size_t(n)] = SettingsConversion::bounded(
            value, rangeOfItem(n),
            WriteItems[n - 1].kind == Kind::Rtf ? RtfMaxLength : SettingsConversion::MaxTextLength);
    return true;
}

// Puts out the value a target holds now or, where there is none to read, the text carried in
// settings. The windows must still be usable when this runs, and resolve may load one that was not
// loaded yet.
PlannerSettingsFile::WriteResult PlannerSettingsFile::write(const QString& path,
                                                            plat::forms::Application& app,
                                                            const PlannerSettingsArray& settings) {
    plat::sys::SeqFileWriter out(path);
    for (const WriteItem& w : WriteItems) {
        const QString& carried = settings[size_t(w.item)];
        // Item 20 has no control but keeps its place in the file as an empty text; left out, item
        // 21 would be read as item 20.
        if (w.kind == Kind::Empty) {
            out.writeText(QString());
            continue;
        }
        const Target t = w.kind == Kind::Carried ? Target{} : resolve(app, QString::fromLatin1(w.path));
        const QVariant v = t ? readProperty(t, QString::fromLatin1(w.property)) : QVariant();
        // No window, no control or no value for the property: what was read goes back in the form
        // of its kind. Without a Form5, items 10 and 19 thus keep the text they were read with.
        // Carried items come here too, as they have no path to look up.
        if (!v.isValid()) {
            writeCarried(out, w.kind, carried);
            continue;
        }
        switch (w.kind) {
        case Kind::Text:
            out.writeText(v.toString());
            break;
        case Kind::Rtf:
            out.writeText(rtfWithoutQuotes(v.toString()));
            break;
        case Kind::Number:
            // Narrowed to single precision before it is written: 8.25 stays as it is, 0.1 becomes
            // the nearest float.
            out.writeSingle(double(float(v.toDouble())));
            break;
        case Kind::Colour: // signed 32 bits: system colours are negative
            out.writeInt(SettingsConversion::signedLong(v.toLongLong()));
            break;
        case Kind::Check:
            out.writeInt(v.toLongLong());
            break;
        case Kind::Boolean:
            out.writeBool(SettingsConversion::variantToBool(v));
            break;
        default:
            // Empty and Carried have left this pass above; a kind added without a case of its own
            // still writes one item here, and the later positions hold.
            writeCarried(out, w.kind, carried);
        }
    }
    WriteResult result;
    // The single writes are not checked one by one: commit tells for all of them whether the file
    // was written.
    result.ok = out.commit();
    if (!result.ok)
        result.error = out.errorString();
    return result;
}

// Goes through ApplyItems from top to bottom. A number, colour or flag that cannot be converted
// leaves its property as it is, so a damaged item does not stop the others. progress may be empty;
// otherwise it gets the splash bar's widths, rising from 2200 to 4500.
void PlannerSettingsFile::apply(plat::forms::Application& app, const PlannerSettingsArray& settings,
                                const std::function<void(int)>& progress) {
    std::set<plat::forms::Form*> placed; // windows an item placed or sized
    for (const ApplyItem& a : ApplyItems) {
        const QString& text = settings[size_t(a.item)];
        QVariant v;
        switch (a.conv) {
        // An empty text still makes a valid value, so a missing text item empties its target,
        // while a missing number leaves its target alone.
        case Conv::T:
            v = text;
            break;
        case Conv::N:
            if (const auto n = SettingsConversion::toSingle(text))
                v = *n;
            break;
        case Conv::NDot:
        case Conv::NDotLess2:
        case Conv::NDotRound:
        case Conv::X10: {
            if (text.trimmed().isEmpty())
                break;
            double n = SettingsConversion::leadingNumber(text);
            // Comes before the test for a size above 0, so "1.5" gives -0.5 and the label keeps
            // its size.
            if (a.conv == Conv::NDotLess2)
                n -= 2;
            if (a.conv == Conv::X10)
                v = int(std::lround(n * 10));
            else if (a.conv == Conv::NDotRound)
                v = int(std::lround(n));
            else if (n > 0)
                v = n;
            break;
        }
        case Conv::C:
            if (const auto c = SettingsConversion::toLong(text))
                v = qint64(*c);
            break;
        case Conv::B:
            if (const auto b = SettingsConversion::toBoolean(text))
                v = *b;
            break;
        case Conv::BValue:
            if (const auto b = SettingsConversion::toBoolean(text))
                v = *b ? 1 : 0;
            break;
        case Conv::I:
            if (const auto i = SettingsConversion::toInteger(text))
                v = *i;
            break;
        }
        // Converted first and looked up second: an entry without a value does not load its window.
        if (v.isValid())
            if (const Target t = resolve(app, QString::fromLatin1(a.path))) {
                writeProperty(t, QString::fromLatin1(a.property), v);
                if (placesWindow(a))
                    placed.insert(t.form);
            }
        // Outside the test above, so the bar moves on also when the item gave no value or its
        // window does not exist.
        if (a.progress && progress)
            progress(a.progress);
    }
    // Place and size come from separate entries, those of Hauptmaske far apart in the table, so a
    // window is fitted only once all are set; fitted earlier, it would be judged by a new place
    // with an old size.
    for (plat::forms::Form* f : placed)
        f->fitToScreen();
}

} // namespace orbendal
