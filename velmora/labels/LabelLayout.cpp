/*
 * Keeps a label sheet's settings as texts, one per row of the Values table. The table ties each
 * control to its initial text, its places in the layout file and its settings item; a row's
 * position there is also its position in values_, so Count must grow with the table. Access by
 * control name goes through find. The texts are converted only when scan or number is called, so
 * an unusable text stays stored and merely reads as 0.
 */
#include "velmora/labels/LabelLayout.h"

#include "velmora/labels/LabelRules.h"

namespace velmora {

namespace {
using K = LabelValueKind;
// clang-format off
const LabelValue Values[] = {
    {"Text5", -1, K::Text, "0", 1, 0, 1},
    {"Text6", -1, K::Text, "0", 2, 0, 2},
    {"Text3", -1, K::Text, "0.3", 3, 0, 3},
    {"Text4", -1, K::Text, "0.3", 4, 0, 4},
    {"tabh", -1, K::Text, "4.5", 5, 0, 5},
    {"Text1", -1, K::Text, "3", 6, 0, 6},
    {"Text2", -1, K::Text, "3", 7, 0, 7},
    {"Text7", -1, K::Text, "12", 8, 0, 8},
    {"Text8", -1, K::Text, "ARIAL", 9, 0, 9},
    {"dishor", -1, K::Text, "0.1", 10, 0, 10},
    {"disver", -1, K::Text, "0.1", 11, 0, 11},
    {"Quantidade", -1, K::Text, "1", 12, 0, 12},
    {"colunas", -1, K::Text, "1", 13, 0, 13},
    {"HScroll1", -1, K::Scroll, "1", 14, 0, 0},
    {"HScroll2", -1, K::Scroll, "1", 15, 0, 0},
    {"Check3", -1, K::Check, "0", 16, 0, 38},
    {"Check1", -1, K::Check, "0", 17, 0, 39},
    {"Check2", -1, K::Check, "0", 18, 0, 40},
    {"Check4", -1, K::Check, "0", 19, 0, 44},
    {"Check5", -1, K::Check, "0", 20, 31, 71},
    {"Text10", -1, K::Text, "Tel.:", 21, 37, 72},
    {"InfoFontname", -1, K::Text, "ARIAL", 22, 0, 73},
    {"InfoFontsize", -1, K::Text, "10", 23, 0, 74},
    {"Infoforecolor", -1, K::Colour, "16711680", 24, 0, 75},
    {"Campoforecolor", -1, K::Colour, "0", 25, 0, 76},
    {"Check10", -1, K::Check, "0", 26, 0, 77},
    {"Check20", -1, K::Check, "0", 27, 0, 78},
    {"impbordavertical", -1, K::Text, "", 28, 0, 195},
    {"impborda", -1, K::Text, "", 29, 0, 196},
    {"Text15", -1, K::Text, "Cel.:", 30, 0, 46},
    {"Combo1", 0, K::Combo, "", 32, 0, 16},
    {"Combo1", 1, K::Combo, "", 33, 0, 17},
    {"Combo1", 2, K::Combo, "", 34, 0, 18},
    {"Combo1", 3, K::Combo, "", 35, 0, 19},
    {"Combo1", 4, K::Combo, "", 36, 0, 20},
    {"paginas", -1, K::Text, "1", 38, 0, 0},
    {"Check6", -1, K::Check, "0", 39, 0, 64},
    {"Label38", -1, K::Caption, "0", 40, 0, 98},
    {"Text13", -1, K::Text, "0", 41, 0, 103},
    {"bordercolor", -1, K::Colour, "0", 42, 0, 165},
    {"Label32", -1, K::Caption, "0", 43, 0, 191},
    {"Label33", -1, K::Caption, "5000", 44, 0, 192},
    {"Label34", -1, K::Caption, "0", 45, 0, 193},
    {"Check7", -1, K::Check, "0", 0, 0, 49},
};
// clang-format on
static_assert(std::size(Values) == LabelLayout::Count);
} // namespace

// Row i here describes at(i) of a layout; the array is static, so the span stays valid.
std::span<const LabelValue> LabelLayout::table() {
    return Values;
}

// Name and index must both match: Combo1 is found only with an element from 0 to 4, and the
// default -1 finds none of its rows.
int LabelLayout::find(const QString& control, int index) {
    for (int i = 0; i < Count; ++i)
        if (Values[i].index == index &&
            control.compare(QLatin1String(Values[i].control), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

LabelLayout::LabelLayout() {
    for (int i = 0; i < Count; ++i)
        values_[i] = QString::fromLatin1(Values[i].initial);
}

// An unknown control gives an empty text, so a mistyped name raises no error and then counts as 0
// in number.
QString LabelLayout::text(const char* control, int index) const {
    const int row = find(QString::fromLatin1(control), index);
    return row < 0 ? QString() : values_[row];
}

// A value for an unknown control is dropped without a sign to the caller.
void LabelLayout::set(const char* control, int index, const QString& value) {
    const int row = find(QString::fromLatin1(control), index);
    if (row >= 0)
        values_[row] = value;
}

double LabelLayout::scan(const char* control) const {
    return LabelRules::scan(text(control));
}

// Blanks around the digits are allowed, but "1.5" or a value too large for 64 bits gives 0.
qint64 LabelLayout::number(const char* control) const {
    bool ok = false;
    const qint64 v = text(control).trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

} // namespace velmora
