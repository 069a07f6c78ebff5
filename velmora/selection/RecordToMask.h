#pragma once

namespace velmora {

// Shows the current row of AddressRs in the entry mask of Hauptmaske and Aform, hands the
// entry to the dialer, sets the buttons and indicators that follow the entry, records the
// visit in the history when Label9 asks for it, selects the entry in the serial-letter list
// and shows its picture. An empty table, or no current row, clears the mask instead.
// The row is read whole first: when it cannot be read (another program holds the file) the
// mask shows no entry, the commands on the shown entry are off, the user is told, and
// false comes back.
bool RecordToMask();

} // namespace velmora
