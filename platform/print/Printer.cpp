#include "platform/print/Printer.h"

#include "platform/print/OnePrint.h"
#include "platform/print/PrinterSurface.h"
#include "platform/print/RecordingSurface.h"
#include "platform/system/WinIni.h"

namespace plat::print {

namespace {
std::unique_ptr<Surface>& current() {
    static std::unique_ptr<Surface> surface;
    return surface;
}

Surface& installed() {
    auto& s = current();
    if (!s) {
        // "name,driver,port" as the old entry has it.
        QString named = sys::WinIni::printerDevice().section(QLatin1Char(','), 0, 0).trimmed();
        if (!PrinterSurface::printerNames().contains(named))
            named.clear();
        s = std::make_unique<PrinterSurface>(named);
    }
    return *s;
}

// What a print command given while another print runs draws on: its document never starts,
// and what it is told is why. Its sizes and metrics are those of a sheet of A4, so that whatever
// the command measures before it draws stays sensible.
class BusyPrinter : public RecordingSurface {
protected:
    bool startDocument() override {
        setError(OnePrint::busyWords());
        return false;
    }
};

Surface& busyPrinter() {
    static BusyPrinter busy;
    return busy;
}
} // namespace

bool printRunning() {
    const int began = installed().printTurn();
    return began >= 0 && began < OnePrint::turn();
}

Surface& Printer() {
    if (printRunning()) {
        // Each refused command is told afresh, with nothing of the one before.
        Surface& busy = busyPrinter();
        busy.killDoc();
        return busy;
    }
    return installed();
}

void installPrinter(std::unique_ptr<Surface> surface) {
    current() = std::move(surface);
}

} // namespace plat::print
