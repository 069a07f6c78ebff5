/*
 * Gives the search windows their shared steps: reaching the main window, restoring and saving a
 * window's place through the program settings, and showing a chosen hit. Placing and saving are a
 * pair working on the same four settings items, so a window must pass both the same item numbers
 * in the same order.
 */
#include "velmora/search/SearchWindows.h"

#include "platform/forms/Application.h"
#include "platform/system/SettingsConversion.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/search/Gitter.h"
#include "velmora/search/Procurar.h"
#include "velmora/search/Schnellsuchen.h"
#include "velmora/search/SearchCommands.h"
#include "velmora/search/SearchCriterion.h"
#include "velmora/search/Suchergebnis.h"
#include "velmora/search/dbgridfrm.h"
#include "velmora/search/search.h"
#include "velmora/selection/ChosenEntry.h"

namespace velmora {

using namespace plat::forms;

void SearchWindows::install(Hauptmaske& hm) {
    SearchCommands::install(hm);
}

Hauptmaske& SearchWindows::main() {
    return Application::current().get<Hauptmaske>();
}

void SearchWindows::searchButtonIdle() {
    if (Control* button = main().control(QStringLiteral("NachAdresseSuchen")))
        button->setMousePointer(vbArrow);
}

void SearchWindows::placeFromSettings(Form& f, int top, int left, int width, int height) {
    const auto& s = vm().Settings;
    // Each item is converted separately, so one unreadable value leaves the other three in force.
    if (const auto v = plat::sys::SettingsConversion::toSingle(s[size_t(top)]))
        f.setTop(*v);
    if (const auto v = plat::sys::SettingsConversion::toSingle(s[size_t(left)]))
        f.setLeft(*v);
    if (const auto v = plat::sys::SettingsConversion::toSingle(s[size_t(width)]))
        f.setWidth(*v);
    if (const auto v = plat::sys::SettingsConversion::toSingle(s[size_t(height)]))
        f.setHeight(*v);
    // Comes last because it has to judge the final place and size, which may stem from a different
    // screen.
    f.fitToScreen();
}

void SearchWindows::keepPlaceInSettings(const Form& f, int top, int left, int width, int height) {
    auto& s = vm().Settings;
    s[size_t(top)] = QString::number(f.top());
    s[size_t(left)] = QString::number(f.left());
    s[size_t(width)] = QString::number(f.width());
    s[size_t(height)] = QString::number(f.height());
}

void SearchWindows::showChosenEntry(int number) {
    Hauptmaske& hm = main();
    // Read before the call, because showing the entry replaces this caption. Going from 12 to 40
    // puts "12" into dataold; choosing 12 again leaves dataold alone.
    const QString was = hm.LaufendeNummer.caption();
    if (ShowChosenEntry(number) == Reached::Yes && QString::number(number) != was)
        hm.dataold.setCaption(was);
}

} // namespace velmora
