#pragma once

#include "platform/forms/CommandButton.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/RibbonButton.h"

namespace velmora {

// The sort order window: a click on a column or on the direction re-sorts the main list at
// once; the choice is kept in the settings.
class Form3 : public plat::forms::Form {
public:
    Form3();

    plat::forms::ControlArray<plat::forms::OptionButton> Option3D1{*this, "Option3D1"};
    plat::forms::RibbonButton& AZCHECK = ctl<plat::forms::RibbonButton>("AZCHECK");
    plat::forms::CommandButton& Command3D1 = ctl<plat::forms::CommandButton>("Command3D1");

private:
    void load();
    void optionClick(int index);
    void directionClick();
    void close();
    bool loading_ = false;
};

} // namespace velmora
