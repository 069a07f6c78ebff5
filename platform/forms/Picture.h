#pragma once

#include <QImage>
#include <QString>
#include <QVariant>

namespace plat::forms {

// LoadPicture: the picture in a file (BMP, ICO, GIF, JPEG, PNG), found whatever the case
// of its name; a null image when there is none or it cannot be read. "" gives no picture.
QImage LoadPicture(const QString& path);

// A Picture property written by name: an image, a file path, or "" for none. False (out
// unchanged) when the file cannot be read.
bool pictureFromVariant(const QVariant& value, QImage& out);

} // namespace plat::forms
