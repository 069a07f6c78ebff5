#include "orbendal/app/ProgramRegistry.h"
#include "orbendal/core/Startup.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/QtDialogs.h"
#include "platform/forms/QtTranslations.h"
#include "platform/print/Printer.h"
#include "platform/system/Sound.h"

#include <QApplication>
#include <QLocale>
#include <QScopeGuard>

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    plat::forms::QtTranslations::install(QLocale(QLocale::German, QLocale::Germany));
    plat::forms::Application app(QStringLiteral("Orbendal"), std::make_unique<plat::forms::QtDialogs>());
    app.onEnd = [](int code) { QCoreApplication::exit(code); };
    orbendal::ProgramRegistry::install(app);
    // The program's state with its databases and their checks, the printer and the sound
    // player go before the window runtime and Qt, on every way out, never in the order of
    // static destruction.
    const auto release = qScopeGuard([] {
        orbendal::ProgramRegistry::reset();
        plat::print::installPrinter(nullptr);
        plat::sys::Sound::release();
    });

    QString error;
    if (!orbendal::PrepareProgramFolder(&error))
        plat::forms::MsgBox(error);

    orbendal::ProgramRegistry::start(app);
    if (app.ended())
        return app.endCode();
    return qapp.exec();
}
