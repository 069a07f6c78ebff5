#pragma once

#include "platform/db/Recordset.h"
#include "platform/db/Status.h"

#include <QString>

namespace velmora {

// Shows the current row of AddressRs in the entry mask of Hauptmaske and Aform, hands the
// entry to the dialer, sets the buttons and indicators that follow the entry, records the
// visit in the history when Label9 asks for it, selects the entry in the serial-letter list
// and shows its picture. An empty table, or no current row, clears the mask instead.
// The row is read whole first: when it cannot be read (another program holds the file) the
// mask shows no entry, the commands on the shown entry are off, the user is told, and
// false comes back.
bool RecordToMask();

// Whether a move of AddressRs went ahead. One that could not read its entry (another program
// holds the file) left the set on the entry shown: the user is told, and false comes back. A
// move off an end or in an empty set is no failure to tell.
bool EntryMoved(const plat::db::Status& st);

// A list of entries about to take AddressRs's place, on its first entry read whole: a list
// the file cannot give now (its keys or its first entry) is refused with the reason, so the
// list and the entry shown stay as they were.
plat::db::Status FirstEntryRead(plat::db::Recordset& rs);

// A find of AddressRs (or of rs): on its hit, no hit (the set stayed), or unread: the file
// could not be read, the set stayed on the entry shown and the user has been told.
enum class Found { Yes, No, Unread };
Found FindAddress(const QString& criterion);
Found FindAddress(plat::db::Recordset& rs, const QString& criterion);

} // namespace velmora
