/*
 * Connects controls of the main window, found by name, to the static database commands. A table
 * gives the click handlers, and the two picture buttons get mouse handlers besides. A name the
 * window does not have is skipped without a message. The handlers keep a reference to the window,
 * so it must outlive them.
 */
#include "velmora/databases/DatabaseHandlers.h"

#include "platform/forms/Application.h"
#include "velmora/databases/CopyToDatabase.h"
#include "velmora/databases/DatabaseCommands.h"
#include "velmora/databases/DatabaseOpen.h"
#include "velmora/databases/QuickExit.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowMode.h"

namespace velmora {

using namespace plat::forms;

void installDatabaseHandlers(Hauptmaske& hm) {
    const struct {
        const char* name;
        void (*click)(Hauptmaske&);
    } clicks[] = {
        {"abrirdmb", &DatabaseOpen::abrirdmbClick},       {"SSCommand12", &DatabaseOpen::abrirdmbClick},
        {"newdb", &DatabaseCommands::newdbClick},         {"fechardb", &DatabaseCommands::fechardbClick},
        {"compactar", &DatabaseCommands::compactarClick}, {"copiardb", &CopyToDatabase::copiardbClick},
        {"Multicopy", &CopyToDatabase::MulticopyClick},   {"SSCommand1", &QuickExit::SSCommand1Click}};
    for (const auto& c : clicks)
        if (Control* control = hm.control(QString::fromLatin1(c.name))) {
            // The table is gone once this function returns, so the lambda takes its own copy of
            // the function pointer and not a reference to the row.
            const auto click = c.click;
            control->onClick = [&hm, click] { click(hm); };
        }

    if (Control* open = hm.control(QStringLiteral("SSCommand12"))) {
        // The button is passed on because the handler acts on the right one only; the open command
        // itself hangs on onClick.
        open->onMouseDown = [&hm](int button, int, double, double) {
            DatabaseOpen::SSCommand12MouseDown(hm, button);
        };
        open->onMouseMove = [&hm](int, int, double, double) {
            MainWindowMode::setStatus(hm, QStringLiteral("Datenbank *.mdb öffnen"));
        };
    }
    if (Control* quit = hm.control(QStringLiteral("SSCommand1")))
        quit->onMouseMove = [&hm](int, int, double, double) {
            MainWindowMode::setStatus(hm,
                                      QStringLiteral("Einstellungen speichern und Programm sofort beenden"));
        };
}

} // namespace velmora
