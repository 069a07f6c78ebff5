#pragma once

#include "platform/forms/FormRegistry.h"

namespace plat::forms {
class Application;
} // namespace plat::forms

namespace velmora {

// The address book as one program: every window with the routines that wire it, and the
// main window's late-bound routines. main() and every test fixture start from here, so
// what a test touches is what a user touches.
class ProgramRegistry {
public:
    // Every window of the address book, one line each, with its install routines.
    static plat::forms::FormRegistry windows();
    // Makes app the address book's runtime: fresh module state, the windows known by name,
    // the main window's services and the settings hooks set.
    static void install(plat::forms::Application& app);
    // Drops the module state and the late-bound routines together (after a test).
    static void reset();
};

} // namespace velmora
