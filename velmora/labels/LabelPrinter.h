#pragma once

#include <QString>

namespace plat::forms {
class CommonDialog;
}

namespace velmora {

// The printer the labels go to: whether it can take a job, and the printer set-up dialog.
class LabelPrinter {
public:
    // True when the installed printer can print (a system printer that exists, or a file
    // or recording surface); otherwise false with the German sentence for the user.
    static bool ready(QString* message);
    // Shows the printer set-up dialog; the printer (or PDF file) chosen there prints from
    // now on.
    // False when the dialog was cancelled.
    static bool setup(plat::forms::CommonDialog& dialog);
};

} // namespace velmora
