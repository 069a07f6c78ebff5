#pragma once

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/TextBox.h"

#include <QStringList>

namespace velmora {

// The value picker: the pick list of one field with the number of entries holding each
// value. The main window opens it without blocking from a field box during an edit; the
// selection window opens it modally for a new condition.
class Cidadefrm : public plat::forms::Form {
public:
    Cidadefrm();

    plat::forms::Label& Label1 = ctl<plat::forms::Label>("Label1");
    plat::forms::Label& Label2 = ctl<plat::forms::Label>("Label2");
    plat::forms::Label& Label3 = ctl<plat::forms::Label>("Label3");
    plat::forms::ListBox& List1 = ctl<plat::forms::ListBox>("List1");
    plat::forms::ListBox& List3 = ctl<plat::forms::ListBox>("List3");
    plat::forms::TextBox& Text1 = ctl<plat::forms::TextBox>("Text1");
    plat::forms::CommandButton& Command1 = ctl<plat::forms::CommandButton>("Command1");
    plat::forms::CommandButton& Command2 = ctl<plat::forms::CommandButton>("Command2");
    plat::forms::CommandButton& Command3 = ctl<plat::forms::CommandButton>("Command3");
    plat::forms::CommandButton& Command4 = ctl<plat::forms::CommandButton>("Command4");
    plat::forms::CommandButton& Command5 = ctl<plat::forms::CommandButton>("Command5");

    // How many values the main window's opener reads, and the picker's own reload.
    static constexpr int kMainWindowLimit = 1000;
    static constexpr int kFullLimit = 10000;

    // The main window's double click on field box i during an edit: the field's list and
    // counts, its text to add, shown without blocking.
    static void openForField(int feldIndex);
    // Fills the lists from the file named by Label2 for the field named by Label3.
    void LoadPickList(int limit = kFullLimit);
    void SavePickList();
    void ChoosePickedValue();

private:
    void deleteValue();
    void list1Click();
    void activate();
    QStringList beyondLimit_; // values after the reader's limit, kept by a save
    QStringList afterEnd_;    // what follows the file's first empty value, kept by a save
};

} // namespace velmora
