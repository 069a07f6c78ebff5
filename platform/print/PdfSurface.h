#pragma once

#include "platform/print/PainterSurface.h"

#include <QPageLayout>
#include <QPainter>
#include <memory>

namespace plat::print {

class HeldJob;

// A surface that writes each document to a PDF file. The pages go to a temporary file beside
// it, which takes the file's name at EndDoc when every write of it succeeded (HeldJob);
// KillDoc or a failed write removes it, and an earlier file of that name stays as it was.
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
    std::unique_ptr<HeldJob> job_;
    std::unique_ptr<QPainter> painter_;
    int pages_ = 0;
    int pagesWritten_ = 0;
};

} // namespace plat::print
