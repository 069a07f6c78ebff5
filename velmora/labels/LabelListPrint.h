#pragma once

namespace velmora {

// The label list: one label for every entry of AddressRs in its order, column by column
// down the sheet, a new sheet when all columns are used, in the layout of the layout
// window. The notice window shows the progress. The run reads the entries from a copy of
// AddressRs's list: the main window and its set stay where the user has them.
class LabelListPrint {
public:
    static void PrintLabels();
};

} // namespace velmora
