#include "velmora/mainwindow/MainWindowFrame.h"

#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowResize.h"
#include "velmora/mainwindow/SidePages.h"

#if __has_include("velmora/entry/EntryHandlers.h")
#include "velmora/entry/EntryHandlers.h"
#define VELMORA_ENTRY_HANDLERS 1
#endif

namespace velmora {

void MainWindowFrame::install(Hauptmaske& hm) {
    MainWindowResize::install(hm);
    SidePages::install(hm);
#ifdef VELMORA_ENTRY_HANDLERS
    installEntryHandlers(hm);
#endif
}

} // namespace velmora
