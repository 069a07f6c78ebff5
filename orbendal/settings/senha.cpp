#include "orbendal/settings/senha.h"

#include "orbendal/settings/Styles.h"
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

bool senha::soundsOn() const {
    return plat::forms::Application::current().get<Styles>().SSCheck1.value() == 1;
}

bool senha::AskPassword(const QString& workDir) {
    auto& window = plat::forms::Application::current().get<senha>();
    window.workDir_ = workDir;
    return window.ask();
}

} // namespace orbendal
