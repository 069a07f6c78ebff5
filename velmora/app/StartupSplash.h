#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

namespace velmora {

// A plain start-up splash for as long as the about box is not part of the program: the
// database's name, folder and table, a progress bar and a status line.
class StartupSplash : public plat::forms::Form {
public:
    StartupSplash();

    plat::forms::Label& Label7 = ctl<plat::forms::Label>("Label7");   // database file
    plat::forms::Label& Label10 = ctl<plat::forms::Label>("Label10"); // working folder
    plat::forms::Label& Label9 = ctl<plat::forms::Label>("Label9");   // table
    plat::forms::Label& Label5 = ctl<plat::forms::Label>("Label5");   // progress bar
    plat::forms::Label& Label6 = ctl<plat::forms::Label>("Label6");   // status text
};

} // namespace velmora
