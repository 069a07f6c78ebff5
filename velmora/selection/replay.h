#pragma once

#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"

namespace velmora {

// The history window "Verlauf": the entries visited, each line carrying its running
// number as item data; saved to and loaded from history list files.
class replay : public plat::forms::Form {
public:
    replay();

    plat::forms::ListBox& Schnelleauswahlliste = ctl<plat::forms::ListBox>("Schnelleauswahlliste");
    plat::forms::Label& Label2 = ctl<plat::forms::Label>("Label2");
    plat::forms::Frame& Panel3D1 = ctl<plat::forms::Frame>("Panel3D1");
    plat::forms::CommandButton& Command3D1 = ctl<plat::forms::CommandButton>("Command3D1");
    plat::forms::CommandButton& Command3D2 = ctl<plat::forms::CommandButton>("Command3D2");
    plat::forms::CommandButton& Command3D5 = ctl<plat::forms::CommandButton>("Command3D5");
    plat::forms::CommandButton& Command3d4 = ctl<plat::forms::CommandButton>("Command3d4");
    plat::forms::CommandButton& Command5 = ctl<plat::forms::CommandButton>("Command5");
    plat::forms::CommandButton& Command3D6 = ctl<plat::forms::CommandButton>("Command3D6");
    plat::forms::CommonDialog& CMDialog1 = ctl<plat::forms::CommonDialog>("CMDialog1");

    // Reads a history list file into the list (cleared first), one line per value.
    void LoadHistoryListFile(const QString& path);
    // The text of a line for the entry with this running number, read from the whole table.
    static QString itemText(const QString& value);

private:
    void openLast();
    void prepareDialog(const QString& filter, const QString& title);
    void openChosen();
    void save();
    void clearList();
    void removeItem();
    void jump();
    void closeWindow();
    void keepSize();
    void enableCommands(bool on);
};

} // namespace velmora
