#pragma once

#include "platform/print/PainterSurface.h"

#include <QPainter>
#include <QStringList>
#include <memory>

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
    QString deviceName() const;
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

protected:
    QPainter* painter() override { return painter_ ? painter_.get() : nullptr; }
    double dpi() const override;
    QSizeF outerTwips() const override;
    QSizeF areaTwips() const override;
    bool startDocument() override;
    bool startPage() override;
    bool finishDocument() override;
    void abortDocument() override;

private:
    // A job that could not start: why, and where to choose another printer or a file.
    void refuse(const QString& why);

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<HeldJob> job_;
    std::unique_ptr<QPainter> painter_;
    int pages_ = 0;
};

} // namespace plat::print
