#include "velmora/app/ProgramWindows.h"

#include "velmora/core/Velmora.h"

#include "platform/forms/Application.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowMode.h"
#include "velmora/mainwindow/MainWindowServices.h"
#include "velmora/mainwindow/RecordPosition.h"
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

std::function<void()> ProgramWindows::damagedAfterStart() const {
    return [] {
        auto* hm = plat::forms::Application::current().peek<Hauptmaske>();
        if (!hm)
            return;
        // An entry open for input stays as typed, for the user to copy out: only its
        // saving is refused, and its cancel leaves the window as below.
        if (MainWindowMode::editOpen(*hm))
            return;
        const MainWindowServices& services = MainWindowServices::current();
        MainWindowServices::call(services.SetEditMode, false);
        MainWindowServices::call(services.RecordToMask);
        hm->enableEntryCommands(false);
    };
}

std::function<void()> ProgramWindows::checkChanged() const {
    return [] {
        auto& app = plat::forms::Application::current();
        // Every writing command and status line held to the file, in whichever window.
        app.reapplyHolds();
        // A file left counts no entries any more; an entry open for input keeps its line
        // until it is closed.
        auto* hm = app.peek<Hauptmaske>();
        if (hm && !vm().AddressRs.isOpen() && !MainWindowMode::editOpen(*hm))
            ShowRecordPosition();
    };
}

} // namespace velmora
