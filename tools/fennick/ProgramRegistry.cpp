/*
 * Tells the application which two windows exist and which function wires each of them, then shows
 * the data window; the registry must be installed before start asks the application for that
 * window.
 */
#include "tools/fennick/ProgramRegistry.h"

#include "platform/forms/Application.h"
#include "tools/fennick/AboutBox.h"
#include "tools/fennick/fDataForm.h"

namespace fennick {

plat::forms::FormRegistry ProgramRegistry::windows() {
    plat::forms::FormRegistry r;
    r.add<fDataForm>(QStringLiteral("fDataForm"), &fDataForm::install);
    r.add<AboutBox>(QStringLiteral("AboutBox"), &AboutBox::install);
    return r;
}

void ProgramRegistry::install(plat::forms::Application& app) {
    app.setRegistry(windows());
}

void ProgramRegistry::start(plat::forms::Application& app) {
    app.get<fDataForm>().show();
}

} // namespace fennick
