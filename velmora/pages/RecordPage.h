#pragma once

#include "platform/print/Surface.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <vector>

namespace velmora {

// The shown entry laid out as one page: its picture at the margin corner, below it the
// filled fields as caption and value (the value at tab column 20), the connections and the
// notes when asked for. The same composition draws the preview and the printed page.
class RecordPage {
public:
    // The page's values as the record page window holds them.
    struct Layout {
        double leftMargin = 2;
        double topMargin = 2;
        double zoom = 1;   // enlarges the printed picture
        double factor = 1; // the part of the picture taken (below 1 a part, above 1 more)
        plat::print::FontSpec font;
        qint64 textColour = 0;
        // Above 0 the picture is read again from its file for the resolution its printed
        // size needs at these dots per inch (a printer's page is far finer than the screen).
        double pictureDpi = 0;
    };
    // One output line: a caption with its value, or an empty line.
    struct Line {
        QString caption;
        QString value;
        bool empty = false;
    };
    // What the page shows of the entry.
    struct Content {
        QImage picture;      // as the main window shows it
        QString pictureFile; // where it was read from, "" for none
        QSizeF pictureBox;   // the entry picture's box in twips
        std::vector<Line> lines;
        QString notes; // plain text, "" for none
    };

    // The entry as the main window shows it now (unsaved edits included).
    static Content gather(bool connections, bool notes);
    // The page on a surface: mapping, picture, font and colour (when setFont), lines.
    static void compose(plat::print::Surface& surface, const Layout& layout, const Content& content,
                        bool setFont = true);
    // The shown picture read again from its file at a whole multiple of its shown size,
    // enough for widthTwips at dpi and at most the file's own size, with the same size in
    // twips; the shown picture itself when the file gives no more.
    static QImage finerPicture(const QImage& shown, const QString& file, double widthTwips, double dpi);
};

} // namespace velmora
