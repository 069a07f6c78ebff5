/*
 * Registers the copy window with the function that wires its handlers; install gives the runtime
 * this registry before start asks it for the window.
 */
#include "tools/transvik/ProgramRegistry.h"

#include "platform/forms/Application.h"
#include "tools/transvik/copiarfrm.h"

namespace transvik {

plat::forms::FormRegistry ProgramRegistry::windows() {
    plat::forms::FormRegistry r;
    r.add<copiarfrm>(QStringLiteral("copiarfrm"), &copiarfrm::install);
    return r;
}

void ProgramRegistry::install(plat::forms::Application& app) {
    app.setRegistry(windows());
}

void ProgramRegistry::start(plat::forms::Application& app) {
    app.get<copiarfrm>().show();
}

} // namespace transvik
