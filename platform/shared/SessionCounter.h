#pragma once

#include <QString>

namespace plat::shared {

// session.txt in a working folder: one number, the count of finished runs. A missing,
// empty, non-numeric or zero file counts as 1, so the first finished run writes 2.
class SessionCounter {
public:
    // The number the file holds as a count (1 for anything that is no positive number).
    static double read(const QString& workDir);
    // Writes the count plus one; false with the reason in *error when the file cannot be
    // written (the old file then stays as it was).
    static bool increment(const QString& workDir, QString* error = nullptr);
    // The line as the print statement writes a number: sign blank, digits, one blank.
    static QString line(double value);
};

} // namespace plat::shared
