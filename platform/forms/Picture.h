#pragma once

#include <QImage>
#include <QString>

namespace plat::forms {

// LoadPicture: the picture in a file (BMP, ICO, GIF, JPEG, PNG), found whatever the case
// of its name; a null image when there is none or it cannot be read. "" gives no picture.
QImage LoadPicture(const QString& path);

} // namespace plat::forms
