#pragma once

#include "platform/forms/ControlAccess.h"
#include "velmora/settings/SettingsItems.h"

#include <QStringList>

namespace plat::sys {
class SeqFileWriter;
}

namespace velmora::settings {

// velmora.cfg and any settings file saved under another name: 196 values by position.
class SettingsFile {
public:
    struct WriteResult {
        bool ok = false;
        QString error;       // why the file could not be written (the old file stays)
        QStringList missing; // controls that did not exist; their Settings value stood in
    };

    // Appends the 196 items, in order, to `out`. A control that does not exist is
    // reported in `missing` and its element of Settings is written in its place, so the
    // file keeps all 196 positions.
    static void WriteSettings(plat::sys::SeqFileWriter& out, plat::forms::ControlAccess& access,
                              const SettingsArray& settings, QStringList* missing = nullptr);

    // Writes a whole settings file (through a temporary file; a failure keeps the old one).
    static WriteResult write(const QString& path, plat::forms::ControlAccess& access,
                             const SettingsArray& settings);

    // Fills Settings(1..196) with what the windows would write now, read back as the file
    // would be: a first start without a settings file starts from the designed windows.
    static void takeFromWindows(plat::forms::ControlAccess& access, SettingsArray& settings);

    // Reads up to 196 values into Settings(1..); a short file fills what it has and leaves
    // the rest as it was. False (nothing changed) when the file cannot be read.
    static bool read(const QString& path, SettingsArray& settings);
};

} // namespace velmora::settings
