/*
 * Passes the main window on to ToolbarButtons, where the toolbar handlers are installed.
 */
#include "velmora/selection/SelectionHandlers.h"

#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/selection/ToolbarButtons.h"

namespace velmora {

void installSelectionHandlers(Hauptmaske& hm) {
    ToolbarButtons::install(hm);
}

} // namespace velmora
