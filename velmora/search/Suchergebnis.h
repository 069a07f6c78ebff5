#pragma once

#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"

namespace velmora {

// The result list of the one-field search: it lists, once per opening, every entry of
// AddressRs from the first hit on that meets SearchCriteria, and hands the chosen one
// back to the main window (SearchStopFlag 1) or closes without a choice (0). With the
// preview on, a click on a line shows that entry at once; the window then reports the
// last previewed entry as taken, so the main window and AddressRs agree.
class Suchergebnis : public plat::forms::Form {
public:
    Suchergebnis();

    plat::forms::Label& Label1 = ctl<plat::forms::Label>("Label1");
    plat::forms::ListBox& Suchergebnisliste = ctl<plat::forms::ListBox>("Suchergebnisliste");
    plat::forms::Label& Label6 = ctl<plat::forms::Label>("Label6");
    plat::forms::Label& Label7 = ctl<plat::forms::Label>("Label7");
    plat::forms::CheckBox& Check1 = ctl<plat::forms::CheckBox>("Check1");
    plat::forms::CommandButton& SSCommand1 = ctl<plat::forms::CommandButton>("SSCommand1");
    plat::forms::CommandButton& ok = ctl<plat::forms::CommandButton>("ok");
    plat::forms::CommandButton& Command1 = ctl<plat::forms::CommandButton>("Command1");
    plat::forms::Label& Label2 = ctl<plat::forms::Label>("Label2");

    // Lists the hits (run at the first activation of each opening) from this place of
    // AddressRs's order on: the first hit.
    void listFrom(int place) { from_ = place; }
    void fill();

private:
    void load();
    void layout();
    void clickLine();
    void choose();
    void switchPreview();
    void close();
    void keepPlace();
    void print();
    bool filled_ = false;
    int from_ = 0;
};

} // namespace velmora
