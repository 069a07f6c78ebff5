#pragma once

#include "platform/print/PrintChoices.h"

namespace plat::forms {

// Qt's own print dialog as the programs show it: it opens on every choice the program prints
// with (the queue's own options in its properties, the file chosen last) and offers
// no page range, page list or page set: a print is the whole document, or the selection of a
// text where the program offers it.
class PrinterDialog {
public:
    // False when the user cancelled; choices holds the answer otherwise. selection true: the
    // dialog offers printing the selection, preselected, beside all, and it says afterwards
    // whether the user kept it.
    static bool ask(plat::print::PrintChoices& choices, bool& selection);
};

} // namespace plat::forms
