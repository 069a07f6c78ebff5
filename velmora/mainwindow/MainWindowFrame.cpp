#include "velmora/mainwindow/MainWindowFrame.h"

#include "velmora/mainwindow/BankActions.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainMenus.h"
#include "velmora/mainwindow/MainWindowExit.h"
#include "velmora/mainwindow/MainWindowKeys.h"
#include "velmora/mainwindow/MainWindowResize.h"
#include "velmora/mainwindow/NotesBox.h"
#include "velmora/mainwindow/SidePages.h"
#include "velmora/mainwindow/StatusLine.h"

#if __has_include("velmora/entry/EntryHandlers.h")
#include "velmora/entry/EntryHandlers.h"
#define VELMORA_ENTRY_HANDLERS 1
#endif
#if __has_include("velmora/selection/SelectionHandlers.h")
#include "velmora/selection/SelectionHandlers.h"
#define VELMORA_SELECTION_HANDLERS 1
#endif

namespace velmora {

void MainWindowFrame::install(Hauptmaske& hm) {
    MainWindowResize::install(hm);
    SidePages::install(hm);
    BankActions::install(hm);
    MainWindowKeys::install(hm);
    MainWindowExit::install(hm);
    MainMenus::install(hm);
    StatusLine::install(hm);
    NotesBox::install(hm);
#ifdef VELMORA_ENTRY_HANDLERS
    installEntryHandlers(hm);
#endif
#ifdef VELMORA_SELECTION_HANDLERS
    installSelectionHandlers(hm);
#endif
}

} // namespace velmora
