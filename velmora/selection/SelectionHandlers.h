#pragma once

namespace velmora {

class Hauptmaske;

// Hooks the selection, sort order, navigator, history and export into the main window:
// the windows known by name, the three toolbar buttons, and the writer of lastuser.dat.
void installSelectionHandlers(Hauptmaske& hm);

} // namespace velmora
