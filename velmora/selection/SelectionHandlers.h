#pragma once

namespace velmora {

class Hauptmaske;

// Hooks the selection, sort order, navigator, history and export into the main window:
// the three toolbar buttons.
void installSelectionHandlers(Hauptmaske& hm);

} // namespace velmora
