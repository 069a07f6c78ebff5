/*
 * Turns a picture name into an existing file and decodes that file through QImageReader. resolve()
 * gives the path the other two methods take, and both answer an empty path with an empty result,
 * so they can be chained without a check between. The format is told from the content, so a JPEG
 * named .bmp still opens.
 */
#include "velmora/pages/PictureFile.h"

#include "platform/system/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace velmora {

QString PictureFile::resolve(const QString& name, const QString& workDir) {
    if (name.isEmpty())
        return {};
    const QString path = QDir::isAbsolutePath(plat::sys::Folders::normalize(name))
                             ? plat::sys::Folders::normalize(name)
                             : plat::sys::Folders::join(workDir, name);
    const QFileInfo info(path);
    const QString found = plat::sys::Folders::findCaseInsensitive(info.absolutePath(), info.fileName());
    return QFileInfo(found).isFile() ? found : QString();
}

QSize PictureFile::naturalSize(const QString& file) {
    if (file.isEmpty())
        return {};
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    // The bit is set for quarter turns in both directions, mirrored ones too: a photo stored as
    // 4000 x 3000 is reported as 3000 x 4000.
    if (size.isValid() && (reader.transformation() & QImageIOHandler::TransformationRotate90))
        size.transpose();
    return size;
}

QImage PictureFile::read(const QString& file, QSize scaledTo) {
    if (file.isEmpty())
        return {};
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    if (scaledTo.isValid() && !scaledTo.isEmpty()) {
        // The scale applies before the rotation of a turned photo.
        if (reader.transformation() & QImageIOHandler::TransformationRotate90)
            scaledTo.transpose();
        reader.setScaledSize(scaledTo);
    }
    return reader.read();
}

} // namespace velmora
