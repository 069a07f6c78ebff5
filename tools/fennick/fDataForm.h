#pragma once

#include "platform/db/Database.h"
#include "platform/db/ShownEntry.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/TextBox.h"
#include "platform/system/TemporaryNames.h"
#include "tools/fennick/ImportEngine.h"

#include <map>
#include <memory>
#include <vector>

namespace fennick {

// The import tool's window: a source table with one row of controls per column, the 28
// target slots, and the commands that make a new address database and fill it. The work
// itself is the ImportEngine's; the window asks, shows and reports.
class fDataForm : public plat::forms::Form {
public:
    fDataForm();
    // Its handlers; the program's registry runs this on each new window.
    static void install(fDataForm& window);

    plat::forms::Frame& TopPic = ctl<plat::forms::Frame>("TopPic");
    plat::forms::CommandButton& Command1 = ctl<plat::forms::CommandButton>("Command1");
    plat::forms::CommandButton& Command7 = ctl<plat::forms::CommandButton>("Command7");
    plat::forms::CommandButton& Command8 = ctl<plat::forms::CommandButton>("Command8");
    plat::forms::CommandButton& Command9 = ctl<plat::forms::CommandButton>("Command9");
    plat::forms::CommandButton& Command3 = ctl<plat::forms::CommandButton>("Command3");
    plat::forms::CommandButton& Command3D2 = ctl<plat::forms::CommandButton>("Command3D2");
    plat::forms::ControlArray<plat::forms::TextBox> Text2{*this, "Text2"};
    plat::forms::TextBox& Text3 = ctl<plat::forms::TextBox>("Text3");
    plat::forms::CommandButton& Command6 = ctl<plat::forms::CommandButton>("Command6");
    plat::forms::CommandButton& Command2 = ctl<plat::forms::CommandButton>("Command2");
    plat::forms::CommandButton& Command4 = ctl<plat::forms::CommandButton>("Command4");
    plat::forms::CommandButton& Command5 = ctl<plat::forms::CommandButton>("Command5");
    plat::forms::Label& Label4 = ctl<plat::forms::Label>("Label4");
    plat::forms::Frame& Data1 = ctl<plat::forms::Frame>("Data1");
    plat::forms::PictureBox& Picture1 = ctl<plat::forms::PictureBox>("Picture1");
    plat::forms::PictureBox& Picture2 = ctl<plat::forms::PictureBox>("Picture2");
    plat::forms::PictureBox& Picture3 = ctl<plat::forms::PictureBox>("Picture3");
    plat::forms::Label& Label3 = ctl<plat::forms::Label>("Label3");
    plat::forms::Label& Label11 = ctl<plat::forms::Label>("Label11");
    plat::forms::CommonDialog& CMD1 = ctl<plat::forms::CommonDialog>("CMD1");
    plat::forms::CommonDialog& CMDialog1 = ctl<plat::forms::CommonDialog>("CMDialog1");
    plat::forms::Frame& cFields = ctl<plat::forms::Frame>("cFields");
    plat::forms::ControlArray<plat::forms::Label> cFieldName{*this, "cFieldName"};
    plat::forms::ControlArray<plat::forms::TextBox> cFieldData{*this, "cFieldData"};
    plat::forms::ControlArray<plat::forms::PictureBox> cFieldPicture{*this, "cFieldPicture"};
    plat::forms::ControlArray<plat::forms::CheckBox> cFieldCheck{*this, "cFieldCheck"};
    plat::forms::ScrollBar& cScrollBar = ctl<plat::forms::ScrollBar>("cScrollBar");
    plat::forms::Frame& SSPanel1 = ctl<plat::forms::Frame>("SSPanel1");
    plat::forms::ControlArray<plat::forms::Label> Ziel{*this, "Ziel"};
    plat::forms::ControlArray<plat::forms::Label> SoftNome{*this, "SoftNome"};
    plat::forms::ScrollBar& VScroll1 = ctl<plat::forms::ScrollBar>("VScroll1");
    plat::forms::Frame& Panel3D1 = ctl<plat::forms::Frame>("Panel3D1");

    // State of the window; the databases and record sets are the engine's.
    ImportEngine Engine;
    plat::db::Database& ImportDb = Engine.ImportDb;
    plat::db::Recordset& DataRs = Engine.DataRs;
    plat::db::Database& TargetDb = Engine.TargetDb;
    plat::db::Recordset& TargetRs = Engine.TargetRs;
    QString LastSourceFile;
    QString LastFolder;
    QString WindowsFolder;
    QString TableSource;
    int RowPosition = 0;
    int RowCount = 0;
    std::vector<plat::forms::Control*> FieldControls;
    double RowBase = 0;
    QStringList MappingItems;

    // Procedures.
    void OpenSourceTable();
    void BuildFieldRows();
    void ShowSourcePosition();
    static int FieldWidthForType(int type);
    bool SaveSlotMapping();

    // Commands.
    void openSource();
    void newAddressDatabase();
    void addCurrent();
    void addAll();
    void exitProgram();
    void assignField(int i);
    void clearSlots();
    void moveData(int action); // 0 first, 1 previous, 2 next, 3 last
    void find(int kind);       // 0 first, 1 next, 2 previous, 3 last
    void sortByField(int i);
    void choosePicture(int i);

private:
    void wire();
    void start();
    void removeFieldRows();
    // The one show function: the current row, read whole, becomes the row shown and fills
    // the value boxes; nothing changes when it cannot be read.
    plat::db::Status refreshBound();
    // The value boxes' values of a row read whole.
    std::vector<QVariant> boxValues(const plat::db::RowValues& row) const;
    // Puts values into the value boxes (an empty QVariant leaves a box empty), on or off.
    void fillBoxes(const std::vector<QVariant>& values, bool enabled);
    // Shows the current row and its position; a row that cannot be read is said, and the
    // boxes then show no row and take no edit.
    void showCurrentRow();
    // The same once the show came to this: a row another program deleted is said once, and
    // the list read again shows the row now at its place.
    void shownAs(plat::db::Status shown);
    // An edit that could not be written back is dropped: the boxes show the row as the file
    // holds it now, or as it was shown while the file cannot be read.
    void showRowAfterRefusedEdit();
    // No source rows: the source open before goes, and its field rows.
    void dropSource();
    // Every step through the source ends here: a step refused (another program holding the
    // file) left the set on the row shown, and the boxes and the position stay; the user
    // hears why, once.
    void stepped(const plat::db::Status& moved);
    // The end writes nothing back: a value typed and not yet written back is asked about
    // first. False on No, and the typed values stay.
    bool leaveOpenEdit();
    // Writes the values changed in the boxes back into the current row; false on failure.
    bool writeBack();
    // Says why a value could not be written back, in the tool's words for the file's state.
    void tellDataError(const plat::db::Status& failure);
    void setAddEnabled();
    void layoutWindow();
    void wireHints();
    void selectCriterion();
    plat::forms::TextBox* boxNamedByLabel3() const;
    ImportEngine::SlotColumns slotColumns() const;
    // Shows how far a long step has come in the information line, now and then.
    ImportEngine::Progress progressShown(const QString& what);

    std::unique_ptr<plat::sys::TemporaryFolder> workCopies_;
    std::map<int, QVariant> pending_; // column ordinal -> edited value
    // The row the boxes show, so a command acts on that row as the file holds it now.
    plat::db::ShownEntry shown_;
    bool loadingBound_ = false;
    // The current row could not be read: the boxes are empty and off, nothing is added.
    bool rowUnreadable_ = false;
    // A legacy table is being read: the window answers, "Sair" cancels the reading.
    bool reading_ = false;
    bool leaveAfterReading_ = false;
};

} // namespace fennick
