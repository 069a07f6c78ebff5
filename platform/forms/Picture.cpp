/*
 * Reads image files and turns a property value, be it an image, a path or empty text, into a
 * QImage.
 */
#include "platform/forms/Picture.h"

#include "platform/system/Folders.h"

#include <QFileInfo>
#include <QImageReader>

namespace plat::forms {

QImage LoadPicture(const QString& path) {
    if (path.isEmpty())
        return {};
    const QString normal = plat::sys::Folders::normalize(path);
    const QFileInfo info(normal);
    const QString found = plat::sys::Folders::findCaseInsensitive(info.absolutePath(), info.fileName());
    QImageReader reader(found);
    // The content picks the decoder, so a PNG named .bmp still loads.
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

bool pictureFromVariant(const QVariant& value, QImage& out) {
    if (value.typeId() == QMetaType::QImage) {
        out = value.value<QImage>();
        return true;
    }
    // Tested before the load, because LoadPicture returns a null image for an empty path too,
    // which would count as a failure below.
    if (value.toString().isEmpty()) {
        out = QImage();
        return true;
    }
    QImage img = LoadPicture(value.toString());
    if (img.isNull())
        return false;
    out = img;
    return true;
}

} // namespace plat::forms
