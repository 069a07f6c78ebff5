#pragma once

#include "platform/print/PrintChoices.h"

namespace plat::forms {

// Qt's own print dialog as the programs show it: it opens on every choice the program prints
// with (the queue's own options in its properties, the file chosen last) and offers
// no page range, page list or page set: a print is the whole document.
class PrinterDialog {
public:
    // False when the user cancelled; choices holds the answer otherwise.
    static bool ask(plat::print::PrintChoices& choices);
};

} // namespace plat::forms
