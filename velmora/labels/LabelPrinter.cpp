/*
 * Lets the user choose the printer through the common dialog passed in.
 */
#include "velmora/labels/LabelPrinter.h"

#include "platform/forms/CommonDialog.h"

namespace velmora {

bool LabelPrinter::setup(plat::forms::CommonDialog& dialog) {
    return dialog.showPrinterSetup();
}

} // namespace velmora
