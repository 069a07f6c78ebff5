#pragma once

#include <QString>
#include <QStringList>

namespace fennick {

// "fennara.cfg": 101 items, one per line; items 0 to 27 name the source column of each
// target slot, the rest are kept as they were. It lives in the program folder, so it is
// read and written in the same place whatever folder the dialogs visited.
class SlotMappingFile {
public:
    static constexpr int kItemCount = 101;

    static QString path();
    // Always 101 items; a missing file or missing items give "".
    static QStringList read();
    // False when the file cannot be written (the old file then stays).
    static bool write(const QStringList& items);
};

} // namespace fennick
