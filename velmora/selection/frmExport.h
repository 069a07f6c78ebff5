#pragma once

#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/ListBox.h"

namespace velmora {

// The export window: chosen fields of every entry of the main list, in the list's order
// and with its filters, into a text file.
class frmExport : public plat::forms::Form {
public:
    frmExport();

    plat::forms::ListBox& Datenfelder = ctl<plat::forms::ListBox>("Datenfelder");
    plat::forms::ListBox& DatenfelderExport = ctl<plat::forms::ListBox>("DatenfelderExport");
    plat::forms::CommandButton& Uebernehmen = ctl<plat::forms::CommandButton>("Uebernehmen");
    plat::forms::CommandButton& Rueckgaengig = ctl<plat::forms::CommandButton>("Rueckgaengig");
    plat::forms::CommandButton& Command1 = ctl<plat::forms::CommandButton>("Command1");
    plat::forms::CommandButton& Command2 = ctl<plat::forms::CommandButton>("Command2");
    plat::forms::CommandButton& Export = ctl<plat::forms::CommandButton>("Export");
    plat::forms::CheckBox& Check3D1 = ctl<plat::forms::CheckBox>("Check3D1");
    plat::forms::CommandButton& Command3D1 = ctl<plat::forms::CommandButton>("Command3D1");
    plat::forms::Frame& Infozeile = ctl<plat::forms::Frame>("Infozeile");
    plat::forms::CommonDialog& CommonD = ctl<plat::forms::CommonDialog>("CommonD");

    // Writes the export file of the chosen fields; false when it could not be written.
    bool WriteExportFile(const QString& fileName);

private:
    void load();
    void add();
    void removeChosen();
    void exportClick();
    void buttonStates();
    void close();
};

} // namespace velmora
