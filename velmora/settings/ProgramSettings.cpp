/*
 * Joins the settings file, the array in vm() and the live controls: Write() saves through control
 * access, Read() fills the array alone, and Apply() then puts it onto the windows.
 */
#include "velmora/settings/ProgramSettings.h"

#include "platform/forms/Dialogs.h"
#include "platform/forms/FormsControlAccess.h"
#include "velmora/core/Velmora.h"

namespace velmora::settings {

using plat::forms::FormsControlAccess;

SettingsFile::WriteResult ProgramSettings::Write(const QString& path) {
    FormsControlAccess access;
    return SettingsFile::write(path, access, vm().Settings);
}

// The caller still gets false after the message, so it can stop what depended on the save.
bool ProgramSettings::WriteOrReport(const QString& path) {
    const auto result = Write(path);
    if (!result.ok)
        plat::forms::MsgBox(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden:") +
                                QLatin1Char('\r') + path + QLatin1Char('\r') + result.error,
                            plat::forms::vbOKOnly + plat::forms::vbExclamation);
    return result.ok;
}

bool ProgramSettings::Read(const QString& path) {
    return SettingsFile::read(path, vm().Settings);
}

ApplySettings::Result ProgramSettings::Apply() {
    FormsControlAccess access;
    return ApplySettings(access, vm().Settings, vm().TypeNames, hooks()).run();
}

// One shared set, returned by reference so it can be filled before Apply() copies it.
ApplySettings::Hooks& ProgramSettings::hooks() {
    static ApplySettings::Hooks h;
    return h;
}

} // namespace velmora::settings
