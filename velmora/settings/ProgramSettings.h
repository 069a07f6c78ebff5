#pragma once

#include "velmora/settings/ApplySettings.h"
#include "velmora/settings/SettingsFile.h"

namespace velmora::settings {

// The settings file of the running address book: its windows and its Settings array.
class ProgramSettings {
public:
    // Writes the 196 items to path (velmora.cfg or a chosen file).
    static SettingsFile::WriteResult Write(const QString& path);
    // Writes path and reports a failure in a message box; true when written.
    static bool WriteOrReport(const QString& path);
    // Reads path into Settings(1..196); false when it cannot be read.
    static bool Read(const QString& path);
    // ApplySettings on the running program's windows.
    static ApplySettings::Result Apply();
    // The picture fitting routines of the picture subsystem, set once by the program.
    static ApplySettings::Hooks& hooks();
};

} // namespace velmora::settings
