/*
 * Assembles the planner's windows into one registry and hands it to the window runtime. main()
 * calls install, then start, and calls reset on the way out through a scope guard. The state
 * handled here is global: the planner's module state, the printer hint and the program name used
 * for printing.
 */
#include "orbendal/app/ProgramRegistry.h"

#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/Orbendal.h"
#include "orbendal/core/Startup.h"
#include "orbendal/search/Form2.h"
#include "orbendal/search/Form6.h"
#include "orbendal/search/exprint.h"
#include "orbendal/search/search.h"
#include "orbendal/settings/AboutBox.h"
#include "orbendal/settings/Message.h"
#include "orbendal/settings/Styles.h"
#include "orbendal/settings/senha.h"
#include "orbendal/styles/Form5.h"
#include "orbendal/styles/StylesMenus.h"
#include "orbendal/styles/StylesWindow.h"
#include "orbendal/styles/dbselect.h"
#include "orbendal/views/Form4.h"
#include "orbendal/views/MainWindowViews.h"
#include "orbendal/views/mala.h"
#include "orbendal/views/malasp.h"
#include "orbendal/views/malaview.h"
#include "orbendal/views/mesviewer.h"
#include "platform/forms/Application.h"
#include "platform/print/PrinterSurface.h"

namespace orbendal {

// The name strings matter at run time: DayEditing asks for "Styles.Check3d2" as text and leaves
// out the change stamp when nothing is found, so a mismatch raises no error.
plat::forms::FormRegistry ProgramRegistry::windows() {
    plat::forms::FormRegistry r;
    // Planner core
    r.add<Hauptmaske>(QStringLiteral("Hauptmaske"));
    // Main window layout, keys, pictures, lists and month view
    r.wire<Hauptmaske>(&MainWindowViews::install);
    r.add<malasp>(QStringLiteral("malasp"))
        .add<mala>(QStringLiteral("mala"))
        .add<malaview>(QStringLiteral("malaview"));
    r.add<mesviewer>(QStringLiteral("mesviewer")).add<Form4>(QStringLiteral("Form4"));
    // Search, value list and page printing
    r.add<search>(QStringLiteral("search"))
        .add<Form2>(QStringLiteral("Form2"))
        .add<Form6>(QStringLiteral("Form6"));
    r.add<exprint>(QStringLiteral("exprint"));
    // Settings, password, about
    r.add<Styles>(QStringLiteral("Styles"), &StylesWindow::install);
    // A second routine for the main window, besides the views wired above.
    r.wire<Hauptmaske>(&StylesMenus::install);
    r.add<Form5>(QStringLiteral("Form5"));
    r.add<dbselect>(QStringLiteral("dbselect"), &dbselect::install);
    r.add<AboutBox>(QStringLiteral("AboutBox"), &AboutBox::install);
    r.add<senha>(QStringLiteral("senha"));
    r.add<Message>(QStringLiteral("Message"));
    return r;
}

// The reset comes first because it also clears the printer hint and program name set right after
// it.
void ProgramRegistry::install(plat::forms::Application& app) {
    reset();
    plat::print::PrinterSurface::setChoiceHint(Form6::printerChoiceHint());
    plat::print::Surface::setProgramName(QStringLiteral("Orbendal"));
    app.setRegistry(windows());
}

// Needs install to have run. Start-up may already end the program, so main() checks app.ended()
// before entering the event loop.
void ProgramRegistry::start(plat::forms::Application&) {
    Main();
}

// Runs before anything is set up as well as after a full session, so it must cope with both.
void ProgramRegistry::reset() {
    Orbendal::reset();
    plat::print::PrinterSurface::setChoiceHint({});
    plat::print::Surface::setProgramName({});
}

} // namespace orbendal
