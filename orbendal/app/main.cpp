#include "orbendal/app/ProgramRegistry.h"
#include "orbendal/core/Startup.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/QtDialogs.h"
#include "platform/forms/QtTranslations.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    plat::forms::QtTranslations::install(QLocale(QLocale::German, QLocale::Germany));
    plat::forms::Application app(QStringLiteral("Orbendal"), std::make_unique<plat::forms::QtDialogs>());
    app.onEnd = [](int code) { QCoreApplication::exit(code); };
    orbendal::ProgramRegistry::install(app);

    QString error;
    if (!orbendal::PrepareProgramFolder(&error))
        plat::forms::MsgBox(error);

    orbendal::ProgramRegistry::start(app);
    if (app.ended())
        return app.endCode();
    return qapp.exec();
}
