#include "velmora/labels/LabelPrinter.h"

#include "platform/forms/CommonDialog.h"
#include "platform/print/Printer.h"
#include "platform/print/PrinterSurface.h"

namespace velmora {

bool LabelPrinter::ready(QString* message) {
    auto* system = dynamic_cast<plat::print::PrinterSurface*>(&plat::print::Printer());
    if (!system || system->hasOutput())
        return true;
    if (message)
        *message = QStringLiteral("Es ist kein Drucker bereit. Bitte richten Sie einen Drucker ein "
                                  "(Drucker Einstellen, F7).");
    return false;
}

bool LabelPrinter::setup(plat::forms::CommonDialog& dialog) {
    return dialog.showPrinterSetup();
}

} // namespace velmora
