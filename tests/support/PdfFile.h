#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

namespace suite::test {

// One text run of a PDF page: the text of one text object and where its first character
// starts, in twips from the paper's top left corner.
struct PdfText {
    QString text;
    QPointF at;
};

struct PdfPage {
    QSizeF size; // the paper, in twips
    std::vector<PdfText> texts;
    std::vector<QRectF> pictures; // where each picture lands, in twips
};

// What a test reads back from a PDF file that a print run wrote.
class PdfFile {
public:
    // The number of pages; -1 when the file is missing or is no PDF.
    static int pageCount(const QString& path);
    // The pages with their texts and pictures, as Qt's PDF writer puts them; empty when the
    // file is missing or is no PDF.
    static std::vector<PdfPage> pages(const QString& path);
    // Each page's text, its runs run together: what a page says, one string a page.
    static QStringList texts(const QString& path);
    // The pages as a reader shows them (poppler's pdftoppm), at this many dots an inch;
    // empty when the file cannot be read.
    static std::vector<QImage> rendered(const QString& path, int dpi = 30);
    // The dots of a page that are not grey (red, green and blue not alike).
    static int colouredDots(const QImage& page);
};

// The same pages with the same texts at the same places (within a twip) and the same
// pictures; every text where the paper shows it.
void expectSamePages(const std::vector<PdfPage>& got, const std::vector<PdfPage>& expected);

} // namespace suite::test
