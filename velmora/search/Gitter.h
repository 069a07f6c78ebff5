#pragma once

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

namespace velmora {

// The search grid: every entry whose last name (or key) holds the main window's
// quick-search text, else those whose first name (or street) holds it, one row each; a
// double click or Enter shows the row's entry in the main window.
class Gitter : public plat::forms::Form {
public:
    Gitter();

    plat::forms::TextBox& Text1 = ctl<plat::forms::TextBox>("Text1");
    plat::forms::CommandButton& Command1 = ctl<plat::forms::CommandButton>("Command1");
    plat::forms::CommandButton& Command3 = ctl<plat::forms::CommandButton>("Command3");
    plat::forms::CommandButton& Command2 = ctl<plat::forms::CommandButton>("Command2");
    plat::forms::Label& Label8 = ctl<plat::forms::Label>("Label8");
    plat::forms::Label& Label2 = ctl<plat::forms::Label>("Label2");
    plat::forms::Label& Label1 = ctl<plat::forms::Label>("Label1");
    plat::forms::Grid& grid1 = ctl<plat::forms::Grid>("grid1");

    // Column titles and widths.
    static void SetupSearchGrid();
    // The search of the main window's quick-search text; fills the grid and shows the
    // window. A start while one runs is refused; Stop, hiding or closing ends the walk.
    static void FillSearchGrid();

private:
    void selectRow();
    void openRow();
    bool filling_ = false;
};

} // namespace velmora
