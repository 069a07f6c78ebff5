#pragma once

#include "velmora/labels/LabelLayout.h"

#include <QString>
#include <QStringList>

namespace velmora {

// The label layout file (.ecf): 45 values, one a line, texts in double quotes, numbers
// bare, Windows-1252 with CR LF. Two values stand in it twice (the notes option at 20 and
// 31, the telephone prefix at 21 and 37); on reading the later place wins.
class LabelLayoutFile {
public:
    static constexpr int Places = 45;

    // The 45 values in file order; a file that ends early leaves the rest empty. False
    // (error set) only when the file cannot be read at all.
    static bool read(const QString& path, QStringList& values, QString* error = nullptr);
    // The values of a layout in file order.
    static QStringList values(const LabelLayout& layout);
    // Writes the layout through a temporary file; false with error set when it fails (the
    // old file then stays as it was).
    static bool write(const QString& path, const LabelLayout& layout, QString* error = nullptr);

    // The file places in the order the window takes them over: the fonts first, then the
    // rest in file order.
    static const QList<int>& applyOrder();
    // The layout's row for a file place (1-based); -1 for none.
    static int rowOf(int place);
};

} // namespace velmora
