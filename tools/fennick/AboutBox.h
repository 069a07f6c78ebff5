#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Timer.h"

namespace fennick {

// The start-up splash: shown modally until its timer or a click closes it.
class AboutBox : public plat::forms::Form {
public:
    AboutBox();
    // Its handlers; the program's registry runs this on each new window.
    static void install(AboutBox& window);

    plat::forms::Frame& shape2 = ctl<plat::forms::Frame>("shape2");
    plat::forms::Timer& Timer1 = ctl<plat::forms::Timer>("Timer1");

private:
    void wire();
    void tick();
};

} // namespace fennick
