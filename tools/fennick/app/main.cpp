/*
 * Starts Qt with Brazilian Portuguese texts, ties the end and the errors of the form application
 * to it, and shows the first window before the event loop runs.
 */
#include "platform/forms/Application.h"
#include "platform/forms/QtDialogs.h"
#include "platform/forms/QtTranslations.h"
#include "tools/fennick/ProgramRegistry.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    plat::forms::QtTranslations::install(QLocale(QLocale::Portuguese, QLocale::Brazil));
    plat::forms::Application app(QStringLiteral("Fennick"), std::make_unique<plat::forms::QtDialogs>());
    app.onEnd = [](int code) { QApplication::exit(code); };
    // The window is the program: closing it by its close box ends the program too.
    app.onLastUnload = [&app] { app.end(); };
    app.onError = [](const QString& message) {
        QMessageBox::warning(nullptr, QStringLiteral("Fennick"), message);
    };
    fennick::ProgramRegistry::install(app);
    fennick::ProgramRegistry::start(app);
    // Qt ignores an exit asked for before exec() runs, so a program that ended during start has to
    // return here.
    if (app.ended())
        return app.endCode();
    return QApplication::exec();
}
