#pragma once

#include "platform/forms/CommandButton.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

namespace velmora {

// The quick search window: the term and one of 29 field buttons (or a function key) for
// the one-field search, which it hands back through SearchText and SearchField; the
// running-number button and Enter show an entry by its number at once.
class Schnellsuchen : public plat::forms::Form {
public:
    Schnellsuchen();

    plat::forms::TextBox& Suchbegriff = ctl<plat::forms::TextBox>("Suchbegriff");
    plat::forms::Label& Label1 = ctl<plat::forms::Label>("Label1");
    plat::forms::Frame& Frame3D1 = ctl<plat::forms::Frame>("Frame3D1");
    plat::forms::ControlArray<plat::forms::CommandButton> Command1{*this, "Command1"}; // 1..29
    plat::forms::CommandButton& abbruch = ctl<plat::forms::CommandButton>("abbruch");

    static QString keyHelp();

private:
    void load();
    void activate();
    void keyDown(int& keyCode);
    void chooseField(int index);
    void jump();
    void cancel();
    void keepPlace();
};

} // namespace velmora
