#pragma once

#include "platform/print/Surface.h"

#include <memory>

namespace plat::print {

// The program's one Printer object. It is the system printer unless something else was
// installed (tests install a RecordingSurface): the printer named first in win.ini
// [windows] device when the system has it, else the system's default printer.
// One print at a time (OnePrint): asked for in a turn of the windows inside a running print,
// it is a printer that starts no document and says that a print is running, so that print
// command puts nothing into the running job and changes none of its choices.
Surface& Printer();
// Whether a print runs that a print command given now may not join (see Printer()).
bool printRunning();
// Puts another surface in place of the printer; null goes back to the system printer.
void installPrinter(std::unique_ptr<Surface> surface);

} // namespace plat::print
