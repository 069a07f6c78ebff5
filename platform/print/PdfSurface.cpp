/*
 * Draws a document with a QPainter on the device of a HeldJob, whose result is delivered only at a
 * successful end. startDocument() makes both, startPage() asks the job for each page and counts
 * those that began, finishDocument() ends the painter before it delivers, and abortDocument()
 * drops both undelivered.
 */
#include "platform/print/PdfSurface.h"

#include "platform/print/HeldJob.h"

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
    // A point is 20 twips, so A4 at 595 x 842 points gives 11900 x 16840.
    return layout_.fullRect(QPageLayout::Point).size() * 20.0;
}

QSizeF PdfSurface::areaTwips() const {
    return layout_.paintRect(QPageLayout::Point).size() * 20.0;
}

bool PdfSurface::startDocument() {
    job_ = std::make_unique<HeldJob>(layout_, int(dpi()), path_);
    painter_ = std::make_unique<QPainter>();
    pages_ = 0;
    if (!job_->open() || !painter_->begin(&job_->device())) {
        painter_.reset();
        job_.reset();
        setError(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(path_));
        return false;
    }
    return true;
}

bool PdfSurface::startPage() {
    if (!job_)
        return false;
    if (!job_->startPage(pages_ == 0)) {
        setError(job_->error());
        return false;
    }
    ++pages_;
    return true;
}

bool PdfSurface::finishDocument() {
    bool ok = painter_ && painter_->end();
    painter_.reset();
    ok = job_ && ok && job_->deliver();
    pagesWritten_ = ok ? pages_ : 0;
    if (!ok)
        setError(job_ && !job_->error().isEmpty()
                     ? job_->error()
                     : QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(path_));
    // Released only here, as the message above still reads the job's error.
    job_.reset();
    return ok;
}

void PdfSurface::abortDocument() {
    // The painter goes first, as it paints on a device the job owns.
    painter_.reset();
    job_.reset();
}

} // namespace plat::print
