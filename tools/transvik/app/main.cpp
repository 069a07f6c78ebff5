/*
 * Sets up Qt and the forms runtime, routes the runtime's end and error callbacks to Qt, then shows
 * the window and runs the event loop.
 */
#include "platform/forms/Application.h"
#include "platform/forms/QtDialogs.h"
#include "platform/forms/QtTranslations.h"
#include "tools/transvik/ProgramRegistry.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    plat::forms::QtTranslations::install(QLocale(QLocale::Portuguese, QLocale::Brazil));
    plat::forms::Application app(QStringLiteral("Transvik"), std::make_unique<plat::forms::QtDialogs>());
    app.onEnd = [](int code) { QApplication::exit(code); };
    // The window is the program: closing it by its close box ends the program too.
    app.onLastUnload = [&app] { app.end(); };
    app.onError = [](const QString& message) {
        QMessageBox::warning(nullptr, QStringLiteral("Transvik"), message);
    };
    transvik::ProgramRegistry::install(app);
    transvik::ProgramRegistry::start(app);
    // An end during start calls QApplication::exit before any event loop runs, which has no effect
    // on a later exec, so the code is returned here.
    if (app.ended())
        return app.endCode();
    return QApplication::exec();
}
