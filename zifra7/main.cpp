/*
 * Builds the Qt application first, then the program's own, hooks up its ending, shows the
 * calculator and runs the event loop.
 */
#include "platform/forms/Application.h"
#include "platform/forms/QtDialogs.h"
#include "platform/forms/QtTranslations.h"
#include "zifra7/Calculator.h"
#include "zifra7/ProgramRegistry.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    plat::forms::QtTranslations::install(QLocale(QLocale::German, QLocale::Germany));
    plat::forms::Application app(QString::fromLatin1(zifra7::Calculator::ProductName),
                                 std::make_unique<plat::forms::QtDialogs>());
    app.onEnd = [](int code) { QCoreApplication::exit(code); };
    // The window is the program: closing it by its close box ends the program too.
    app.onLastUnload = [&app] { app.end(); };
    zifra7::ProgramRegistry::install(app);
    zifra7::ProgramRegistry::start(app);
    // An end during start comes before exec, when QCoreApplication::exit has no loop to stop;
    // without this check the program would run on.
    if (app.ended())
        return app.endCode();
    return qapp.exec();
}
