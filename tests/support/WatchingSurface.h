#pragma once

#include "platform/print/PrinterSurface.h"
#include "platform/print/RecordingSurface.h"

#include <functional>

namespace suite::test {

// A printer that lets a test act as each page begins.
template <class Printer> class Watching : public Printer {
public:
    using Printer::Printer;
    std::function<void()> onPage;

protected:
    bool startPage() override {
        if (onPage)
            onPage();
        return Printer::startPage();
    }
};

// The recording printer, which keeps every document it was given.
using WatchingSurface = Watching<plat::print::RecordingSurface>;
// The system printer with its own output: a test chooses a PDF file for it in a printer
// dialog, as a user without a printer does.
using WatchingPrinter = Watching<plat::print::PrinterSurface>;

} // namespace suite::test
