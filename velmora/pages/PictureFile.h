#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace velmora {

// A picture named in an entry or in the settings: a full path, or a name inside the
// working folder; old names with backslashes are read with slashes. Read through Qt's
// image readers, at its own size or decoded straight to the size it is shown at.
class PictureFile {
public:
    // The file the name stands for, "" when the name is empty or names no file.
    static QString resolve(const QString& name, const QString& workDir);
    // The picture's own size in pixels, read from its header; invalid when it cannot be read.
    static QSize naturalSize(const QString& file);
    // The picture decoded at its own size, or scaled to size while decoding (large photos
    // then never exist at full size in memory); null when it cannot be read.
    static QImage read(const QString& file, QSize scaledTo = {});
};

} // namespace velmora
