#pragma once

#include "platform/print/PainterSurface.h"
#include "platform/print/PrintChoices.h"

#include <QPainter>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QPrinter;

namespace plat::print {

class HeldJob;

// The system printer (CUPS through QPrinter). Without any printer every call fails quietly
// and says so in its result and lastError(). A job reaches the printer or its PDF file only
// whole, at EndDoc (HeldJob); KillDoc leaves both as they were.
class PrinterSurface : public PainterSurface {
public:
    // The named printer; empty = the system's default printer.
    explicit PrinterSurface(const QString& printerName = QString());
    ~PrinterSurface() override;

    static QStringList printerNames();
    // Where the user chooses a printer or a PDF file, in the program's own words: the last
    // sentence of what a job says that found no printer or file to go to. Empty: none.
    static void setChoiceHint(const QString& hint);
    static QString defaultPrinterName();
    // The PDF file the printer writes to; empty when it prints on paper.
    QString outputFile() const;
    bool isValid() const;
    // Whether a document has somewhere to go: a printer that exists or a chosen file.
    bool hasOutput() const;
    // The QPrinter, for the printer set-up dialog; changes take effect at the next document,
    // which is drawn on a PDF printer of its own with these choices.
    QPrinter& qprinter() { return *printer_; }
    // The next document goes to this PDF file, or (file empty) to the named printer.
    void printTo(const QString& printerName, const QString& file);
    // What the documents to come are printed with: where they go and how.
    PrintChoices choices() const { return PrintChoices::of(*printer_); }
    // The print dialog's choices take the documents to come (not one already running).
    void choose(const PrintChoices& choices) { choices.setOn(*printer_); }

protected:
    QPainter* painter() override {
        return painter_ && (replaying_ || (drawing_ && !arranging_)) ? painter_.get() : nullptr;
    }
    double dpi() const override;
    QSizeF outerTwips() const override;
    QSizeF areaTwips() const override;
    bool startDocument() override;
    bool startPage() override;
    bool finishDocument() override;
    void abortDocument() override;
    void drawText(QPointF at, const QString& text, const FontSpec& font, const QColor& color,
                  std::optional<QColor> back) override;
    void drawLine(QPointF from, QPointF to, const PenSpec& pen) override;
    void drawRect(const QRectF& rect, const PenSpec& pen, const FillSpec& fill) override;
    void drawEllipse(const QRectF& bounds, bool full, double start, double end, bool pieStart, bool pieEnd,
                     const PenSpec& pen, const FillSpec& fill) override;
    void drawPoint(QPointF at, const PenSpec& pen) override;
    void drawPicture(const QRectF& target, const QImage& picture, const QRectF& source, bool flipX,
                     bool flipY) override;

private:
    // A job that could not start: why, and where to choose another printer or a file.
    void refuse(const QString& why);
    // One drawing of the page: onto the job, kept for the file's order, or (a page outside
    // the chosen range) nowhere.
    template <class Drawing> void draw(Drawing&& drawing);
    // The kept pages onto the job in the file's order; false when a page could not start.
    bool writeKept();

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<HeldJob> job_;
    std::unique_ptr<QPainter> painter_;
    PrintChoices chosen_;  // the running document's
    int pages_ = 0;        // the document's pages begun
    int written_ = 0;      // pages started on the job
    bool drawing_ = false; // the page being drawn is printed
    // A file's copies and reversed order are the program's to make: the pages are kept until
    // the document's end (a page only until the next, for copies not collated) and then
    // written in the file's order.
    bool arranging_ = false;
    bool replaying_ = false;
    std::vector<std::vector<std::function<void()>>> kept_;
};

} // namespace plat::print
