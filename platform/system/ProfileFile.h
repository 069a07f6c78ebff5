#pragma once

#include <QString>
#include <QStringList>

namespace plat::sys {

// INI files with the rules of the old profile functions: sections and keys compare without
// regard to case, a present empty key gives "", a missing one the default, and a write keeps
// every other line (comments included). Files are Windows-1252 with CR LF. A file name
// without a folder means the Windows folder, found whatever the case of its name.
class ProfileFile {
public:
    // Full path of a profile file name as the old functions resolved it.
    static QString resolve(const QString& fileName);

    // Value of key in section, or def when the file, section or key is missing. With
    // bufferSize > 0 the value is cut to bufferSize - 1 characters, as the old buffers did.
    static QString getString(const QString& fileName, const QString& section, const QString& key,
                             const QString& def = {}, int bufferSize = 0);
    // Writes key=value, creating file and section as needed; line breaks in value are dropped.
    // False when the file cannot be written or section/key would break the file's structure.
    static bool writeString(const QString& fileName, const QString& section, const QString& key,
                            const QString& value);
    // Removes one key; true also when there was nothing to remove.
    static bool deleteKey(const QString& fileName, const QString& section, const QString& key);
    // Removes a whole section with its keys; true also when there was nothing to remove.
    static bool deleteSection(const QString& fileName, const QString& section);
    // Names of the keys of a section, in file order.
    static QStringList keys(const QString& fileName, const QString& section);
};

} // namespace plat::sys
