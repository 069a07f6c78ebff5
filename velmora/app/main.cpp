#include "platform/forms/Application.h"
#include "platform/forms/QtDialogs.h"
#include "platform/forms/QtTranslations.h"
#include "velmora/app/ProgramRegistry.h"
#include "velmora/app/ProgramWindows.h"
#include "velmora/core/ProgramFolder.h"
#include "velmora/core/Startup.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    plat::forms::QtTranslations::install(QLocale(QLocale::German, QLocale::Germany));
    plat::forms::Application app(QStringLiteral("Velmora"), std::make_unique<plat::forms::QtDialogs>());
    app.onEnd = [](int code) { QCoreApplication::exit(code); };
    velmora::ProgramRegistry::install(app);

    QString error;
    if (!velmora::ProgramFolder::prepare(velmora::ProgramFolder::shippedDataDir(), &error))
        plat::forms::MsgBox(error);

    velmora::ProgramWindows windows;
    if (velmora::Main(windows) == velmora::StartupResult::Ended)
        return 0;
    return qapp.exec();
}
