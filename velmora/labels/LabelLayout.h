#pragma once

#include <QString>

#include <array>
#include <span>

namespace velmora {

// How a layout value is held by its control.
enum class LabelValueKind {
    Text,    // a text box's text
    Caption, // a label's caption
    Combo,   // the text of one of the line lists Combo1(0..4)
    Check,   // a check box's value, 0 / 1 / 2
    Colour,  // a colour swatch's back colour, the old colour number
    Scroll,  // a scroll bar's position
};

// One stored value of a label sheet: the control that holds it, its initial value, its
// places in the layout file (.ecf, 1-based; 0 = not there) and in velmora.cfg (0 = not
// there). The one table of these drives the window's initial state, the file and the
// settings.
struct LabelValue {
    const char* control;
    int index; // element of Combo1, else -1
    LabelValueKind kind;
    const char* initial;
    int filePlace;
    int fileSecondPlace; // a few values are written twice
    int settingsItem;
};

// The values of one label sheet, as a value: the painters read it, the file writes it,
// the layout window makes it from its controls.
class LabelLayout {
public:
    static constexpr int Count = 44;

    static std::span<const LabelValue> table();
    // The row of a control; -1 when it holds no stored value.
    static int find(const QString& control, int index = -1);

    // Every value at its initial state.
    LabelLayout();

    QString text(const char* control, int index = -1) const;
    void set(const char* control, const QString& value) { set(control, -1, value); }
    void set(const char* control, int index, const QString& value);
    QString at(int row) const { return values_[row]; }
    void setAt(int row, const QString& value) { values_[row] = value; }

    // The leading number of a text ("." as the only decimal point, 0 when none).
    double scan(const char* control) const;
    // Check boxes, colours, scroll positions; 0 when the text is no whole number.
    qint64 number(const char* control) const;
    // A check box counts as set only at 1 (2 is grey).
    bool on(const char* control) const { return number(control) == 1; }

    bool operator==(const LabelLayout&) const = default;

private:
    std::array<QString, Count> values_;
};

} // namespace velmora
