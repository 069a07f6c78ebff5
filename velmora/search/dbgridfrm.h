#pragma once

#include "platform/forms/CommandButton.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "velmora/search/AddressTableModel.h"

namespace velmora {

// The table view: the whole address table in a grid, positioned on the entry the main
// window shows; cells can be changed in place, and a row handed to the main window.
class dbgridfrm : public plat::forms::Form {
public:
    dbgridfrm();

    plat::forms::Label& Label1 = ctl<plat::forms::Label>("Label1");
    plat::forms::CommandButton& Command5 = ctl<plat::forms::CommandButton>("Command5");
    plat::forms::CommandButton& Command6 = ctl<plat::forms::CommandButton>("Command6");
    plat::forms::CommandButton& Command3 = ctl<plat::forms::CommandButton>("Command3");
    plat::forms::TextBox& Text2 = ctl<plat::forms::TextBox>("Text2");
    plat::forms::CommandButton& Command1 = ctl<plat::forms::CommandButton>("Command1");
    plat::forms::DataControl& Data1 = ctl<plat::forms::DataControl>("Data1");
    plat::forms::DataGrid& DBGrid1 = ctl<plat::forms::DataGrid>("DBGrid1");

    AddressTableModel& table() { return model_; }

private:
    void load();
    void openRecords();
    void layout();
    void indexSearch();
    void takeOver(bool hideTable);
    void written(qint64 number);
    AddressTableModel model_;
};

} // namespace velmora
