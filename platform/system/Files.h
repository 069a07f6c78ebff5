#pragma once

#include <QString>

namespace plat::sys {

// Small file helpers the programs share.
class Files {
public:
    // True when path names an existing plain file.
    static bool exists(const QString& path);
    // Copies from to to, replacing to; written to a temporary file and renamed at the end,
    // so a failure never leaves half a file. False when it fails.
    static bool copy(const QString& from, const QString& to);
    // A file name built from user text that cannot leave its folder: separators, "..",
    // control characters removed; "" when nothing usable remains.
    static QString plainFileName(const QString& text);
};

} // namespace plat::sys
