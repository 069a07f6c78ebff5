#pragma once

#include "platform/print/Surface.h"

#include <memory>

namespace plat::print {

// The program's one Printer object. It is the system printer unless something else was
// installed (tests install a RecordingSurface): the printer named first in win.ini
// [windows] device when the system has it, else the system's default printer.
Surface& Printer();
// Puts another surface in place of the printer; null goes back to the system printer.
void installPrinter(std::unique_ptr<Surface> surface);

} // namespace plat::print
