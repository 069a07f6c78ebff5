#pragma once

namespace plat::forms {
class CommonDialog;
}

namespace velmora {

// The printer set-up of the labels. Whether the printer takes a job its start says.
class LabelPrinter {
public:
    // Shows the printer set-up dialog; the printer (or PDF file) chosen there prints from
    // now on.
    // False when the dialog was cancelled.
    static bool setup(plat::forms::CommonDialog& dialog);
};

} // namespace velmora
