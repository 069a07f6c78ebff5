#pragma once

#include "platform/forms/CommandButton.h"
#include "platform/forms/DirListBox.h"
#include "platform/forms/DriveListBox.h"
#include "platform/forms/FileListBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"

#include <QSizeF>

namespace orbendal {

// The database chooser: a place, folder and file list of planner databases. "Auswählen"
// records the shown folder, file and day table in Plenvo.INI and ends the planner, so the
// next start opens that database; "Kompaktieren" compacts the shown database in place and
// keeps the previous file as ".bak". It reads and writes the INI file and the first nine
// settings items itself. Opened from the settings window; closing hides it.
class dbselect : public plat::forms::Form {
public:
    dbselect();
    static void install(dbselect& w);

    plat::forms::DriveListBox& Drive1 = ctl<plat::forms::DriveListBox>("Drive1");
    plat::forms::DirListBox& Dir1 = ctl<plat::forms::DirListBox>("Dir1");
    plat::forms::FileListBox& File1 = ctl<plat::forms::FileListBox>("File1");
    plat::forms::Label& label1 = ctl<plat::forms::Label>("label1"); // working folder
    plat::forms::Label& Label2 = ctl<plat::forms::Label>("Label2"); // database file name
    plat::forms::Label& Label3 = ctl<plat::forms::Label>("Label3"); // day table name
    plat::forms::Image& Image1 = ctl<plat::forms::Image>("Image1");
    plat::forms::CommandButton& Command1 = ctl<plat::forms::CommandButton>("Command1");
    plat::forms::CommandButton& Command2 = ctl<plat::forms::CommandButton>("Command2");
    plat::forms::CommandButton& Command4 = ctl<plat::forms::CommandButton>("Command4");

    // The shown size of a personal picture of this natural size (twips): 1592 twips wide,
    // its proportions kept, and 90 % of that once when it would be higher than 1164.
    static QSizeF fitPicture(QSizeF natural);

private:
    void load();
    // The three INI keys read into the labels (and kept).
    void readIni();
    void showPicture();
    void Auswaehlen();
    void Kompaktieren();

    QString section_, workDir_, fileName_, tableName_;
};

} // namespace orbendal
