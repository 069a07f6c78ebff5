#include "orbendal/app/ProgramRegistry.h"

#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/Orbendal.h"
#include "orbendal/core/Startup.h"
#include "orbendal/settings/AboutBox.h"
#include "orbendal/settings/Message.h"
#include "orbendal/settings/Styles.h"
#include "orbendal/settings/senha.h"
#include "platform/forms/Application.h"

namespace orbendal {

plat::forms::FormRegistry ProgramRegistry::windows() {
    plat::forms::FormRegistry r;
    // Planner core
    r.add<Hauptmaske>(QStringLiteral("Hauptmaske"));
    // Settings, password, about
    r.add<Styles>(QStringLiteral("Styles"));
    r.add<AboutBox>(QStringLiteral("AboutBox"));
    r.add<senha>(QStringLiteral("senha"));
    r.add<Message>(QStringLiteral("Message"));
    return r;
}

void ProgramRegistry::install(plat::forms::Application& app) {
    reset();
    app.setRegistry(windows());
}

void ProgramRegistry::start(plat::forms::Application&) {
    Main();
}

void ProgramRegistry::reset() {
    Orbendal::reset();
}

} // namespace orbendal
