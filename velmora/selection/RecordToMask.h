#pragma once

namespace velmora {

// Shows the current row of AddressRs in the entry mask of Hauptmaske and Aform, hands the
// entry to the dialer, sets the buttons and indicators that follow the entry, records the
// visit in the history when Label9 asks for it, selects the entry in the serial-letter list
// and shows its picture. An empty table, or no current row, clears the mask instead.
void RecordToMask();

} // namespace velmora
