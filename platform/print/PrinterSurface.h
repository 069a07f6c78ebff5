#pragma once

#include "platform/print/PainterSurface.h"
#include "platform/print/PrintChoices.h"

#include <QPainter>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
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
    // What the documents to come are printed with: where they go and how, and the PDF file
    // chosen last.
    PrintChoices choices() const;
    // The printer set-up's choices take the documents to come (not one already running).
    void choose(const PrintChoices& choices);
    // A print dialog's choices for the next document only: its target stays for the documents
    // after it, as the printer the program prints to; its copies, paper and the rest go with it.
    void chooseForOnePrint(const PrintChoices& choices);
    // Asks the user (yes or no) whether a document may replace an earlier one in its PDF file,
    // where no dialog for this print asked; none: it may.
    static void setReplaceQuestion(std::function<bool(const QString& question)> ask);
    // A dialog's print to come runs from its dialog on.
    int printTurn() const override;

protected:
    QPainter* painter() override {
        return painter_ && (replaying_ || !arranging_) ? painter_.get() : nullptr;
    }
    double dpi() const override;
    void jobEnded() override;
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
    // One drawing of the page: onto the job, or kept for the file's order.
    template <class Drawing> void draw(Drawing&& drawing);
    // Whether the job may go to its PDF file: a new file, one a dialog agreed to replace, or
    // the user's yes.
    bool mayReplace(const QString& file);
    // The kept pages onto the job in the file's order; false when a page could not start.
    bool writeKept();

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<HeldJob> job_;
    std::unique_ptr<QPainter> painter_;
    PrintChoices chosen_; // the running document's
    // What the documents after a dialog's one print go with, while that print is to come.
    std::optional<PrintChoices> standing_;
    int standingTurn_ = 0; // the windows' turn (OnePrint) of the dialog that chose for one print
    QString lastFile_;     // the PDF file chosen last
    QString agreed_;       // the PDF file a dialog agreed to replace, for the next document
    QString declined_;     // the PDF file the user would not have replaced, in the stretch declinedIn_
    quint64 declinedIn_ = 0;
    int written_ = 0; // pages started on the job
    // A file's copies and reversed order are the program's to make: the pages are kept until
    // the document's end (a page only until the next, for copies not collated) and then
    // written in the file's order.
    bool arranging_ = false;
    bool replaying_ = false;
    std::vector<std::vector<std::function<void()>>> kept_;
};

} // namespace plat::print
