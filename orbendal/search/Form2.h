#pragma once

#include "orbendal/core/FileList.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/Shape.h"
#include "platform/forms/TextBox.h"

namespace orbendal {

// The value list between two dates: the days from a start date to an end date with one
// free field's values, their count and total; a line opens its day; the list prints.
class Form2 : public plat::forms::Form, public FileList {
public:
    Form2();

    plat::forms::ListBox& List1 = ctl<plat::forms::ListBox>("List1");
    plat::forms::Label& label1 = ctl<plat::forms::Label>("label1");
    plat::forms::Label& Label2 = ctl<plat::forms::Label>("Label2");
    plat::forms::Label& Label3 = ctl<plat::forms::Label>("Label3");
    plat::forms::Label& Label5 = ctl<plat::forms::Label>("Label5");
    plat::forms::Label& Label4 = ctl<plat::forms::Label>("Label4");
    plat::forms::Label& Label6 = ctl<plat::forms::Label>("Label6");
    plat::forms::Label& Label7 = ctl<plat::forms::Label>("Label7");
    plat::forms::Label& Label8 = ctl<plat::forms::Label>("Label8");
    plat::forms::Shape& Shape1 = ctl<plat::forms::Shape>("Shape1");
    plat::forms::Label& Label9 = ctl<plat::forms::Label>("Label9");
    plat::forms::Label& Label10 = ctl<plat::forms::Label>("Label10");
    plat::forms::Label& Label11 = ctl<plat::forms::Label>("Label11");
    plat::forms::ControlArray<plat::forms::TextBox> Text1{*this, "Text1"};
    plat::forms::ScrollBar& VScroll1 = ctl<plat::forms::ScrollBar>("VScroll1");
    plat::forms::CommandButton& Command3 = ctl<plat::forms::CommandButton>("Command3");
    plat::forms::CommandButton& Command2 = ctl<plat::forms::CommandButton>("Command2");
    plat::forms::CommandButton& Command1 = ctl<plat::forms::CommandButton>("Command1");

    bool printingList() const { return printingList_; }
    // The days listed of the file left go with their count, dates and total.
    void fileLeft() override;

private:
    void load();
    // The field box takes the free field last changed in the main window.
    void takeMainField();
    void runList();
    void boxPressed(int i, int button);
    void layout();
    void printList();
    bool printingList_ = false;
};

} // namespace orbendal
