#include "velmora/labels/LabelPrinter.h"

#include "platform/forms/CommonDialog.h"
#include "platform/print/Printer.h"
#include "platform/print/PrinterSurface.h"

#include <QPrinter>

namespace velmora {

bool LabelPrinter::ready(QString* message) {
    auto* system = dynamic_cast<plat::print::PrinterSurface*>(&plat::print::Printer());
    if (!system || system->isValid() || system->qprinter().outputFormat() != QPrinter::NativeFormat)
        return true;
    if (message)
        *message = QStringLiteral("Es ist kein Drucker bereit. Bitte richten Sie einen Drucker ein "
                                  "(Drucker Einstellen, F7).");
    return false;
}

bool LabelPrinter::setup(plat::forms::CommonDialog& dialog) {
    auto* system = dynamic_cast<plat::print::PrinterSurface*>(&plat::print::Printer());
    if (system)
        dialog.state().printerName = system->deviceName();
    dialog.state().flags = 64;
    if (!dialog.showPrinter())
        return false;
    if (!system || system->inDocument())
        return true;
    QPrinter& printer = system->qprinter();
    if (!dialog.state().printToFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dialog.state().printToFile);
    } else if (!dialog.state().printerName.isEmpty()) {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(dialog.state().printerName);
    }
    return true;
}

} // namespace velmora
