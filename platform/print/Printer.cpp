#include "platform/print/Printer.h"

#include "platform/print/PrinterSurface.h"

namespace plat::print {

namespace {
std::unique_ptr<Surface>& current()
{
    static std::unique_ptr<Surface> surface;
    return surface;
}
} // namespace

Surface& Printer()
{
    auto& s = current();
    if (!s)
        s = std::make_unique<PrinterSurface>();
    return *s;
}

void installPrinter(std::unique_ptr<Surface> surface) { current() = std::move(surface); }

} // namespace plat::print
