#include "platform/print/PdfSurface.h"

#include <QFile>

namespace plat::print {

PdfSurface::PdfSurface(const QString& path, const QPageLayout& layout) : path_(path), layout_(layout) {
    setAutoNewPage(true);
}

PdfSurface::~PdfSurface() {
    // A document never ended is not left half written.
    if (inDocument())
        killDoc();
}

QSizeF PdfSurface::outerTwips() const {
    return layout_.fullRect(QPageLayout::Point).size() * 20.0;
}

QSizeF PdfSurface::areaTwips() const {
    return layout_.paintRect(QPageLayout::Point).size() * 20.0;
}

bool PdfSurface::startDocument() {
    writer_ = std::make_unique<QPdfWriter>(path_);
    writer_->setResolution(int(dpi()));
    writer_->setPageLayout(layout_);
    painter_ = std::make_unique<QPainter>();
    pages_ = 0;
    if (!painter_->begin(writer_.get())) {
        painter_.reset();
        writer_.reset();
        setError(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(path_));
        return false;
    }
    return true;
}

bool PdfSurface::startPage() {
    if (!writer_)
        return false;
    if (pages_ > 0 && !writer_->newPage())
        return false;
    ++pages_;
    return true;
}

bool PdfSurface::finishDocument() {
    bool ok = painter_ && painter_->end();
    painter_.reset();
    writer_.reset();
    pagesWritten_ = ok ? pages_ : 0;
    if (!ok)
        setError(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(path_));
    return ok;
}

void PdfSurface::abortDocument() {
    if (painter_)
        painter_->end();
    painter_.reset();
    writer_.reset();
    QFile::remove(path_);
}

} // namespace plat::print
