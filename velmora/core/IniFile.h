#pragma once

#include <QString>

namespace velmora {

// Value of key in section IniSection of the profile file IniFileName (both set by the
// caller in the module state), or def when the file or the key is missing. A present
// empty key gives "". Values are cut to 2047 characters, as the old buffer did.
QString GetINIString(const QString& key, const QString& def);

// Deletes the DatabaseIniFile where it is read from (the Windows folder); true when it is
// gone afterwards.
bool DeleteDatabaseIniFile();

} // namespace velmora
