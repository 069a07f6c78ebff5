#include "velmora/app/ProgramWindows.h"

#include "platform/forms/Application.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/settings/AboutBox.h"
#include "velmora/settings/senha.h"

namespace velmora {

bool ProgramWindows::askPassword() {
    return senha::AskPassword();
}

void ProgramWindows::showSplash(const QString& fileName, const QString& workDir, const QString& table,
                                bool red) {
    AboutBox::ShowSplash(fileName, workDir, table, red);
}

void ProgramWindows::splashProgress(int barWidth, const QString& status) {
    AboutBox::Progress(barWidth, status);
}

void ProgramWindows::showMainWindow(bool entryCommands) {
    // The load applies the settings, shows the first entry and closes the splash.
    auto& hm = plat::forms::Application::current().get<Hauptmaske>();
    hm.enableEntryCommands(entryCommands);
    hm.show();
}

} // namespace velmora
