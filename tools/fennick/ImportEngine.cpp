#include "tools/fennick/ImportEngine.h"

#include "platform/db/Criteria.h"
#include "platform/db/ShownEntry.h"
#include "platform/system/Clock.h"
#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "tools/common/FailureText.h"
#include "tools/common/ToolIniFile.h"
#include "tools/common/WriteTarget.h"
#include "tools/fennick/SourceOpener.h"
#include "tools/fennick/TemplateFiles.h"

#include <QFileInfo>

namespace fennick {

namespace {
constexpr int kBlockRows = 5000; // rows copied by one statement
} // namespace

using plat::db::ErrorCode;
using plat::db::Status;
using plat::sys::Folders;

Status ImportEngine::openSource(const QString& path, const QString& table, const QString& workFolder,
                                const Progress& progress) {
    const bool isMdb = path.endsWith(".mdb", Qt::CaseInsensitive);
    const bool isDbf = path.endsWith(".dbf", Qt::CaseInsensitive);
    plat::db::Result<plat::db::Database> db = Status(ErrorCode::CannotOpen, QString());
    if (isDbf)
        db = SourceOpener::openDbf(path, workFolder, ++copyCounter_, progress);
    else if (isMdb)
        db = SourceOpener::openMdb(path, table, workFolder, ++copyCounter_, mdbLimits, progress);
    if (!db)
        return db.status();
    auto rs = db->openRecordset(table);
    Status st = rs ? onFirstRow(*rs) : rs.status();
    if (!st) {
        if (rs)
            rs->close();
        db->close();
        return st;
    }
    closeSource();
    ImportDb = *db;
    DataRs = *rs;
    return {};
}

Status ImportEngine::onFirstRow(plat::db::Recordset& rs) {
    Status st = rs.moveFirst();
    if (st) {
        const auto row = rs.row();
        if (!row)
            st = row.status();
    }
    if (!st && st.code() == ErrorCode::NoCurrentRecord && rs.recordCount() == 0)
        return {}; // an empty table shows no row
    return st;
}

void ImportEngine::closeSource() {
    if (DataRs.isOpen())
        DataRs.close();
    if (ImportDb.isOpen())
        ImportDb.close();
    DataRs = {};
    ImportDb = {};
}

int ImportEngine::rowCount() const {
    return DataRs.isOpen() ? DataRs.recordCount() : 0;
}

Status ImportEngine::WriteImportRecord(const SlotColumns& columns) {
    // One row, read whole: never columns of two rows, or a row with some columns missing.
    const auto row = DataRs.row();
    if (!row)
        return row.status();
    writeRow(columns, row.value());
    return {};
}

std::vector<plat::db::BulkAppend::Column> ImportEngine::importColumns(const SlotColumns& columns) const {
    std::vector<plat::db::BulkAppend::Column> out;
    auto slot = [&](int i) {
        if (!columns[i].isEmpty())
            out.push_back({kImportSlots[i].column, columns[i], {}, false});
    };
    for (int i : kFirstWrites)
        slot(i);
    // A row without a company gets a dot.
    if (!columns[kFirmaSlot].isEmpty())
        out.push_back({QStringLiteral("Firma"), columns[kFirmaSlot], QStringLiteral("."), true});
    for (int i : kSecondWrites)
        slot(i);
    out.push_back({QStringLiteral("Tipo"), {}, QStringLiteral("0000001"), false});
    for (int i : kThirdWrites)
        slot(i);
    // Date and time of the import, typed where the table has date columns, else as the
    // German short texts.
    const QDateTime now = plat::sys::Clock::now();
    const bool typed = TargetRs.field("recdate").type() == plat::db::FieldType::Date;
    out.push_back(
        {QStringLiteral("recdate"),
         {},
         typed ? QVariant(QDateTime(now.date(), QTime(0, 0))) : QVariant(now.date().toString("dd.MM.yyyy")),
         false});
    out.push_back({QStringLiteral("rectime"),
                   {},
                   typed ? QVariant(QDateTime(QDate(1899, 12, 30), now.time()))
                         : QVariant(now.time().toString("hh:mm:ss")),
                   false});
    return out;
}

void ImportEngine::writeRow(const SlotColumns& columns, const plat::db::RowValues& row) {
    for (const plat::db::BulkAppend::Column& c : importColumns(columns)) {
        if (c.source.isEmpty()) {
            TargetRs.setValue(c.target, c.value);
        } else if (auto v = row.value(c.source)) {
            // A column the source lacks is skipped; a value the target refuses too.
            TargetRs.setValue(c.target,
                              c.whenEmpty && (v->isNull() || v->toString().isEmpty()) ? c.value : *v);
        }
    }
}

Status ImportEngine::storeRow(const std::function<Status()>& fill, QString& failedFile) {
    failedFile = TargetDb.path();
    Status st = TargetRs.addNew();
    if (!st)
        return st;
    st = fill();
    if (!st)
        failedFile = ImportDb.path();
    else
        st = TargetRs.update();
    if (!st)
        TargetRs.cancelUpdate();
    return st;
}

ImportEngine::Run ImportEngine::addCurrent(const SlotColumns& columns, const plat::db::RowValues& row) {
    Run run;
    run.failedFile = TargetDb.path();
    if (!TargetRs.isOpen()) {
        run.failure = Status(ErrorCode::NoCurrentRecord, QString());
        return run;
    }
    run.failure = storeRow(
        [&] {
            writeRow(columns, row);
            return Status();
        },
        run.failedFile);
    if (run.failure)
        run.stored = 1;
    return run;
}

ImportEngine::Run ImportEngine::addAll(const SlotColumns& columns, const Progress& progress) {
    if (!TargetRs.isOpen() || !DataRs.isOpen())
        return {};
    const bool onRow = !DataRs.bof() && !DataRs.eof();
    const QString begin = onRow ? DataRs.bookmark() : QString();
    // Blocks of rows by one statement each; made before the run's transaction, gone after it.
    auto bulk = plat::db::BulkAppend::prepare(TargetRs, DataRs, importColumns(columns));
    bool again = false;
    Run run = copyRows(columns, progress, bulk.get(), begin, again);
    bulk.reset();
    // The file's engine took the whole run back amid a block (a rule of the file that
    // rolls back): the run again row by row names the row.
    if (again)
        run = copyRows(columns, progress, nullptr, begin, again);
    // A source row another program deleted: the list is read again, as a step onto that row
    // reads it, so the next try meets only the rows still there.
    if (run.failure.code() == ErrorCode::Gone && run.failedFile == ImportDb.path())
        readSourceAgain(begin);
    return run;
}

void ImportEngine::readSourceAgain(const QString& begin) {
    // On the row the run began at while it is there, else on the row now at its place.
    if (plat::db::ShownEntry::readListAgain(DataRs) && !begin.isEmpty())
        DataRs.setBookmark(begin);
}

ImportEngine::Run ImportEngine::copyRows(const SlotColumns& columns, const Progress& progress,
                                         plat::db::BulkAppend* bulk, const QString& begin, bool& again) {
    Run run;
    again = false;
    const int total = DataRs.recordCount();
    int done = begin.isEmpty() ? total : DataRs.absolutePosition();
    run.failedFile = TargetDb.path();
    run.failure = TargetDb.beginTransaction(plat::db::IndexWrites::AtCommit);
    if (!run.failure.isOk())
        return run;
    const Status undone(ErrorCode::SqlError,
                        QStringLiteral("A transação foi desfeita pelo próprio banco de dados."));
    int byRow = 0; // rows the blocks left to the row by row copy: it names the row and the cause
    // From the current row to the last one, and not a row further.
    while (!DataRs.bof() && !DataRs.eof()) {
        if (bulk && byRow == 0) {
            auto copied = bulk->appendBlock(kBlockRows);
            if (!TargetDb.inTransaction()) {
                run.failure = copied ? undone : copied.status();
                again = true;
                break;
            }
            if (copied && *copied > 0) {
                run.stored += *copied;
                // Each row of the block is stored: the window counts them as it always did.
                const int last = done + *copied;
                while (progress && done < last)
                    progress(++done, total);
                done = last;
                continue;
            }
            byRow = kBlockRows;
        }
        if (byRow > 0)
            --byRow;
        Status st = storeRow([&] { return WriteImportRecord(columns); }, run.failedFile);
        if (st && !TargetDb.inTransaction())
            st = undone;
        if (!st) {
            run.failure = st;
            // A row the file's rules refuse is named; its number is the one the window shows.
            if (tools::isRowRefusal(st))
                run.refusedRow = done + 1;
            break;
        }
        ++run.stored;
        ++done;
        if (progress)
            progress(done, total);
        if (Status moved = DataRs.moveNext(); !moved) {
            run.failure = moved;
            run.failedFile = ImportDb.path();
            break;
        }
    }
    // The engine may roll back even the commit (a full disk): no row then went in either.
    if (run.failure.isOk())
        run.failure = TargetDb.commitTransaction();
    if (run.failure.isOk())
        return run;
    // Nothing of the run stays, and the next try walks the same rows into a target whose set
    // holds none of the rows taken back.
    TargetDb.rollbackTransaction();
    run.stored = 0;
    if (!begin.isEmpty())
        DataRs.setBookmark(begin);
    TargetRs.requery();
    TargetRs.moveLast();
    return run;
}

Status ImportEngine::newAddressDatabase(const QString& target) {
    if (!TemplateFiles::ensureTemplate() || !plat::sys::Files::copy(TemplateFiles::templatePath(), target))
        return Status(ErrorCode::CannotCreate, QStringLiteral("O modelo não pôde ser copiado."));
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    const QString file = info.fileName();
    tools::ToolIniFile::write("DbSombrel", "adressenstamm");
    tools::ToolIniFile::write("Workdir", folder);
    tools::ToolIniFile::write("Filename", file);
    TemplateFiles::placeCompanions(folder);

    // A copy of a template nobody looked at, under a name this program may have found
    // damaged before: it is read whole like any file the tool writes into.
    auto db = tools::WriteTarget::open(Folders::join(folder, file));
    if (!db)
        return db.status();
    auto rs = db->openRecordset("adressenstamm");
    // The target is taken once it stands at its last row (none in the empty template).
    Status st = rs ? rs->moveLast() : rs.status();
    if (!st && !(rs && st.code() == ErrorCode::NoCurrentRecord)) {
        db->close();
        return st;
    }
    if (TargetDb.isOpen())
        TargetDb.close();
    TargetDb = *db;
    TargetRs = *rs;
    return {};
}

void ImportEngine::releaseTarget(const QString& path) {
    if (TargetDb.isOpen() && QFileInfo(TargetDb.path()) == QFileInfo(path)) {
        TargetDb.close();
        TargetRs = {};
        TargetDb = {};
    }
}

QString ImportEngine::sourceField(const QString& typed) const {
    if (!DataRs.isOpen())
        return {};
    const int i = DataRs.fieldIndex(typed);
    return i < 0 ? QString() : DataRs.fieldDefs()[i].name;
}

Status ImportEngine::find(int kind, const QString& column, const QString& text) {
    const QString mark = DataRs.bookmark();
    // The typed text is only a value, never criterion syntax.
    const QString criteria =
        QStringLiteral("LEFT(%1, %2) = %3")
            .arg(plat::db::bracket(column), QString::number(text.size()), plat::db::quoteText(text));
    Status st;
    switch (kind) {
    case 0:
        st = DataRs.findFirst(criteria);
        break;
    case 1:
        st = DataRs.findNext(criteria);
        break;
    case 2:
        st = DataRs.findPrevious(criteria);
        break;
    default:
        st = DataRs.findLast(criteria);
        break;
    }
    if (st && DataRs.noMatch() && !mark.isEmpty())
        DataRs.setBookmark(mark);
    return st;
}

Status ImportEngine::sortDescending(const QString& column) {
    const QString before = DataRs.sort();
    DataRs.setSort(plat::db::bracket(column) + " DESC");
    auto sorted = DataRs.openRecordset();
    DataRs.setSort(before);
    const Status st = sorted ? onFirstRow(*sorted) : sorted.status();
    if (!st) {
        if (sorted)
            sorted->close();
        return st;
    }
    DataRs.close();
    DataRs = *sorted;
    return {};
}

} // namespace fennick
