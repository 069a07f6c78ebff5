#pragma once

#include "platform/print/PainterSurface.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <memory>

namespace plat::sys {
class AtomicFile;
}

namespace plat::print {

// A surface that writes each document to a PDF file. The pages go to a temporary file beside
// it, which takes the file's name at EndDoc; KillDoc removes it, and an earlier file of that
// name stays as it was.
class PdfSurface : public PainterSurface {
public:
    explicit PdfSurface(const QString& path,
                        const QPageLayout& layout = QPageLayout(QPageSize(QPageSize::A4),
                                                                QPageLayout::Portrait, QMarginsF()));
    ~PdfSurface() override;

    QString path() const { return path_; }
    // Pages written to the file by the last EndDoc.
    int pagesWritten() const { return pagesWritten_; }

protected:
    QPainter* painter() override { return painter_ ? painter_.get() : nullptr; }
    double dpi() const override { return 1200.0; }
    QSizeF outerTwips() const override;
    QSizeF areaTwips() const override;
    bool startDocument() override;
    bool startPage() override;
    bool finishDocument() override;
    void abortDocument() override;

private:
    QString path_;
    QPageLayout layout_;
    std::unique_ptr<sys::AtomicFile> file_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    int pages_ = 0;
    int pagesWritten_ = 0;
};

} // namespace plat::print
