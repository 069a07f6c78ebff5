#pragma once

#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/OptionButton.h"

#include <QString>

namespace velmora {

// "Persönliche Definition": the serial-letter list restricted to several types at once.
// Its OK hides the window (the choice stays for the next time) and sets SelectionCriteria.
class TypenlisteBenutzerdefiniert : public plat::forms::Form {
public:
    TypenlisteBenutzerdefiniert();

    plat::forms::ControlArray<plat::forms::CheckBox> Typenliste{*this, "Typenliste"}; // 0..6
    plat::forms::OptionButton& BenutzertypenlisteOption1 =
        ctl<plat::forms::OptionButton>("BenutzertypenlisteOption1"); // "Einzelauflistung"
    plat::forms::OptionButton& BenutzerTypenlisteOption2 =
        ctl<plat::forms::OptionButton>("BenutzerTypenlisteOption2"); // "Multiauflistung"
    plat::forms::CommandButton& ok = ctl<plat::forms::CommandButton>("ok");

    // The criteria of the ticked types: all of them (single listing) or any (multi).
    QString criteria() const;

private:
    void confirm();
};

} // namespace velmora
