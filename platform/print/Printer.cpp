#include "platform/print/Printer.h"

#include "platform/print/PrinterSurface.h"
#include "platform/system/WinIni.h"

namespace plat::print {

namespace {
std::unique_ptr<Surface>& current() {
    static std::unique_ptr<Surface> surface;
    return surface;
}
} // namespace

Surface& Printer() {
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

void installPrinter(std::unique_ptr<Surface> surface) {
    current() = std::move(surface);
}

} // namespace plat::print
