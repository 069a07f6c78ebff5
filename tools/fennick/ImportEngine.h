#pragma once

#include "platform/db/BulkAppend.h"
#include "platform/db/Database.h"
#include "tools/fennick/ImportSlots.h"
#include "tools/fennick/MdbHelper.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace fennick {

// The import tool's work apart from its window: the source table and its rows, the new
// address database that receives them, the writing of one row through the 28 slots, and
// find and sort on the source. The window fDataForm asks the user and shows the result.
//
//   ImportEngine e;
//   e.openSource("/dados/clientes.dbf", "CLIENTES", workFolder);   // dBase: file name is the table
//   e.newAddressDatabase("/dados/novo.mdb");
//   e.addAll(slotColumns, [](int done, int total) { ... });         // one transaction
class ImportEngine {
public:
    // Told how many rows are done of how many, while a long step runs.
    using Progress = std::function<void(int done, int total)>;
    // The source column chosen for each slot (the captions of the window's Ziel labels);
    // "" for an empty slot.
    using SlotColumns = std::array<QString, kSlotCount>;

    plat::db::Database ImportDb;
    plat::db::Recordset DataRs;
    plat::db::Database TargetDb;
    plat::db::Recordset TargetRs;
    // How long and how much memory reading one legacy .mdb table may take.
    MdbHelper::Limits mdbLimits;

    // Opens table of the chosen file: our own databases as they are, once read whole and
    // found sound (tools::WriteTarget); dBase tables and tables of legacy .mdb files loaded
    // into a working copy in workFolder first, so the files themselves are never written.
    // DataRs is on the first row, read whole. A source that cannot be opened, or whose
    // first row cannot be read, leaves the source open before as it was.
    plat::db::Status openSource(const QString& path, const QString& table, const QString& workFolder,
                                const Progress& progress = {});
    void closeSource();
    // Number of source rows.
    int rowCount() const;

    // Fills the row being added to TargetRs from the current source row, read whole first:
    // a row that cannot be read fills nothing and says why. Then each column on its own: an
    // empty slot, a column the source or target lacks, or a value the target refuses only
    // skips that column.
    plat::db::Status WriteImportRecord(const SlotColumns& columns);
    // What a run of addCurrent or addAll came to.
    struct Run {
        int stored = 0;           // rows stored; none when the run failed
        plat::db::Status failure; // ok when every row went in
        QString failedFile;       // the file the failure concerns: the target's or the source's
        int refusedRow = 0;       // the source row (1 for the first) the target refused, else 0
    };
    // Stores a source row, read whole just before, as a new target row; the source stays
    // where it is. Without a target the failure is NoCurrentRecord.
    Run addCurrent(const SlotColumns& columns, const plat::db::RowValues& row);
    // Stores the rows from the current source row to the last, in one transaction, and
    // leaves DataRs after the last. The first failure of any kind (a row the target
    // refuses, a full disk, a file in use, a refused commit, a transaction the engine
    // rolled back by itself) stops the run: nothing of it stays in the target, DataRs is
    // back on the row the run began at and TargetRs is read again, so a later try stores
    // each row once. A source row another program deleted also reads DataRs's list again
    // (on the row begun at, or the one now at its place), so a later try stores the rest.
    Run addAll(const SlotColumns& columns, const Progress& progress = {});

    // Copies the template over target, records it in the tools' INI file, places the
    // companion files beside it and opens its address table as TargetRs at its last row,
    // once the copy was read whole and found sound (tools::WriteTarget).
    plat::db::Status newAddressDatabase(const QString& target);
    // Closes the target when it is the given file (before that file is replaced).
    void releaseTarget(const QString& path);

    // The source's own spelling of a typed column name; "" when the source has none.
    QString sourceField(const QString& typed) const;
    // Finds the first (0), next (1), previous (2) or last (3) row whose column begins
    // with text; without a match the row shown before stays current.
    plat::db::Status find(int kind, const QString& column, const QString& text);
    // Replaces DataRs by the source sorted descending by column, at its first row, read
    // whole; a sorted set whose first row cannot be read leaves DataRs as it was.
    plat::db::Status sortDescending(const QString& column);

private:
    // Adds a row to TargetRs, filled by fill, cancelled on failure; failedFile names the file
    // the failure concerns (the source's when fill could not read its row).
    plat::db::Status storeRow(const std::function<plat::db::Status()>& fill, QString& failedFile);
    // Fills the row being added to TargetRs from a source row through the slots.
    void writeRow(const SlotColumns& columns, const plat::db::RowValues& row);
    // What a row of the import sets, in the order it sets it: the slots, the company rule,
    // the type and the time of the import.
    std::vector<plat::db::BulkAppend::Column> importColumns(const SlotColumns& columns) const;
    // The rows of addAll in the run's one transaction: blocks through bulk where it copies
    // them, else row by row. again: the file's engine took the run back amid a block.
    Run copyRows(const SlotColumns& columns, const Progress& progress, plat::db::BulkAppend* bulk,
                 const QString& begin, bool& again);
    // DataRs's list read again after a row of it was found gone.
    void readSourceAgain(const QString& begin);
    // Whether rs may be taken as the source: on its first row, read whole, or empty.
    static plat::db::Status onFirstRow(plat::db::Recordset& rs);
    int copyCounter_ = 0;
};

} // namespace fennick
