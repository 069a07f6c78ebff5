#pragma once

namespace velmora {

class Hauptmaske;

// Hooks the entry editing into the main window: the edit, new-entry, delete and browse
// buttons, the data field boxes, the captions, the types, copy and paste.
void installEntryHandlers(Hauptmaske& hm);

} // namespace velmora
