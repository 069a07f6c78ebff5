#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

namespace velmora {

// The navigator window: the entry's ten extra fields (FeldA, captions in feldB) and the
// navigator's own search boxes.
class Aform : public plat::forms::Form {
public:
    Aform();

    plat::forms::ControlArray<plat::forms::TextBox> FeldA{*this, "FeldA"};       // 1..10
    plat::forms::ControlArray<plat::forms::Label> feldB{*this, "feldB"};         // 1..10
    plat::forms::ControlArray<plat::forms::TextBox> Suchtext{*this, "Suchtext"}; // 1..10

private:
    void suchtextChange(int index);
};

} // namespace velmora
