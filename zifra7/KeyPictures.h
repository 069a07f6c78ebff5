#pragma once

#include <QImage>
#include <QString>

namespace zifra7 {

// The small pictures on the keys that carry no caption (SIN, x², the root sign, the
// triangle ...), drawn here so no picture files have to ship with the program.
class KeyPictures {
public:
    // id: "SIN", "COS", "TAN", "ATN", "x2", "x3", "1/x", "root", "EXIT", "PASTE",
    // "triangle", "copy". A null image for an unknown id.
    static QImage picture(const QString& id);
};

} // namespace zifra7
