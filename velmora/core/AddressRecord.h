#pragma once

#include <array>

namespace velmora {

// The windows that hold the entry mask.
enum class MaskWindow { Hauptmaske, Aform };

// How a control carries its value.
enum class MaskKind {
    Text,      // text box: its text
    Caption,   // label: its caption
    RichText,  // rich-text box: the whole RTF document
    PlainText, // rich-text box: its plain text only
    TypeBoxes, // the seven check boxes Typenliste(0..6)
};

// One control of the entry mask; index -1 for a control that is not in an array.
struct MaskControl {
    MaskWindow window;
    const char* name;
    int index;
    MaskKind kind;
};

// One column of the address table and the control that shows it.
struct AddressColumn {
    const char* column;
    MaskControl control;
};

// The 89 columns of an address entry in the order the mask is written into the row.
extern const std::array<AddressColumn, 89> AddressColumns;

// The column of a name (case-insensitive), or nullptr.
const AddressColumn* findAddressColumn(const char* column);

} // namespace velmora
