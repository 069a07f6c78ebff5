#include "velmora/app/ProgramWindows.h"

#include "platform/forms/Application.h"
#include "platform/system/Folders.h"
#include "platform/system/PasswordHash.h"
#include "platform/system/SeqFileReader.h"
#include "velmora/app/StartupSplash.h"
#include "velmora/core/RecordPosition.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"

namespace velmora {

using namespace plat::forms;

bool ProgramWindows::askPassword() {
    // Check mode of the password window: the stored password against the one typed.
    QString stored;
    const QString file = plat::sys::Folders::join(vm().WorkDir, QStringLiteral("lumet.pwd"));
    if (!plat::sys::SeqFileReader::readFirstValue(file, stored))
        return true;
    const QString typed = InputBox(QStringLiteral("Password eingeben"), QStringLiteral("Senha"));
    if (plat::sys::PasswordHash::verify(typed, stored).matches)
        return true;
    MsgBox(QStringLiteral("Falsches Passwort - Programm wird beendet !"));
    return false;
}

void ProgramWindows::showSplash(const QString& fileName, const QString& workDir, const QString& table,
                                bool red) {
    auto& splash = Application::current().get<StartupSplash>();
    splash.Label7.setForeColor(red ? Rgb(255, 0, 0) : Rgb(0, 0, 255));
    splash.Label7.setCaption(fileName);
    splash.Label10.setCaption(workDir);
    splash.Label9.setCaption(table);
    splash.show();
}

void ProgramWindows::splashProgress(int barWidth, const QString& status) {
    auto& splash = Application::current().get<StartupSplash>();
    splash.Label5.setWidth(barWidth);
    if (!status.isEmpty()) {
        splash.Label6.setCaption(status);
        splash.Label6.refresh();
    }
}

void ProgramWindows::showMainWindow(bool entryCommands) {
    auto& app = Application::current();
    auto& hm = app.get<Hauptmaske>();
    hm.enableEntryCommands(entryCommands);
    app.unload<StartupSplash>();
    hm.show();
}

} // namespace velmora
