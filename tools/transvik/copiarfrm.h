#pragma once

#include "platform/db/Database.h"
#include "platform/db/ShownEntry.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/TextBox.h"

#include <functional>

namespace transvik {

// The copy tool's one window: shows one entry of a source address database and copies
// the shown entry into a destination database as a new row.
class copiarfrm : public plat::forms::Form {
public:
    copiarfrm();
    // Its handlers; the program's registry runs this on each new window.
    static void install(copiarfrm& window);

    plat::forms::CommandButton& abrirfonte = ctl<plat::forms::CommandButton>("abrirfonte");
    plat::forms::CommandButton& Command9 = ctl<plat::forms::CommandButton>("Command9");
    plat::forms::CommandButton& Command10 = ctl<plat::forms::CommandButton>("Command10");
    plat::forms::CommandButton& Command11 = ctl<plat::forms::CommandButton>("Command11");
    plat::forms::CommandButton& Command12 = ctl<plat::forms::CommandButton>("Command12");
    plat::forms::CommandButton& copiar = ctl<plat::forms::CommandButton>("copiar");
    plat::forms::CommandButton& abrir = ctl<plat::forms::CommandButton>("abrir");
    plat::forms::CommandButton& Command1 = ctl<plat::forms::CommandButton>("Command1");
    plat::forms::Label& Label4 = ctl<plat::forms::Label>("Label4");
    plat::forms::TextBox& Text1 = ctl<plat::forms::TextBox>("Text1");
    plat::forms::CommandButton& Command2 = ctl<plat::forms::CommandButton>("Command2");
    plat::forms::CommandButton& Command4 = ctl<plat::forms::CommandButton>("Command4");
    plat::forms::CommandButton& Command3 = ctl<plat::forms::CommandButton>("Command3");
    plat::forms::CommandButton& Command5 = ctl<plat::forms::CommandButton>("Command5");
    plat::forms::ControlArray<plat::forms::OptionButton> SuchOption{*this, "SuchOption"};
    plat::forms::ControlArray<plat::forms::Label> Infolabel{*this, "Infolabel"};
    plat::forms::ControlArray<plat::forms::Label> feldA{*this, "feldA"};
    plat::forms::ControlArray<plat::forms::Label> feldB{*this, "feldB"};
    plat::forms::Image& Image1 = ctl<plat::forms::Image>("Image1");
    plat::forms::Frame& label2 = ctl<plat::forms::Frame>("label2");
    plat::forms::TextBox& Text3 = ctl<plat::forms::TextBox>("Text3");
    plat::forms::TextBox& Text2 = ctl<plat::forms::TextBox>("Text2");
    plat::forms::Label& Label6 = ctl<plat::forms::Label>("Label6");
    plat::forms::Label& Label5 = ctl<plat::forms::Label>("Label5");
    plat::forms::CommonDialog& CMDialog1 = ctl<plat::forms::CommonDialog>("CMDialog1");

    // State of the window.
    QString TableName;
    QString WorkFolder;
    QString SourcePath;
    QString DestinationPath;
    QString SearchColumn = QStringLiteral("[Numeroatual]");
    plat::db::Database SourceDb, DestinationDb;
    plat::db::Recordset SourceRs, DestinationRs;

    // Procedures.
    static QString ReadToolIniValue(const QString& key, const QString& def);
    // Shows the source's current row, read whole, as the entry shown; a row that cannot be
    // read leaves the display as it was, and the status says why.
    plat::db::Status ShowSourceRecord();
    void FitRecordPicture();
    // Fills the destination's new row from the entry shown, as last read; on failure the row
    // is cancelled and the status says why.
    plat::db::Status CopyAddressRecord();
    void SetSearchColumn();

    // Commands, as the buttons run them.
    void chooseSource();
    void chooseDestination();
    void copy();
    void browse(int direction); // 0 first, 1 previous, 2 next, 3 last
    void find(int kind);        // 0 first, 1 next, 2 previous, 3 last
    // Re-sorts the source by the checked option's column; false when it could not (said).
    bool optionClick(int k);
    // A click on a partner's number: the source re-sorted by running number, on that entry.
    void partnerClick(int k);

private:
    void wire();
    void start();
    // Re-sorts the source by option k's column into a new set, which land moves and shows;
    // the set is taken when land succeeds. Otherwise the order, its option and the entry
    // shown stay, and the failure is said; false then.
    bool sortBy(int k, const std::function<plat::db::Status(plat::db::Recordset&)>& land);
    void setHint(const QString& text);
    void wireHints();
    // Asks for a database file; the chosen path, or "" when cancelled.
    QString askForDatabase(const QString& lastPath, const QString& preset);
    QString displayText(int slot) const;
    // The one show function: the row rs stands on, read whole, becomes the entry shown and
    // fills the display (an empty rs: none); nothing changes when it cannot be read.
    plat::db::Status showRow(plat::db::Recordset& rs);
    // The display of these values of an entry; FieldNotFound (and nothing shown) when the
    // values lack a displayed column.
    plat::db::Status display(const plat::db::RowValues& values);
    // The entry a step or a command went to was deleted by another program: said once, the
    // list read again and the entry now at its place shown.
    void entryGone();
    // Every step through the source ends here: a step that moved shows its row; one that
    // could not read it (or whose row cannot be shown) leaves the set on the entry shown
    // and says why, once.
    void stepped(const plat::db::Status& moved);
    void tellStepRefused(const plat::db::Status& failure, const QString& path);
    // Moves rs to its first entry and shows it, as showRow; an empty rs shows none and is fine.
    plat::db::Status showFirstRow(plat::db::Recordset& rs);
    // Opens path as the source, its first entry shown; a source that cannot be opened or
    // whose first entry cannot be read leaves the source open before as it was.
    plat::db::Status openSource(const QString& path);
    // Opens a database shared and writable, with a brief wait for another program's lock,
    // and a dynaset on TableName; nothing changed when either fails.
    plat::db::Status openAddressTable(const QString& path, plat::db::Database& db,
                                      plat::db::Recordset& rs) const;
    // The same with a database opened already (or failed to open); a database without the
    // table is closed again.
    plat::db::Status takeAddressTable(plat::db::Result<plat::db::Database> opened, plat::db::Database& db,
                                      plat::db::Recordset& rs) const;

    // The entry the display shows, so a copy takes every value from that one entry even
    // after the source was re-sorted or moved.
    plat::db::ShownEntry shown_;
    // The option the source is sorted by, and whether a refused sort puts it back.
    int sortedBy_ = 1;
    bool restoringOption_ = false;
    bool dragging_ = false;
    double dragX_ = 0, dragY_ = 0;
    plat::forms::OleColor savedFore_ = 0, savedBack_ = 0;
    bool settingPartner_ = false;
    // A search is being typed; the refusal of a search typed since the file was last read
    // has been said.
    bool typing_ = false;
    bool typedRefusalSaid_ = false;
};

} // namespace transvik
