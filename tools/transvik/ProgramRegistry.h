#pragma once

#include "platform/forms/FormRegistry.h"

namespace plat::forms {
class Application;
} // namespace plat::forms

namespace transvik {

// The copy tool as one program: its windows, known by name. main() and every test start from
// here, so what a test touches is what a user touches.
class ProgramRegistry {
public:
    static plat::forms::FormRegistry windows();
    // Makes app this program's runtime: its windows known by name.
    static void install(plat::forms::Application& app);
    // What main() does once the runtime stands: shows the main window.
    static void start(plat::forms::Application& app);
};

} // namespace transvik
