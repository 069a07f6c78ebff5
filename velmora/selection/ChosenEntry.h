#pragma once

#include <QString>

namespace velmora {

// A way of the user to an entry of a list of hits (a result line, a grid or table line, the
// navigator): the main window goes to the entry with this running number, read whole, or
// stays on the entry it shows, AddressRs with it.
//   Yes: shown. Unread: the file could not be read; the user has been told. Gone: another
//   program deleted the entry since the list was made; the user has been told once, the
//   list was read again and the window still shows its entry. Absent (ShowEntryByNumber
//   only): the main list holds no entry of that number; nothing said, nothing moved.
enum class Reached { Yes, Unread, Gone, Absent };
// With visit, the entry shown counts as a visit for the history (REPLAY ON).
Reached ShowChosenEntry(qint64 number, bool visit = false);
// The same for a number that need not be in the main list (typed, a link, or a line kept
// from an earlier session or since the program's own changes): Gone only for an entry the
// list holds and the file no longer does.
Reached ShowEntryByNumber(qint64 number, bool visit = false);

// An entry of a list of hits another program deleted: said once, the main list read again
// without it, the window and AddressRs on the entry shown.
void ChosenEntryGone();

// The main list read again (rows written elsewhere may have moved or left it), back on the
// entry the window shows, which is shown again as the file holds it now. AddressRs takes the
// new list only once it stands there: a list or entry the file cannot give now is said and
// changes nothing (false). The entry shown deleted by another program is said once and the
// entry now at its place shown.
bool ReadMainListAgain();

// A search that cannot read the file says why, once; what the window shows stays.
void SearchUnread(const QString& why);

} // namespace velmora
