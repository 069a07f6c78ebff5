#pragma once

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"

namespace velmora {

// The result list of the all-field search, filled by the search before it is shown. A
// choice reports the chosen running number (FoundEntryNumber, SearchStopFlag 1); the
// search then shows that entry. Cancelling reports 0.
class Procurar : public plat::forms::Form {
public:
    Procurar();

    plat::forms::ListBox& Suchergebnisliste = ctl<plat::forms::ListBox>("Suchergebnisliste");
    plat::forms::Label& Label3 = ctl<plat::forms::Label>("Label3");
    plat::forms::Label& Label1 = ctl<plat::forms::Label>("Label1");
    plat::forms::Label& Label4 = ctl<plat::forms::Label>("Label4");
    plat::forms::Label& Label2 = ctl<plat::forms::Label>("Label2");
    plat::forms::Label& Label6 = ctl<plat::forms::Label>("Label6");
    plat::forms::CommandButton& SSCommand1 = ctl<plat::forms::CommandButton>("SSCommand1");
    plat::forms::CommandButton& Command1 = ctl<plat::forms::CommandButton>("Command1");
    plat::forms::CommandButton& Command2 = ctl<plat::forms::CommandButton>("Command2");

private:
    void load();
    void layout();
    void clickLine();
    void choose();
    void cancel();
    void keepPlace();
};

} // namespace velmora
