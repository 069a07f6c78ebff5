/*
 * Links a file's type with the program that opens it. A path is reduced to a type key, WinIni
 * looks the key up, and the program found is started with the file as its argument. Registration
 * derives its key in the same way, so a lookup and a registration for one path meet at the same
 * entry.
 */
#include "velmora/pages/IniExtensions.h"

#include "platform/forms/CommonDialog.h"
#include "platform/forms/Label.h"
#include "platform/system/Folders.h"
#include "platform/system/ProgramStarter.h"
#include "platform/system/WinIni.h"
#include "velmora/mainwindow/Hauptmaske.h"

namespace velmora {

using plat::sys::ProgramStarter;
using plat::sys::WinIni;

QString IniExtensions::typeOf(const QString& path) {
    return WinIni::extensionKey(path);
}

QString IniExtensions::FindRegisteredProgram(const QString& type) {
    return WinIni::registeredProgram(type);
}

QString IniExtensions::StartWithRegisteredProgram(const QString& path, plat::forms::Label* programLabel,
                                                  plat::forms::Label* commandLabel) {
    const QString program = FindRegisteredProgram(typeOf(path));
    if (programLabel) {
        programLabel->setCaption(program);
        programLabel->refresh();
    }
    // The labels and the return value show the path as it was given, while the started program
    // gets the normalized one.
    const QString commandLine = program + QLatin1Char(' ') + path;
    const QString file = plat::sys::Folders::normalize(path);
    // A registration made up of blanks counts as none, so blanks are not started as a program
    // name.
    if (!program.trimmed().isEmpty())
        ProgramStarter::startProgram(program, {file});
    else
        ProgramStarter::startProgram(ProgramStarter::desktopOpener(), {file});
    if (commandLabel) {
        commandLabel->setCaption(commandLine);
        commandLabel->refresh();
    }
    return commandLine;
}

bool IniExtensions::RegisterProgramForExtension(Hauptmaske& hm, const QString& path,
                                                const QString& dialogTitle) {
    const QString type = typeOf(path);
    // No type, no key: nothing may be written or removed.
    if (type.trimmed().isEmpty())
        return false;
    auto& dialog = hm.ctl<plat::forms::CommonDialog>(QStringLiteral("CMDialog1"));
    plat::forms::CommonDialogState& d = dialog.state();
    d.initDir = programFolder();
    // The document and picture choices use this same dialog control, so a name they left in it is
    // cleared before it opens.
    d.fileName.clear();
    d.dialogTitle = dialogTitle;
    d.filter = QStringLiteral("Programme (*)|*|");
    d.filterIndex = 1;
    if (!dialog.showOpen() || dialog.fileName().isEmpty())
        return false;
    hm.ctl<plat::forms::Label>(QStringLiteral("progname")).setCaption(dialog.fileName());
    return WinIni::registerProgram(type, dialog.fileName());
}

QString IniExtensions::programFolder() {
    return QStringLiteral("/usr/bin");
}

} // namespace velmora
