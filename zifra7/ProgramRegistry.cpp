/*
 * Lists the program's one window under the name Calculator, hands that list to the application and
 * shows the window; main calls install before start.
 */
#include "zifra7/ProgramRegistry.h"

#include "platform/forms/Application.h"
#include "zifra7/Calculator.h"

namespace zifra7 {

plat::forms::FormRegistry ProgramRegistry::windows() {
    plat::forms::FormRegistry r;
    r.add<Calculator>(QStringLiteral("Calculator"), &Calculator::install);
    return r;
}

void ProgramRegistry::install(plat::forms::Application& app) {
    app.setRegistry(windows());
}

void ProgramRegistry::start(plat::forms::Application& app) {
    app.get<Calculator>().show();
}

} // namespace zifra7
