#include "platform/print/PrinterSurface.h"

#include "platform/print/HeldJob.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace plat::print {

namespace {
QString& choiceHint() {
    static QString hint;
    return hint;
}
} // namespace

PrinterSurface::PrinterSurface(const QString& printerName)
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    if (!printerName.isEmpty())
        printer_->setPrinterName(printerName);
    setAutoNewPage(true);
}

PrinterSurface::~PrinterSurface() {
    if (inDocument())
        killDoc();
}

QStringList PrinterSurface::printerNames() {
    return QPrinterInfo::availablePrinterNames();
}

void PrinterSurface::setChoiceHint(const QString& hint) {
    choiceHint() = hint;
}

void PrinterSurface::refuse(const QString& why) {
    setError(choiceHint().isEmpty() ? why : why + QLatin1Char(' ') + choiceHint());
}

QString PrinterSurface::defaultPrinterName() {
    return QPrinterInfo::defaultPrinterName();
}

QString PrinterSurface::deviceName() const {
    return printer_->printerName();
}

QString PrinterSurface::outputFile() const {
    return printer_->outputFormat() == QPrinter::PdfFormat ? printer_->outputFileName() : QString();
}

void PrinterSurface::printTo(const QString& printerName, const QString& file) {
    if (!file.isEmpty()) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(file);
    } else if (!printerName.isEmpty()) {
        printer_->setOutputFormat(QPrinter::NativeFormat);
        printer_->setPrinterName(printerName);
    }
}

bool PrinterSurface::isValid() const {
    return printer_->isValid() && !printer_->printerName().isEmpty() &&
           printer_->outputFormat() == QPrinter::NativeFormat;
}

bool PrinterSurface::hasOutput() const {
    return printer_->outputFormat() == QPrinter::NativeFormat ? isValid()
                                                              : !printer_->outputFileName().isEmpty();
}

double PrinterSurface::dpi() const {
    return printer_->resolution() > 0 ? printer_->resolution() : 600;
}

QSizeF PrinterSurface::outerTwips() const {
    return printer_->pageLayout().fullRect(QPageLayout::Point).size() * 20.0;
}

QSizeF PrinterSurface::areaTwips() const {
    return printer_->pageLayout().paintRect(QPageLayout::Point).size() * 20.0;
}

bool PrinterSurface::startDocument() {
    // A native printer must exist; without one Qt falls back to PDF, which needs a file
    // chosen in the dialog.
    const bool native = printer_->outputFormat() == QPrinter::NativeFormat;
    if (native ? printer_->printerName().isEmpty() : !hasOutput()) {
        refuse(QStringLiteral("Es ist kein Drucker eingerichtet und keine PDF-Datei gewählt."));
        return false;
    }
    printer_->setDocName(jobTitle());
    job_ = std::make_unique<HeldJob>(*printer_, native ? QString() : printer_->outputFileName(),
                                     native ? printer_->printerName() : QString());
    painter_ = std::make_unique<QPainter>();
    pages_ = 0;
    if (!job_->open() || !painter_->begin(&job_->device())) {
        painter_.reset();
        job_.reset();
        refuse(native ? QStringLiteral("Der Drucker %1 ist nicht bereit.").arg(printer_->printerName())
                      : QStringLiteral("Die Datei %1 kann nicht geschrieben werden.")
                            .arg(printer_->outputFileName()));
        return false;
    }
    return true;
}

bool PrinterSurface::startPage() {
    if (!painter_)
        return false;
    if (!job_->startPage(pages_ == 0)) {
        setError(job_->error());
        return false;
    }
    ++pages_;
    return true;
}

bool PrinterSurface::finishDocument() {
    bool ok = painter_ && painter_->end();
    painter_.reset();
    ok = job_ && ok && job_->deliver();
    if (!ok)
        setError(job_ && job_->failed() && !job_->error().isEmpty()
                     ? job_->error()
                     : QStringLiteral("Der Druckauftrag konnte nicht abgeschlossen werden."));
    job_.reset();
    return ok;
}

void PrinterSurface::abortDocument() {
    // The pages drawn so far go nowhere.
    painter_.reset();
    job_.reset();
}

} // namespace plat::print
