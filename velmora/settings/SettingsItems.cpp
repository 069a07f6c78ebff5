/*
 * Defines where each of the 196 positions of the settings file gets its value and how its text is
 * checked. A compact table of rows is expanded on first use into one SettingsItem per number,
 * which the writer then walks to find control, property and encoding. Numbers without a row,
 * literal or reserved place keep the carried source and pass through Settings unchanged. For the
 * way back, itemRange supplies the limits applied while reading, and controlValue turns an item's
 * text into a typed property value. Positions are the file format, so a changed number changes the
 * meaning of files already saved.
 */
#include "velmora/settings/SettingsItems.h"

#include "platform/system/SettingsConversion.h"

#include <initializer_list>

namespace velmora::settings {

using plat::forms::ControlRef;

namespace {

using E = Encoding;

// One row: consecutive items from `first`, one per control name, all of one window,
// property and encoding. A name "feld(0)" is an element of a control array; an empty
// name is the window itself.
struct ControlRow {
    // Item number of the first name; the names after it count up by one. The row at 1 has 13
    // names, so Quantidade becomes item 12 and colunas item 13, matching LabelQuantity and
    // LabelColumns.
    int first;
    E encoding;
    const char* window;
    const char* property;
    std::initializer_list<const char*> controls;
};

// Numbers skipped between rows are carried unless set as literal or reserved: the first row ends
// at 13 and the next starts at 16, so 14 and 15 come from Settings. Rows must not overlap, since a
// later row would overwrite the earlier item without notice. Inserting a name in the middle of a
// row renumbers the rest of that row.
const ControlRow kControlRows[] = {
    {1,
     E::Text,
     "etiquet",
     "Text",
     {"Text5", "Text6", "Text3", "Text4", "tabh", "Text1", "Text2", "Text7", "Text8", "dishor", "disver",
      "Quantidade", "colunas"}},
    {16, E::Text, "etiquet", "Text", {"Combo1(0)", "Combo1(1)", "Combo1(2)", "Combo1(3)", "Combo1(4)"}},
    {21, E::Text, "Hauptmaske", "Text", {"Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8"}},
    {29, E::Text, "Hauptmaske", "Caption", {"Label36"}},
    {31, E::Text, "Hauptmaske", "Caption", {"dataold"}},
    {32,
     E::Boolean,
     "config",
     "Value",
     {"SSCheck4", "SSCheck5", "SSCheck6", "SSCheck7", "SSCheck8", "SSCheck1"}},
    {38, E::Integer, "etiquet", "Value", {"Check3", "Check1", "Check2"}},
    {44, E::Integer, "etiquet", "Value", {"Check4"}},
    {45, E::Text, "config", "Text", {"Text1"}},
    {46, E::Text, "etiquet", "Text", {"Text15"}},
    {47, E::Boolean, "config", "Value", {"SSCheck9", "SSCheck10"}},
    {49, E::Integer, "etiquet", "Value", {"Check7"}},
    {56, E::Single, "Hauptmaske", "Top", {""}},
    {57, E::Single, "Hauptmaske", "Left", {""}},
    {62, E::Text, "Form5", "Text", {"Text3", "Text2"}},
    {64, E::Integer, "etiquet", "Value", {"Check6"}},
    {65, E::Text, "Hauptmaske", "Caption", {"currentindex"}},
    {69, E::Boolean, "config", "Value", {"Check3D6"}},
    {71, E::Integer, "etiquet", "Value", {"Check5"}},
    {72, E::Text, "etiquet", "Text", {"Text10", "InfoFontname", "InfoFontsize"}},
    {75, E::Long, "etiquet", "BackColor", {"Infoforecolor", "Campoforecolor"}},
    {77, E::Integer, "etiquet", "Value", {"Check10", "Check20"}},
    {79, E::Text, "config", "Text", {"Text20", "Text21"}},
    {81, E::Long, "Hauptmaske", "BackColor", {""}},
    {82, E::Long, "config", "BackColor", {"Label34"}},
    {83, E::Text, "mala", "Caption", {"Label7"}},
    {90, E::Long, "Hauptmaske", "BackColor", {"feld(0)"}},
    {91, E::Long, "Hauptmaske", "ForeColor", {"feld(0)"}},
    {98, E::Text, "etiquet", "Caption", {"Label38"}},
    {101, E::Boolean, "config", "Value", {"Check3D7", "Check3D5"}},
    {103, E::Text, "etiquet", "Text", {"Text13"}},
    {106, E::Single, "Hauptmaske", "Height", {""}},
    {107, E::Single, "Hauptmaske", "Width", {""}},
    {118, E::Boolean, "config", "Value", {"Check3D8"}},
    {121, E::Text, "Hauptmaske", "FontName", {"feld(0)"}},
    {122, E::Single, "Hauptmaske", "FontSize", {"feld(0)"}},
    {123, E::Boolean, "Hauptmaske", "FontBold", {"feld(0)"}},
    {124, E::Boolean, "Hauptmaske", "FontItalic", {"feld(0)"}},
    {125, E::Text, "Hauptmaske", "Caption", {"Label17"}},
    {132, E::Text, "config", "Text", {"prefeld(0)", "prefeld(1)", "prefeld(2)", "prefeld(3)"}},
    {136, E::Text, "config", "Text", {"Text12", "Text13", "Text14", "Text8", "Text9"}},
    {151, E::Boolean, "config", "Value", {"Check3D3", "SSCheck3"}},
    {153, E::Text, "config", "Text", {"Text15", "Text16", "Text17", "Text18"}},
    {157, E::Boolean, "config", "Value", {"Check3D10", "Check3D11", "SSCheck2"}},
    {162, E::Boolean, "config", "Value", {"Check3D9", "Check3D12", "Check3D13"}},
    {165, E::Long, "etiquet", "BackColor", {"bordercolor"}},
    {169,
     E::Text,
     "Hauptmaske",
     "Caption",
     {"beschreibungnum(3)", "beschreibungnum(4)", "beschreibungnum(5)", "beschreibungnum(6)",
      "beschreibungnum(7)"}},
    {174, E::Text, "Form6", "Caption", {"Label4"}},
    {175, E::Boolean, "config", "Value", {"SSCheck11"}},
    {176, E::Text, "config", "Text", {"Text2"}},
    {191, E::Text, "etiquet", "Caption", {"Label32", "Label33", "Label34"}},
    {194, E::Long, "config", "ForeColor", {"Label34"}},
    {195, E::Text, "etiquet", "Text", {"impbordavertical", "impborda"}},
};

// Captions of the main window's first three number fields: written as these texts
// whatever the labels show.
const struct {
    int number;
    const char* text;
} kLiterals[] = {{166, "E-Mail 1:"}, {167, "E-Mail 2:"}, {168, "Homepage:"}};

// Written empty, read back like every item and used by nothing.
constexpr int kFirstReserved = 177;
// Inclusive, so 13 items are written empty; 190 after it is carried again.
constexpr int kLastReserved = 189;

} // namespace

const std::array<SettingsItem, SettingsItemCount + 1>& settingsItems() {
    // Built once, on the first call, and constant afterwards; C++ makes sure that two threads
    // calling at the same time still build it only once. Callers may hold on to the reference
    // while the program runs.
    static const std::array<SettingsItem, SettingsItemCount + 1> items = [] {
        std::array<SettingsItem, SettingsItemCount + 1> t;
        // The steps below set no number, so this loop is what makes items[i].number equal i,
        // element 0 included.
        for (int i = 0; i <= SettingsItemCount; ++i)
            t[i].number = i; // carried text unless a row below says otherwise
        for (const auto& row : kControlRows) {
            int n = row.first;
            for (const char* name : row.controls) {
                // The index is not checked: the last row starts at 195 with two names and so ends
                // at 196, the last element of the table. A longer row there would write past it.
                SettingsItem& item = t[n++];
                item.encoding = row.encoding;
                item.source = Source::Control;
                item.control = ControlRef::parse(QString::fromLatin1(row.window), QString::fromLatin1(name));
                item.property = QString::fromLatin1(row.property);
            }
        }
        for (const auto& lit : kLiterals) {
            t[lit.number].source = Source::Literal;
            t[lit.number].literal = QString::fromLatin1(lit.text);
        }
        for (int n = kFirstReserved; n <= kLastReserved; ++n)
            t[n].source = Source::Empty;
        return t;
    }();
    return items;
}

void countAtLeastOne(SettingsArray& settings, int number) {
    // Judged by the number the text starts with, so "0" becomes "1" while "3" stays as it is.
    if (plat::sys::SettingsConversion::leadingNumber(settings[number]) == 0)
        settings[number] = QStringLiteral("1");
}

// Explicit ranges come first, then the general range of the property for items fed by a control,
// and nothing for the rest. The number must lie within the item table, which is indexed without a
// check; readInto keeps to 1 to 196.
std::optional<plat::sys::SettingsConversion::Range> itemRange(int number) {
    using plat::sys::SettingsConversion;
    using Range = SettingsConversion::Range;
    // The picture places' scroll bars as designed.
    static const struct {
        int first, last;
        Range range;
    } kRanges[] = {
        {item::LabelQuantity, item::LabelColumns, LabelCountRange},
        {8, 8, SettingsConversion::FontSize}, // the label font's size box
        {item::LabelInfoFontSize, item::LabelInfoFontSize, SettingsConversion::FontSize},
        {item::InfoPageFontSize, item::InfoPageFontSize, SettingsConversion::FontSize},
        {item::QuickSearchTop, item::QuickSearchLeft, SettingsConversion::WindowTwips},
        {item::SortWindowTop, item::SortWindowLeft, SettingsConversion::WindowTwips},
        {item::HistoryTop, item::HistoryWidth, SettingsConversion::WindowTwips},
        {item::SearchTop, item::SearchLeft, SettingsConversion::WindowTwips},
        {item::NavigatorTop, item::NavigatorLeft, SettingsConversion::WindowTwips},
        {52, 55, SettingsConversion::WindowTwips},   // the serial-letter list (and birthday list)
        {14, 15, SettingsConversion::WindowTwips},   // the quick search's result list: size
        {60, 61, SettingsConversion::WindowTwips},   // and place
        {92, 93, SettingsConversion::WindowTwips},   // the all-field result list: place
        {96, 97, SettingsConversion::WindowTwips},   // and size
        {160, 161, SettingsConversion::WindowTwips}, // the pick list
        {item::ColumnWidths, item::ColumnWidths + 2, {-1024, 1024}}, // characters of a list column
        {item::LabelScrollValues, item::LabelScrollValues, {-10000, 10000}},
        {item::LabelScrollValues + 1, item::LabelScrollValues + 1, {0, 30000}},
        {item::LabelScrollValues + 2, item::LabelScrollValues + 2, {-10000, 10000}},
    };
    // The first hit wins over the property's range. Item 12 needs that: its property is Text,
    // which says nothing of a count, yet LabelCountRange holds it to 1 to 999.
    for (const auto& r : kRanges)
        if (number >= r.first && number <= r.last)
            return r.range;
    const SettingsItem& it = settingsItems()[size_t(number)];
    // Item 122, for example, has no entry above and gets the range of its property FontSize.
    if (it.source == Source::Control)
        return SettingsConversion::rangeOf(it.property);
    return std::nullopt;
}

// Reverses the encoding used by the writer. Text succeeds even when empty; the other encodings
// give nothing when their conversion fails, so a caller can tell unreadable text from a real 0 or
// False.
std::optional<QVariant> controlValue(const QString& text, Encoding encoding) {
    using plat::sys::SettingsConversion;
    switch (encoding) {
    case Encoding::Text:
        return QVariant(text);
    case Encoding::Boolean:
        if (auto v = SettingsConversion::toBoolean(text))
            return QVariant(*v);
        break;
    case Encoding::Integer:
        if (auto v = SettingsConversion::toInteger(text))
            return QVariant(*v);
        break;
    case Encoding::Long:
        // Stored as int, so the QVariant has one fixed type whatever width toLong returns.
        if (auto v = SettingsConversion::toLong(text))
            return QVariant(int(*v));
        break;
    case Encoding::Single:
        if (auto v = SettingsConversion::toSingle(text))
            return QVariant(*v);
        break;
    }
    return std::nullopt;
}

} // namespace velmora::settings
