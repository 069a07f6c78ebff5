/*
 * Supplies the texts and the file name for a shared password window and opens it in one of two
 * modes. AskPassword sets mode 0 and returns the result of ask, while ChangePassword sets mode 1
 * and shows the window modally; both store the working folder first.
 */
#include "orbendal/settings/senha.h"

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"

namespace orbendal {

namespace {

const plat::shared::PasswordProgram kProgram{
    .fileName = QStringLiteral("Plenvo.pwd"),
    .spaceHint = QStringLiteral("Leerstelle"),
    .programName = QStringLiteral("Orbendal"),
    .prompt = QStringLiteral("Passwort bitte eingeben"),
    .boxCaption = QStringLiteral("Passwort:"),
    .cancelCaption = QStringLiteral("Abbrechen"),
    .endCaption = QStringLiteral("Programm Beenden"),
    .missingNotice = QStringLiteral("Passwort eingeben !"),
};

} // namespace

senha::senha() : PasswordWindow(kProgram) {}

// The key sound of the password dialog plays whatever the sound switch says.
bool senha::soundsOn() const {
    return true;
}

void senha::deletePassword() {
    plat::shared::PasswordFile file = passwordFile();
    if (!file.exists())
        return;
    using namespace plat::forms;
    // Without a password file the method has already ended silently; here No ends it, and any
    // other answer goes on to the removal.
    if (MsgBox(QStringLiteral("Aktuelles Passwort löschen ?"), vbYesNo + vbQuestion,
               QStringLiteral("Apagar senha")) == vbNo)
        return;
    // The file is removed first, and finish gets the outcome together with the text for a failed
    // removal.
    finish(file.remove(), QStringLiteral("Das Passwort konnte nicht gelöscht werden !"), file);
}

QString senha::hintFor(const QString& control) const {
    static const struct {
        const char* control;
        const char* hint;
    } kHints[] = {
        {"Command1", "Neues Passwort speichern"}, {"Command2", "Schliessen"},
        {"Command3", "Passwort löschen"},         {"SSCommand1", "Voltar"},
        {"SSCommand2", "Programm beenden "},      {"Text2", "Passworttext"},
    };
    for (const auto& h : kHints)
        if (control == QLatin1String(h.control))
            return QString::fromUtf8(h.hint);
    // A control that the table lacks gets a null string as its hint.
    return {};
}

bool senha::AskPassword(const QString& workDir) {
    auto& window = plat::forms::Application::current().get<senha>();
    window.workDir_ = workDir;
    window.mode_ = 0;
    return window.ask();
}

void senha::ChangePassword(const QString& workDir) {
    auto& window = plat::forms::Application::current().get<senha>();
    window.workDir_ = workDir;
    window.mode_ = 1;
    window.Text2.setText(QString());
    // SSCommand2 is the button for ending the program, which a password change does not offer.
    window.SSCommand2.setVisible(false);
    window.show(plat::forms::vbModal);
}

} // namespace orbendal
