/*
 * Forwards single keys to the platform's profile file under one fixed file name and section,
 * holding nothing between calls.
 */
#include "tools/common/ToolIniFile.h"

#include "platform/system/ProfileFile.h"

namespace tools {

QString ToolIniFile::read(const QString& key, const QString& def) {
    return plat::sys::ProfileFile::getString(kFileName, kSection, key, def, 2048);
}

bool ToolIniFile::write(const QString& key, const QString& value) {
    return plat::sys::ProfileFile::writeString(kFileName, kSection, key, value);
}

} // namespace tools
