#include "platform/print/PdfSurface.h"

#include "platform/system/AtomicFile.h"
#include "platform/system/TemporaryNames.h"

#include <QFileInfo>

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
    // What an earlier job cut off by a crash left beside the file.
    sys::TemporaryNames::removeStaleIn(QFileInfo(path_).absolutePath());
    file_ = std::make_unique<sys::AtomicFile>(path_);
    painter_ = std::make_unique<QPainter>();
    pages_ = 0;
    if (file_->open()) {
        writer_ = std::make_unique<QPdfWriter>(file_->temporaryPath());
        writer_->setResolution(int(dpi()));
        writer_->setPageLayout(layout_);
    }
    if (!writer_ || !painter_->begin(writer_.get())) {
        painter_.reset();
        writer_.reset();
        file_.reset();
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
    ok = ok && file_->commit();
    file_.reset();
    pagesWritten_ = ok ? pages_ : 0;
    if (!ok)
        setError(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(path_));
    return ok;
}

void PdfSurface::abortDocument() {
    painter_.reset();
    writer_.reset();
    file_.reset();
}

} // namespace plat::print
