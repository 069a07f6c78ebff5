#pragma once

#include <QString>

namespace velmora {

// A way of the user to an entry of a list of hits (a result line, a grid or table line, the
// navigator): the main window goes to the entry with this running number, read whole, or
// stays on the entry it shows, AddressRs with it.
//   Yes: shown. Unread: the file could not be read; the user has been told. Gone: another
//   program deleted the entry since the list was made; the user has been told once, the
//   list was read again and the window still shows its entry.
enum class Reached { Yes, Unread, Gone };
// With visit, the entry shown counts as a visit for the history (REPLAY ON).
Reached ShowChosenEntry(qint64 number, bool visit = false);

// An entry of a list of hits another program deleted: said once, the main list read again
// without it, the window and AddressRs on the entry shown.
void ChosenEntryGone();

// A search that cannot read the file says why, once; what the window shows stays.
void SearchUnread(const QString& why);

} // namespace velmora
