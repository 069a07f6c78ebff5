#pragma once

#include "orbendal/core/FileList.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/RibbonButton.h"
#include "platform/forms/TextBox.h"

namespace orbendal {

// The month list: the days of one month, one day, one year or all of them, in calendar
// order; a click on a line opens its day in the main window. Hidden, not unloaded, when
// closed, so it keeps its list.
class malasp : public plat::forms::Form, public FileList {
public:
    malasp();

    using Button = plat::forms::CommandButton;
    using Label = plat::forms::Label;
    using TextBox = plat::forms::TextBox;

    plat::forms::Frame& Frame3D2 = ctl<plat::forms::Frame>("Frame3D2");
    plat::forms::ComboBox& Combo1 = ctl<plat::forms::ComboBox>("Combo1");
    Button& Command1 = ctl<Button>("Command1"); // all
    TextBox& Text2 = ctl<TextBox>("Text2");     // day
    TextBox& Text1 = ctl<TextBox>("Text1");     // month
    TextBox& Text3 = ctl<TextBox>("Text3");     // year
    Button& Command5 = ctl<Button>("Command5"); // day filter
    Button& Command2 = ctl<Button>("Command2"); // month filter
    Button& Command6 = ctl<Button>("Command6"); // year filter
    plat::forms::CheckBox& Check1 = ctl<plat::forms::CheckBox>("Check1");
    plat::forms::RibbonButton& AZCHECK = ctl<plat::forms::RibbonButton>("AZCHECK"); // newest first
    Button& Command3D2 = ctl<Button>("Command3D2");                                 // print
    Button& Command3D1 = ctl<Button>("Command3D1");                                 // close
    Label& Label3 = ctl<Label>("Label3");                                           // count
    Label& label1 = ctl<Label>("label1");
    plat::forms::ListBox& Schnelleauswahlliste = ctl<plat::forms::ListBox>("Schnelleauswahlliste");
    Label& Label2 = ctl<Label>("Label2"); // print state

    // "[datanacimento] like '...'", built by the filter buttons.
    QString MonthListCriterion;

    // Rebuilds the list from the days meeting MonthListCriterion.
    void LoadMonthList();
    // The same without the notice window: for a hidden list. False when the days could not
    // be read now (said unless quiet) and the lines stayed.
    bool refill(bool quiet = false);
    // One page per listed day, through the printer.
    void PrintMonthList();
    // The lines of the file left go with their count; the list is filled again from the
    // next file once its days are open and can be read (followDays).
    void fileLeft() override;
    void followDays();

private:
    // While the window loads, the month chosen first fills no list: the load's own filter
    // right after fills it for today's month and year.
    bool fillWaits_ = false;
    bool emptiedByLeave_ = false;
    bool unreadSaid_ = false; // a refill after a leave met the next file held and said so
    void load();
    void filter(const Button& button);
    void keepPlace();
    void closeWindow();
    void askPrint();
};

} // namespace orbendal
