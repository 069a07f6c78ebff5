/*
 * Runs the install step of eight parts of the main window on the same Hauptmaske, in a fixed
 * order. The key and exit parts assign window handlers such as onKeyDown and onUnload directly, so
 * another part must not assign these again.
 */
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
}

} // namespace velmora
