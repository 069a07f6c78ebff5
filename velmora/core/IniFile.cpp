/*
 * Reads settings from the profile file and section that the module state names at the time of the
 * call, and deletes VELMORA.INI.
 */
#include "velmora/core/IniFile.h"

#include "platform/system/ProfileFile.h"
#include "velmora/core/Velmora.h"

#include <QFile>

namespace velmora {

QString GetINIString(const QString& key, const QString& def) {
    const Velmora& s = vm();
    return plat::sys::ProfileFile::getString(s.IniFileName, s.IniSection, key, def, 2048);
}

bool DeleteDatabaseIniFile() {
    const QString path = plat::sys::ProfileFile::resolve(QStringLiteral("VELMORA.INI"));
    // A file that was not there counts as success; false means the removal failed.
    return !QFile::exists(path) || QFile::remove(path);
}

} // namespace velmora
