#include "platform/print/DocumentPrint.h"

#include "platform/print/Surface.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <memory>

namespace plat::print {

namespace {

// The document is laid out at 96 dots an inch, where a dot is 15 twips.
constexpr double kTwipsPerDot = 15;
constexpr int kDotsPerMeter = 3780; // 96 dpi

FontSpec fontOf(const QFont& f) {
    FontSpec spec;
    spec.name = f.families().value(0, f.family());
    spec.size = f.pointSizeF() > 0 ? f.pointSizeF() : spec.size;
    spec.bold = f.bold();
    spec.italic = f.italic();
    spec.underline = f.underline();
    spec.strikethru = f.strikeOut();
    return spec;
}

// The text of a run as printed: the document's line and paragraph marks are no characters
// of the paper.
QString printable(QString text) {
    text.remove(QChar::LineSeparator);
    text.remove(QChar::ParagraphSeparator);
    text.remove(QLatin1Char('\n'));
    return text;
}

} // namespace

bool DocumentPrint::print(Surface& surface, const QTextDocument& document) {
    surface.scale(); // twips from the drawing area's top left
    const double pageWidth = surface.scaleWidth(), pageHeight = surface.scaleHeight();
    if (pageWidth <= 0 || pageHeight <= 0)
        return false;
    // A copy laid out on a device of known resolution, whatever the screen's.
    std::unique_ptr<QTextDocument> doc(document.clone());
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(kDotsPerMeter);
    device.setDotsPerMeterY(kDotsPerMeter);
    doc->documentLayout()->setPaintDevice(&device);
    doc->setDocumentMargin(0);
    doc->setTextWidth(pageWidth / kTwipsPerDot);

    // The page is begun even for an empty document: an empty note prints its empty page.
    surface.print({PrintItem::semicolon()});
    const FontSpec before = surface.font();
    const qint64 colourBefore = surface.foreColor();
    // The pages break here, between the document's lines, not inside a line.
    const bool autoNewPage = surface.autoNewPage();
    surface.setAutoNewPage(false);
    double pageTop = 0; // where the page being drawn starts in the document, in twips
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QPointF blockAt = doc->documentLayout()->blockBoundingRect(block).topLeft();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const double top = (blockAt.y() + line.y()) * kTwipsPerDot;
            const double bottom = top + line.height() * kTwipsPerDot;
            if (bottom - pageTop > pageHeight && top > pageTop) {
                if (!surface.newPage()) {
                    surface.setAutoNewPage(autoNewPage);
                    return false;
                }
                pageTop = top;
            }
            const int lineStart = line.textStart(), lineEnd = lineStart + line.textLength();
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const int from = std::max(lineStart, fragment.position() - block.position());
                const int to = std::min(lineEnd, fragment.position() - block.position() + fragment.length());
                if (from >= to)
                    continue;
                const QString text = printable(block.text().mid(from, to - from));
                if (text.isEmpty())
                    continue;
                const QTextCharFormat format = fragment.charFormat();
                const QFont font = format.font();
                // Runs of other sizes share the line's baseline.
                const double ascent = QFontMetricsF(font, &device).ascent();
                surface.setFont(fontOf(font));
                surface.setForeColor(format.hasProperty(QTextFormat::ForegroundBrush)
                                         ? numberFromColor(format.foreground().color())
                                         : colourBefore);
                surface.setCurrentX((blockAt.x() + line.cursorToX(from)) * kTwipsPerDot);
                surface.setCurrentY(top - pageTop + (line.ascent() - ascent) * kTwipsPerDot);
                surface.print({PrintItem(text), PrintItem::semicolon()});
            }
        }
    }
    surface.setFont(before);
    surface.setForeColor(colourBefore);
    surface.setAutoNewPage(autoNewPage);
    return surface.lastError().isEmpty();
}

} // namespace plat::print
