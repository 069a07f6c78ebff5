#pragma once

#include <QString>

namespace tools {

// "SOMBREL.INI" in the Windows folder, section "Databases": how the import tool hands a
// new address database to the copy tool.
class ToolIniFile {
public:
    static constexpr const char* kFileName = "SOMBREL.INI";
    static constexpr const char* kSection = "Databases";

    // Value of a key, or def when the file or key is missing; cut to the old 2048-character buffer.
    static QString read(const QString& key, const QString& def);
    // False when the file cannot be written.
    static bool write(const QString& key, const QString& value);
};

} // namespace tools
