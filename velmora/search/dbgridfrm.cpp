/*
 * Shows the whole address table in a grid, where entries can be edited or taken over into the main
 * window. Loading points Data1 at the database and refreshes it, which runs openRecords() and
 * fills model_, the source of the grid. A chosen row travels to the main window by its running
 * number, and a written row makes the main window read its list again. Closing by button only
 * hides the table, so its records stay loaded.
 */
#include "velmora/search/dbgridfrm.h"

#include "platform/forms/Application.h"
#include "velmora/core/Velmora.h"
#include "velmora/entry/EntryCommon.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowMode.h"
#include "velmora/mainwindow/RecordPosition.h"
#include "velmora/search/SearchWindows.h"
#include "velmora/selection/ChosenEntry.h"
#include "velmora/selection/RecordToMask.h"

#include <QFileInfo>

namespace velmora {

using namespace plat::forms;

namespace {

const FormDesign kForm{.name = "dbgridfrm", .caption = "", .width = 9480, .height = 4140};

// clang-format off
const ControlDesign kControls[] = {
    {.kind = Kind::Label, .name = "Label1", .left = 60, .top = 30, .width = 5235, .height = 285, .fontName = "MS Sans Serif", .fontSize = 9.75, .fontBold = true},
    {.kind = Kind::CommandButton, .name = "Command5", .left = 2370, .top = 0, .width = 400, .height = 375, .caption = "<"},
    {.kind = Kind::CommandButton, .name = "Command6", .left = 2970, .top = 0, .width = 400, .height = 375, .caption = ">"},
    {.kind = Kind::CommandButton, .name = "Command3", .left = 3840, .top = 0, .width = 2355, .height = 375, .caption = "Schliessen                X"},
    {.kind = Kind::TextBox, .name = "Text2", .left = 7770, .top = 30, .width = 1155, .height = 285, .caption = "Text2", .visible = false},
    {.kind = Kind::CommandButton, .name = "Command1", .left = 6450, .top = 30, .width = 1275, .height = 315, .caption = "Indexsuche", .visible = false},
    {.kind = Kind::Data, .name = "Data1", .left = 30, .top = 3780, .width = 5955, .height = 315, .caption = "Data1", .visible = false},
    {.kind = Kind::DBGrid, .name = "DBGrid1", .left = 0, .top = 360, .width = 6465, .height = 2805, .foreColor = 0, .backColor = 0xFFFFFF, .fontName = "Arial", .fontSize = 9.75, .fontBold = true, .extra = "DataSource=Data1;AllowUpdate=1"},
};
// clang-format on

} // namespace

dbgridfrm::dbgridfrm() : Form(kForm, kControls) {
    DBGrid1.setHeadFont(QStringLiteral("MS Sans Serif"), 8.25);
    // Editing is refused while the main window has an edit open, so the two windows do not change
    // entries at the same time.
    model_.editAllowed = [] { return !MainWindowMode::editOpen(SearchWindows::main()); };
    model_.mayWrite = [] { return EntryCommon::addressFileWritable(); };
    model_.onRefused = [](const QString& message) { MsgBox(message, vbOKOnly + vbExclamation); };
    model_.onWritten = [this](int, qint64 number) { written(number); };
    // Must be set before load() calls Data1.refresh(), since openRecords() is what gives the model
    // its records.
    Data1.onRefresh = [this] { openRecords(); };
    onLoad = [this] { load(); };
    // Every activation goes back to the entry named in Text2, which load() sets, and to the first
    // column.
    onActivate = [this] { indexSearch(); };
    onResize = [this] { layout(); };
    onUnload = [](int&) { SearchWindows::main().show(); };
    Command1.onClick = [this] { indexSearch(); };
    Command5.onClick = [this] { DBGrid1.setCol(0); };
    Command6.onClick = [this] { DBGrid1.setCol(23); };
    Command3.onClick = [this] {
        hide();
        SearchWindows::main().show();
    };
    closeBy(Command3);
    DBGrid1.onKeyDown = [this](int& KeyCode, int) {
        if (KeyCode == vbKeyReturn) {
            KeyCode = 0;
            takeOver(true);
        }
    };
    DBGrid1.onDblClick = [this] { takeOver(false); };
    DBGrid1.onHeadClick = [this](int) { DBGrid1.selectColumns(0, 14); };
}

// The order matters: Text2 is filled first because indexSearch() reads it at the end, and Data1
// needs its file, mode and source before the refresh.
void dbgridfrm::load() {
    const Velmora& s = vm();
    Text2.setText(SearchWindows::main().LaufendeNummer.caption() + QLatin1Char(' '));
    Data1.setDatabaseName(s.WorkDir + QLatin1Char('/') + s.DbFileName);
    Data1.setReadOnly(s.isReadOnly());
    Data1.setRecordSource(AddressTableModel::recordSource(s.AddressTableName));
    Data1.refresh();
    DBGrid1.setModel(&model_);
    const auto columns = AddressTableModel::columns();
    for (int c = 0; c < int(columns.size()); ++c)
        DBGrid1.setColWidth(c, columns[size_t(c)].width);
    DBGrid1.setCol(1);
    indexSearch();
}

void dbgridfrm::openRecords() {
    Velmora& s = vm();
    // Emptied first, so if opening the file or the query fails below, the table is empty and does
    // not show rows of an earlier source.
    model_.clear();
    // The open address database is the file the data control names: its connection serves,
    // read-only when the program opened it so.
    plat::db::Database db = s.AddressDb;
    // Compared as files and not as text, so two spellings of one path can still count as the same
    // database.
    const bool same =
        QFileInfo(Data1.databaseName()) == QFileInfo(s.WorkDir + QLatin1Char('/') + s.DbFileName);
    if (!same || !db.isOpen()) {
        // Reached only when the shared connection is closed or belongs to another file; the local
        // handle is replaced and AddressDb itself stays as it is.
        auto opened = plat::db::Database::open(Data1.databaseName(),
                                               Data1.readOnly() ? plat::db::OpenMode::ExclusiveReadOnly
                                                                : plat::db::OpenMode::Shared);
        if (!opened)
            return;
        db = *opened;
    }
    auto rs = db.openRecordset(Data1.recordSource());
    if (!rs)
        return;
    // Rows can be written only if both the data control and the program allow it; either one being
    // read-only is enough to block it.
    model_.setRecords(*rs, !Data1.readOnly() && !s.isReadOnly());
}

// Keeps the buttons at the right edge. At a width of 9480 they stand at 5925, 6325 and 6975, and
// the grid is 9230 wide; at a height of 4140 the grid gets 4140 - (360 + 800) = 2980. A size that
// would not be positive is not applied.
void dbgridfrm::layout() {
    const double w = width(), h = height();
    if (w - 250 > 0)
        DBGrid1.setWidth(w - 250);
    if (h - (DBGrid1.top() + 800) > 0)
        DBGrid1.setHeight(h - (DBGrid1.top() + 800));
    Command3.setLeft(w - (Command3.width() + 150));
    Command5.setLeft(w - (Command3.width() + Command5.width() + Command6.width() + 400));
    Command6.setLeft(w - (Command3.width() + Command5.width() + 400));
}

void dbgridfrm::indexSearch() {
    bool ok = false;
    // The trim removes the blank load() appends. Text that is no number, or a number not in the
    // table, leaves the row alone; the column still goes to the first.
    const qint64 number = Text2.text().trimmed().toLongLong(&ok);
    if (ok) {
        const int row = model_.rowOfNumber(number);
        if (row >= 0)
            DBGrid1.setRow(row);
    }
    DBGrid1.setCol(0);
}

// Return passes true and puts the table away after the takeover, while a double click passes false
// and keeps it open. Without a current row or any records nothing happens.
void dbgridfrm::takeOver(bool hideTable) {
    if (DBGrid1.row() < 0 || model_.rowCount() == 0)
        return;
    auto number = model_.numberAt(DBGrid1.row());
    if (!number) {
        // A row another program deleted: said once, both lists read again without it.
        if (number.code() == plat::db::ErrorCode::Gone) {
            ChosenEntryGone();
            Data1.refresh();
        } else {
            EntryMoved(number.status());
        }
        // After a failed read neither window is switched, so the user stays in the table and can
        // pick another row.
        return;
    }
    // A row whose number is 0 names no entry to show, so it is ignored without a message.
    if (*number == 0)
        return;
    Hauptmaske& hm = SearchWindows::main();
    const QString was = hm.datalabel.caption();
    if (ShowChosenEntry(*number, true) == Reached::Yes) {
        if (hm.LaufendeNummer.caption() != was)
            hm.dataold.setCaption(was);
        ShowRecordPosition();
    }
    // The main window comes forward even if the entry could not be shown; only the dataold caption
    // and the record position depend on success.
    hm.show();
    if (hideTable)
        hide();
}

// The number goes unused because the whole list is read again, whichever row changed. Without an
// open AddressRs there is no list to refresh.
void dbgridfrm::written(qint64) {
    // The main window must not keep the old values: its next save would undo the change.
    // The changed row may have moved in the main list's order, so that is read again.
    if (vm().AddressRs.isOpen())
        ReadMainListAgain();
}

} // namespace velmora
