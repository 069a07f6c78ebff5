#include "platform/forms/Application.h"
#include "platform/forms/QtDialogs.h"
#include "platform/forms/QtTranslations.h"
#include "platform/print/Printer.h"
#include "platform/system/Sound.h"
#include "velmora/app/ProgramRegistry.h"
#include "velmora/app/ProgramWindows.h"
#include "velmora/core/ProgramFolder.h"
#include "velmora/core/Startup.h"

#include <QApplication>
#include <QLocale>
#include <QScopeGuard>

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    plat::forms::QtTranslations::install(QLocale(QLocale::German, QLocale::Germany));
    plat::forms::Application app(QStringLiteral("Velmora"), std::make_unique<plat::forms::QtDialogs>());
    app.onEnd = [](int code) { QCoreApplication::exit(code); };
    velmora::ProgramRegistry::install(app);
    // The program's state with its databases and their checks, the printer and the sound
    // player go before the window runtime and Qt, on every way out, never in the order of
    // static destruction.
    const auto release = qScopeGuard([] {
        velmora::ProgramRegistry::reset();
        plat::print::installPrinter(nullptr);
        plat::sys::Sound::release();
    });

    QString error;
    if (!velmora::ProgramFolder::prepare(velmora::ProgramFolder::shippedDataDir(), &error))
        plat::forms::MsgBox(error);

    velmora::ProgramWindows windows;
    if (velmora::Main(windows) == velmora::StartupResult::Ended)
        return 0;
    return qapp.exec();
}
