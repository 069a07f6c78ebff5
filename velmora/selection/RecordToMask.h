#pragma once

#include "platform/db/Recordset.h"
#include "platform/db/Status.h"

#include <QString>

namespace velmora {

// Shows the current row of AddressRs in the entry mask of Hauptmaske and Aform, hands the
// entry to the dialer, sets the buttons and indicators that follow the entry, records the
// visit in the history when Label9 asks for it, selects the entry in the serial-letter list
// and shows its picture. An empty table, or no current row, clears the mask instead.
// The row is read whole first and kept as the entry shown (vm().Shown): the one place that
// sets it. A row another program deleted is said once, the list is read again and the
// entry now at its place is shown. When the row cannot be read (another program holds the
// file) the mask shows no entry, the commands on the shown entry are off, the user is
// told, and false comes back.
bool RecordToMask();

// After a store whose list could not be read again (said already): the stored entry, AddressRs's
// current row, shown as RecordToMask does when it can be read; otherwise nothing is said
// again and the boxes keep it as typed.
bool StoredEntryToMask();

// For a command on "the current entry": AddressRs back on the entry the main window shows,
// read whole as the file holds it now, and the mask showing that read (during an edit of
// it, the boxes keep the input). Only true lets the command act, on AddressRs's current
// row. Deleted by another program: said once, the list read again and the entry now at that
// place shown. In use: said; what is shown stays. No entry shown: false, nothing said.
bool ShownEntryNow();
// As ShownEntryNow, but the mask is left as it is when the entry is there: for a command that
// reads the entry again itself (an edit) and shows that read, so the boxes are filled once.
bool BackOnShownEntry();
// AddressRs stands where an entry another program deleted was (or at the place it had): that
// is said once, the list read again and the entry now at that place shown. False when the
// list cannot be read (said).
bool ShowEntryGone();
// "dataold" whose number no row of the set has now: when it names the entry shown before,
// AddressRs goes back to that one; deleted by another program since, that is said once and
// the entry now at its place shown. False when the number is not of the entry shown before.
bool ShowEntryShownBefore(const QString& number);
// For a command that also works on the boxes alone (during input, or with no entry shown):
// outside input the entry shown is read again as for ShownEntryNow. False only when that
// read failed (and was said): the command does nothing then.
bool ShownEntryNowOutsideInput();
// After a run over the list on a set of its own: the entry shown read again as the file
// holds it now. Deleted by another program meanwhile: the list read again and the entry now
// at that place shown, said unless the run has said that it met deleted entries. When the
// file cannot give it, what is shown stays.
void ShownEntryAfterRun(bool goneSaid);
// A way back to the entry shown after input in the boxes (a cancel): as ShownEntryNow, but
// when the file cannot give the entry the boxes show it again as it was shown.
bool BackToShownEntry();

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
