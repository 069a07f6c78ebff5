#include "orbendal/settings/senha.h"

#include "orbendal/core/Orbendal.h"
#include "orbendal/core/PlannerSound.h"
#include "platform/forms/Application.h"

namespace orbendal {

namespace {

const plat::shared::PasswordProgram kProgram{
    .fileName = QStringLiteral("Plenvo.pwd"),
    .spaceHint = QStringLiteral("Leerstelle"),
    .programName = QStringLiteral("Orbendal"),
    .prompt = QStringLiteral("Password eingeben"),
    .boxCaption = QStringLiteral("Password:"),
    .cancelCaption = QStringLiteral("Cancel"),
    .endCaption = QStringLiteral("Programm beenden"),
};

} // namespace

senha::senha() : PasswordWindow(kProgram) {}

QString senha::workDir() const {
    return om().PlannerWorkDir;
}

bool senha::soundsOn() const {
    return PlannerSound::enabled();
}

bool senha::AskPassword() {
    auto& app = plat::forms::Application::current();
    auto& window = app.get<senha>();
    window.Text2.setText(QString());
    window.show(plat::forms::vbModal);
    return !app.ended();
}

} // namespace orbendal
