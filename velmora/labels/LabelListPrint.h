#pragma once

namespace velmora {

// The label list: one label for every entry of AddressRs in its order, column by column
// down the sheet, a new sheet when all columns are used, in the layout of the layout
// window. The notice window shows the progress; AddressRs is back on its entry after.
class LabelListPrint {
public:
    static void PrintLabels();
};

} // namespace velmora
