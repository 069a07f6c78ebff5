/*
 * Fits the shared password window to this program: its texts, its password file, and the mode and
 * sound switch it reads on demand. Both static entries set the mode to 0 before the window asks.
 * They use the application's window object, so folder_ must not linger between calls.
 */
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
    return folder_.isEmpty() ? vm().WorkDir : folder_;
}

int senha::dialogMode() const {
    return vm().PasswordDialogMode;
}

bool senha::soundsOn() const {
    return OptionChecked(QStringLiteral("SSCheck7"));
}

bool senha::AskPassword() {
    vm().PasswordDialogMode = 0;
    return plat::forms::Application::current().get<senha>().ask();
}

bool senha::CheckPasswordOf(const QString& folder) {
    auto& app = plat::forms::Application::current();
    vm().PasswordDialogMode = 0;
    auto& window = app.get<senha>();
    // Set before show(), because workDir() and guardsStart() both change their answer while
    // folder_ is filled.
    window.folder_ = folder;
    window.Text2.setText(QString());
    window.show(plat::forms::vbModal);
    // After the program has ended, the window is not touched again.
    if (app.ended())
        return false;
    window.folder_.clear();
    return window.passed();
}

} // namespace velmora
