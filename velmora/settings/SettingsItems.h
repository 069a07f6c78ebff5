#pragma once

#include "platform/forms/ControlRef.h"
#include "platform/system/SettingsConversion.h"

#include <QVariant>
#include <array>
#include <optional>

namespace velmora::settings {

// How one value of velmora.cfg is written.
enum class Encoding { Text, Boolean, Integer, Long, Single };

// Where the writer takes a value from.
enum class Source {
    Control, // a property of a live control (or of a window itself)
    Carried, // the element of Settings with the item's number, unchanged
    Literal, // a fixed text
    Empty    // always the empty text
};

struct SettingsItem {
    int number = 0;
    Encoding encoding = Encoding::Text;
    Source source = Source::Carried;
    plat::forms::ControlRef control; // Source::Control
    QString property;                // Source::Control
    QString literal;                 // Source::Literal
};

// Items the program reads by meaning; the others go only through the item table.
namespace item {
constexpr int LabelQuantity = 12; // label sheet: quantity (0 is read as 1)
constexpr int LabelColumns = 13;  // label sheet: columns (0 is read as 1)
constexpr int TypeNames = 21;     // the seven type names, one item each
constexpr int Label36Caption = 29;
constexpr int FieldCaptionBack = 30; // back colour of the field captions
constexpr int DataoldCaption = 31;
constexpr int QuickSearchTop = 58;
constexpr int QuickSearchLeft = 59;
constexpr int SortPosition = 65;   // sort position 1..25; none sorts by the running number (21)
constexpr int SortDescending = 66; // "True" for Z to A
constexpr int SortWindowTop = 67;
constexpr int SortWindowLeft = 68;
constexpr int ExportHorizontal = 70; // text export: one line per entry
constexpr int LabelInfoFontSize = 74;
constexpr int MainBack = 81;         // back colour of the main window
constexpr int FieldCaptionFore = 82; // fore colour of the field captions
constexpr int FieldBack = 90;        // colours of the entry boxes
constexpr int FieldFore = 91;
constexpr int HistoryTop = 114; // the history window's place and size
constexpr int HistoryLeft = 115;
constexpr int HistoryHeight = 116;
constexpr int HistoryWidth = 117;
constexpr int SearchTop = 119;
constexpr int SearchLeft = 120;
constexpr int FieldFontName = 121; // font of the entry boxes
constexpr int FieldFontSize = 122;
constexpr int FieldFontBold = 123;
constexpr int FieldFontItalic = 124;
constexpr int Picture = 125; // picture file of the splash and the main window
constexpr int NavigatorTop = 126;
constexpr int NavigatorLeft = 127;
constexpr int NavigatorOptionCaptions = 128; // captions of the navigator's search options 28..31
constexpr int ColumnWidths = 136;            // list column widths; the first three fall back to 20
constexpr int InfoPageText2 = 141;           // the info print page Form6
constexpr int InfoPageText3 = 142;
constexpr int InfoPageImpinf = 143;
constexpr int InfoPageFontName = 144;
constexpr int InfoPageFontSize = 145;
constexpr int InfoPageFontBold = 146;
constexpr int InfoPageFontItalic = 147;
constexpr int InfoPageColour = 148;
constexpr int InfoPageLabel3 = 149;
constexpr int InfoPageImpsoc = 150;
constexpr int ExtraProgram = 156;      // the additional program shown on the main window
constexpr int FixedCaptions = 166;     // captions of beschreibungnum(0..2), written as fixed texts
constexpr int GridSearch = 175;        // grid search on
constexpr int TypeFilter = 190;        // type filter chosen in the type list
constexpr int LabelScrollValues = 191; // label sheet: three margins, caption and scroll value each
} // namespace item

constexpr int SettingsItemCount = 196;

// The module's settings array: elements 1..196 hold the items by position.
using SettingsArray = std::array<QString, 201>;

// The 196 items of velmora.cfg; element 0 is unused so that items[i].number == i.
const std::array<SettingsItem, SettingsItemCount + 1>& settingsItems();

// A label quantity or column count of 0 would print nothing: such an item becomes 1.
void countAtLeastOne(SettingsArray& settings, int number);

// A label count (across, down, sheets): the count's scroll bar goes to 999.
constexpr plat::sys::SettingsConversion::Range LabelCountRange{1, 999};

// What the control an item feeds can take: a number beyond it would drive a loop or a
// size (a label count, a window, a font, a list column). None for free texts.
std::optional<plat::sys::SettingsConversion::Range> itemRange(int number);

// An item's text as the value of a control property of its encoding; nothing when the
// text does not read as that encoding.
std::optional<QVariant> controlValue(const QString& text, Encoding encoding);

} // namespace velmora::settings
