#include "tools/fennick/ImportEngine.h"

#include "platform/db/Criteria.h"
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

void ImportEngine::writeRow(const SlotColumns& columns, const plat::db::RowValues& row) {
    auto sourceValue = [&](int slot) -> std::optional<QVariant> {
        const QString& column = columns[slot];
        if (column.isEmpty())
            return std::nullopt;
        return row.value(column);
    };
    auto writeSlot = [&](int slot) {
        if (auto v = sourceValue(slot))
            TargetRs.setValue(kImportSlots[slot].column, *v);
    };
    for (int slot : kFirstWrites)
        writeSlot(slot);
    if (auto v = sourceValue(kFirmaSlot))
        TargetRs.setValue("Firma", v->isNull() || v->toString().isEmpty() ? QVariant(".") : *v);
    for (int slot : kSecondWrites)
        writeSlot(slot);
    TargetRs.setValue("Tipo", QStringLiteral("0000001"));
    for (int slot : kThirdWrites)
        writeSlot(slot);
    // Date and time of the import, typed where the table has date columns, else as the
    // German short texts.
    const QDateTime now = plat::sys::Clock::now();
    const bool typed = TargetRs.field("recdate").type() == plat::db::FieldType::Date;
    TargetRs.setValue("recdate", typed ? QVariant(QDateTime(now.date(), QTime(0, 0)))
                                       : QVariant(now.date().toString("dd.MM.yyyy")));
    TargetRs.setValue("rectime", typed ? QVariant(QDateTime(QDate(1899, 12, 30), now.time()))
                                       : QVariant(now.time().toString("hh:mm:ss")));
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
    Run run;
    if (!TargetRs.isOpen() || !DataRs.isOpen())
        return run;
    const int total = DataRs.recordCount();
    const bool onRow = !DataRs.bof() && !DataRs.eof();
    int done = onRow ? DataRs.absolutePosition() : total;
    const QString begin = onRow ? DataRs.bookmark() : QString();
    run.failedFile = TargetDb.path();
    run.failure = TargetDb.beginTransaction(plat::db::IndexWrites::AtCommit);
    if (!run.failure.isOk())
        return run;
    // From the current row to the last one, and not a row further.
    while (!DataRs.bof() && !DataRs.eof()) {
        Status st = storeRow([&] { return WriteImportRecord(columns); }, run.failedFile);
        if (st && !TargetDb.inTransaction())
            st = Status(ErrorCode::SqlError,
                        QStringLiteral("A transação foi desfeita pelo próprio banco de dados."));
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
