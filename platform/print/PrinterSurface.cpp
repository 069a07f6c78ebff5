#include "platform/print/PrinterSurface.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace plat::print {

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

QString PrinterSurface::defaultPrinterName() {
    return QPrinterInfo::defaultPrinterName();
}

QString PrinterSurface::deviceName() const {
    return printer_->printerName();
}

bool PrinterSurface::isValid() const {
    return printer_->isValid() && !printer_->printerName().isEmpty() &&
           printer_->outputFormat() == QPrinter::NativeFormat;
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
    // Printing to a file set up in the dialog is fine; a native printer must exist.
    if (printer_->outputFormat() == QPrinter::NativeFormat && printer_->printerName().isEmpty()) {
        setError(QStringLiteral("Es ist kein Drucker installiert."));
        return false;
    }
    painter_ = std::make_unique<QPainter>();
    pages_ = 0;
    if (!painter_->begin(printer_.get())) {
        painter_.reset();
        setError(QStringLiteral("Der Drucker %1 ist nicht bereit.").arg(printer_->printerName()));
        return false;
    }
    return true;
}

bool PrinterSurface::startPage() {
    if (!painter_)
        return false;
    if (pages_ > 0 && !printer_->newPage())
        return false;
    ++pages_;
    return true;
}

bool PrinterSurface::finishDocument() {
    bool ok = painter_ && painter_->end();
    painter_.reset();
    if (!ok)
        setError(QStringLiteral("Der Druckauftrag konnte nicht abgeschlossen werden."));
    return ok;
}

void PrinterSurface::abortDocument() {
    printer_->abort();
    if (painter_ && painter_->isActive())
        painter_->end();
    painter_.reset();
}

} // namespace plat::print
