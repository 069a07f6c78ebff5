#include "velmora/settings/senha.h"

#include "platform/forms/Application.h"
#include "velmora/core/Velmora.h"
#include "velmora/settings/Options.h"

namespace velmora {

namespace {

const plat::shared::PasswordProgram kProgram{
    .fileName = QStringLiteral("lumet.pwd"),
    .spaceHint = QStringLiteral("Freistelle"),
    .programName = QStringLiteral("Velmora"),
    .prompt = QStringLiteral("Password eingeben"),
    .boxCaption = QStringLiteral("Password:"),
    .cancelCaption = QStringLiteral("Cancel"),
    .endCaption = QStringLiteral("Programm beenden"),
};

} // namespace

senha::senha() : PasswordWindow(kProgram) {}

QString senha::workDir() const {
    return vm().WorkDir;
}

int senha::dialogMode() const {
    return vm().PasswordDialogMode;
}

bool senha::soundsOn() const {
    return OptionChecked(QStringLiteral("SSCheck7"));
}

bool senha::AskPassword() {
    auto& app = plat::forms::Application::current();
    vm().PasswordDialogMode = 0;
    auto& window = app.get<senha>();
    window.Text2.setText(QString());
    window.show(plat::forms::vbModal);
    // A right password hides the window, a new one closes it; only the end stops here.
    return !app.ended();
}

} // namespace velmora
