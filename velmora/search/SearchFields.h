#pragma once

#include <QString>
#include <span>

namespace velmora {

// How a hit of the one-field search is written in its result list.
enum class ResultLayout { General, Firm, FirstName };

// One field button of the quick search window: what the one-field search looks in, the
// button's place inside its frame, the function key that chooses it and the line layout
// of its hits.
struct QuickSearchField {
    int index;              // Command1(index), SearchField
    const char* column;     // column of the address table
    const char* caption;    // button caption ("&" marks the Alt key)
    int key;                // function key code, 0 for none
    double left, top;       // in the frame, twips
    double width;           // 1200 or 2425
    const char* noticeName; // name in the not-found notice, "" = the column in capitals
    ResultLayout layout;
};

// One column the all-field search looks at, in its order, with the main window's caption
// label shown before the value ("" = the running-number label).
struct AllFieldColumn {
    int index; // SearchField, 1..29
    const char* column;
    const char* captionLabel;
    int captionIndex;
};

// One option of the syllable search window.
struct SyllableOption {
    int index;
    const char* caption;
    const char* column;
    bool visible;
};

class SearchFields {
public:
    static std::span<const QuickSearchField> quick();
    static const QuickSearchField* quick(int index);
    // The field button a function key chooses; nullptr for other keys.
    static const QuickSearchField* quickByKey(int keyCode);
    static constexpr int kRunningNumberButton = 28;

    static std::span<const AllFieldColumn> allFields();
    static std::span<const SyllableOption> syllableOptions();
};

} // namespace velmora
