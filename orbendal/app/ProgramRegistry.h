#pragma once

#include "platform/forms/FormRegistry.h"

namespace plat::forms {
class Application;
} // namespace plat::forms

namespace orbendal {

// The planner as one program: every window with the routines that wire it. main() and
// every test start from here, so what a test touches is what a user touches.
class ProgramRegistry {
public:
    static plat::forms::FormRegistry windows();
    // Makes app the planner's runtime: fresh module state, the windows known by name.
    static void install(plat::forms::Application& app);
    // What main() does once the runtime stands: the start-up.
    static void start(plat::forms::Application& app);
    // Drops the module state (after a test).
    static void reset();
};

} // namespace orbendal
