#pragma once

#include "platform/forms/CommandButton.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/TextBox.h"

namespace velmora {

// The syllable search: a text anywhere inside one chosen column, one line per place found,
// walking a copy of the main record set row by row while the window stays usable; a click
// on a line shows that entry in the main window.
class search : public plat::forms::Form {
public:
    search();

    plat::forms::Label& Label32 = ctl<plat::forms::Label>("Label32");
    plat::forms::TextBox& Text2 = ctl<plat::forms::TextBox>("Text2");
    plat::forms::CommandButton& Command6 = ctl<plat::forms::CommandButton>("Command6");
    plat::forms::CommandButton& Command3 = ctl<plat::forms::CommandButton>("Command3");
    plat::forms::CommandButton& Command5 = ctl<plat::forms::CommandButton>("Command5");
    plat::forms::Label& Label3 = ctl<plat::forms::Label>("Label3");
    plat::forms::Label& Label1 = ctl<plat::forms::Label>("Label1");
    plat::forms::Label& Label4 = ctl<plat::forms::Label>("Label4");
    plat::forms::Label& Label7 = ctl<plat::forms::Label>("Label7");
    plat::forms::Label& Label2 = ctl<plat::forms::Label>("Label2");
    plat::forms::Label& Label5 = ctl<plat::forms::Label>("Label5");
    plat::forms::ListBox& List1 = ctl<plat::forms::ListBox>("List1");
    plat::forms::TextBox& Text3 = ctl<plat::forms::TextBox>("Text3");
    plat::forms::TextBox& Text1 = ctl<plat::forms::TextBox>("Text1");
    plat::forms::ControlArray<plat::forms::OptionButton> Option3D1{*this, "Option3D1"}; // 0..30

    bool scanning() const { return scanning_; }

private:
    enum class Wording { Activate, Option, Typing };
    void showChoice(Wording w);
    int chosenOption() const;
    void scan();
    void endScan(int counted, const QString& said = QStringLiteral("Suche beendet."));
    // The scan's file was left before its end.
    void cutByLeave();
    void clickLine();
    bool scanning_ = false;
};

} // namespace velmora
