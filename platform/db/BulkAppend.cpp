#include "platform/db/BulkAppend.h"

#include "platform/db/Connection.h"
#include "platform/db/CriteriaParser.h"
#include "platform/db/RecordsetImpl.h"

#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstring>
#include <limits>
#include <sqlite3.h>

namespace plat::db {

namespace {

std::atomic<int> runs{0};

bool plainAscii(const unsigned char* p, int n) {
    int i = 0;
    // Eight bytes at a time: none has its high bit set.
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, sizeof word);
        if (word & 0x8080808080808080ULL)
            return false;
    }
    for (; i < n; ++i)
        if (p[i] >= 0x80)
            return false;
    return true;
}

} // namespace

std::unique_ptr<BulkAppend> BulkAppend::prepare(Recordset& target, Recordset& source,
                                                const std::vector<Column>& columns) {
    const std::shared_ptr<RecordsetImpl> t = target.impl_;
    const std::shared_ptr<RecordsetImpl> s = source.impl_;
    if (!t || !s || t->closed || s->closed || !t->updatable() || !t->conn->isOpen() || !s->conn->isOpen())
        return nullptr;
    // Rows read from a copy of the set's, or rows of the same file, are not the file's own
    // table read through another name.
    const QString targetName = CriteriaParser::quoteIdentifier(t->table.name);
    const QString sourceName = CriteriaParser::quoteIdentifier(s->table.name);
    if (t->source != targetName || s->source != sourceName ||
        QFileInfo(t->conn->path()) == QFileInfo(s->conn->path()))
        return nullptr;
    sqlite3* db = t->conn->handle();
    if (sqlite3_get_autocommit(db) == 0)
        return nullptr;

    std::unique_ptr<BulkAppend> bulk(new BulkAppend);
    bulk->target_ = t;
    bulk->source_ = s;
    bulk->conn_ = t->conn;
    bulk->targetName_ = targetName;
    const int run = ++runs;
    bulk->schema_ = QStringLiteral("plat_bulk_source%1").arg(run);
    bulk->function_ = QStringLiteral("plat_bulk_value%1").arg(run).toUtf8();
    bulk->asIsFunction_ = QStringLiteral("plat_bulk_as_is%1").arg(run).toUtf8();
    const QByteArray& function = bulk->function_;

    // The block's rows by their keys given as a list, or as the first and last of a run.
    QStringList targets, listValues, runValues;
    std::vector<int> taken;
    for (const Column& c : columns) {
        // As setValue finds it: a field the target lacks, or one it never takes, is left out.
        const int visible = t->visibleIndex(c.target);
        if (visible < 0)
            continue;
        const int to = t->fieldOrdinal(visible);
        const FieldDef& field = t->table.fields[size_t(to)];
        if (field.type == FieldType::AutoNumber)
            continue;
        if (std::find(taken.begin(), taken.end(), to) != taken.end())
            return nullptr; // two writes of one field: only the row by row copy orders them
        QString value, runValue;
        if (c.source.isEmpty()) {
            auto v = RecordsetImpl::convertForColumn(field, c.value);
            if (!v)
                continue;
            bulk->constants_ << RecordsetImpl::storedForm(field, v.value());
            value = runValue = QStringLiteral("?%1").arg(bulk->constants_.size() + 1);
        } else {
            // As RowValues::value finds it: the first of the set's fields of that name.
            int from = -1;
            const QString folded = c.source.toCaseFolded();
            for (int o : s->visible)
                if (from < 0 && s->table.fields[size_t(o)].name.toCaseFolded() == folded)
                    from = o;
            if (from < 0)
                continue;
            Slot slot{s->table.fields[size_t(from)], field, c.whenEmpty, c.value, false, {}};
            if (c.whenEmpty)
                if (auto v = RecordsetImpl::convertForColumn(field, c.value)) {
                    slot.emptyTaken = true;
                    slot.emptyStored = RecordsetImpl::storedForm(field, v.value());
                }
            // A text that needs no conversion goes in as SQLite reads it; the layer's
            // conversion only sees the values that need one.
            slot.textAsIs = slot.source.type != FieldType::Date &&
                            (field.type == FieldType::Text || field.type == FieldType::Memo);
            slot.limit = field.type == FieldType::Text && field.size > 0 ? field.size : 0;
            bulk->slots_.push_back(std::move(slot));
            // The first also sees each row's place in the block: the rows are stored in the
            // order they are made, and it makes sure that is the block's order.
            const QString column =
                QStringLiteral("s.") + CriteriaParser::quoteIdentifier(s->table.fields[size_t(from)].name);
            const QString slotIndex = QString::number(bulk->slots_.size() - 1);
            const bool first = bulk->slots_.size() == 1;
            const auto expression = [&](const QString& place) {
                return QStringLiteral("CASE WHEN %1(%2,%3%4) THEN %3 ELSE %5(%2,%3) END")
                    .arg(QString::fromUtf8(bulk->asIsFunction_), slotIndex, column,
                         first ? QStringLiteral(",") + place : QString(), QString::fromUtf8(function));
            };
            value = expression(QStringLiteral("k.key"));
            runValue = expression(QStringLiteral("s.rowid-?1"));
        }
        taken.push_back(to);
        targets << CriteriaParser::quoteIdentifier(field.name);
        listValues << value;
        runValues << runValue;
    }
    if (targets.isEmpty())
        return nullptr;

    Connection& conn = *t->conn;
    if (!conn.exec(QStringLiteral("ATTACH ? AS %1").arg(bulk->schema_), {s->conn->path()}))
        return nullptr;
    bulk->attached_ = true;
    bulk->functionMade_ = true; // gone with the object, made or not
    if (sqlite3_create_function_v2(db, function.constData(), -1, SQLITE_UTF8, bulk.get(),
                                   &BulkAppend::storedValue, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_create_function_v2(db, bulk->asIsFunction_.constData(), -1, SQLITE_UTF8, bulk.get(),
                                   &BulkAppend::storedAsIs, nullptr, nullptr, nullptr) != SQLITE_OK)
        return nullptr;
    // The keys in the set's order, each row found by its key and read once, whole.
    auto insert = conn.prepareOwned(
        QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM json_each(?1) AS k CROSS JOIN %4.%5 AS s "
                       "ON s.rowid = k.value%6")
            .arg(targetName, targets.join(u','), listValues.join(u','), bulk->schema_, sourceName,
                 bulk->slots_.empty() ? QStringLiteral(" ORDER BY k.key") : QString()));
    if (!insert)
        return nullptr;
    bulk->insert_ = *insert;
    // Keys one after the other, as a set in the table's own order mostly has them: the rows
    // read in one sweep of the table, from the first key to the last.
    auto sweep = conn.prepareOwned(
        QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM %4.%5 AS s WHERE s.rowid BETWEEN ?1 AND ?%6 "
                       "ORDER BY s.rowid")
            .arg(targetName, targets.join(u','), runValues.join(u','), bulk->schema_, sourceName,
                 QString::number(bulk->constants_.size() + 2)));
    if (!sweep)
        return nullptr;
    bulk->insertRun_ = *sweep;
    return bulk;
}

BulkAppend::~BulkAppend() {
    release();
}

void BulkAppend::release() {
    sqlite3_finalize(insert_);
    sqlite3_finalize(insertRun_);
    insert_ = insertRun_ = nullptr;
    if (!conn_ || !conn_->isOpen())
        return;
    if (functionMade_)
        for (const QByteArray& name : {function_, asIsFunction_})
            sqlite3_create_function_v2(conn_->handle(), name.constData(), -1, SQLITE_UTF8, nullptr, nullptr,
                                       nullptr, nullptr, nullptr);
    if (attached_)
        conn_->exec(QStringLiteral("DETACH %1").arg(schema_));
}

bool BulkAppend::Slot::takesAsIs(sqlite3_value* v) const {
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL)
        return !whenEmpty;
    if (type != SQLITE_TEXT || !textAsIs)
        return false;
    // A plain text that fits: what setValue and update would store are its bytes. Read as
    // they stand, without the terminated copy a read as text would make.
    const int n = sqlite3_value_bytes(v);
    return n > 0 && (limit <= 0 || n <= limit) &&
           plainAscii(static_cast<const unsigned char*>(sqlite3_value_blob(v)), n);
}

void BulkAppend::storedAsIs(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* self = static_cast<BulkAppend*>(sqlite3_user_data(ctx));
    if (argc == 3 && sqlite3_value_int64(argv[2]) != self->made_++) {
        sqlite3_result_error(ctx, "rows out of order", -1);
        return;
    }
    sqlite3_result_int(ctx, self->slots_[size_t(sqlite3_value_int(argv[0]))].takesAsIs(argv[1]) ? 1 : 0);
}

void BulkAppend::storedValue(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* self = static_cast<BulkAppend*>(sqlite3_user_data(ctx));
    const Slot& slot = self->slots_[size_t(sqlite3_value_int(argv[0]))];
    sqlite3_value* v = argv[1];
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL && !slot.whenEmpty) {
        sqlite3_result_null(ctx);
        return;
    }
    // Null or "" where an empty value gives another: that one, as set and stored.
    if (slot.emptyTaken && (type == SQLITE_NULL || (type == SQLITE_TEXT && sqlite3_value_bytes(v) == 0))) {
        Connection::result(ctx, slot.emptyStored);
        return;
    }
    // Every other value the way the row by row copy takes: read as the set reads it, set and
    // stored as setValue and update store it.
    RawCell cell;
    std::string arena;
    captureValue(v, cell, arena);
    QVariant value = RecordsetImpl::cellValue(cell, arena.data(), slot.source);
    if (slot.whenEmpty && (value.isNull() || value.toString().isEmpty()))
        value = slot.empty;
    const auto converted = RecordsetImpl::convertForColumn(slot.target, value);
    if (!converted) {
        // The row by row copy leaves such a field unset: that block goes row by row.
        sqlite3_result_error(ctx, "refused value", -1);
        return;
    }
    Connection::result(ctx, RecordsetImpl::storedForm(slot.target, converted.value()));
}

Result<int> BulkAppend::appendBlock(int rows) {
    if (!insert_ || target_->closed || source_->closed)
        return Status(ErrorCode::NotOpen, Connection::noDatabase());
    source_->sync();
    if (source_->state == RecordsetImpl::State::Eof || source_->state == RecordsetImpl::State::Bof)
        return 0;
    if (source_->state != RecordsetImpl::State::Row)
        return source_->noCurrent();
    const int first = source_->pos;
    const int last = std::min(source_->size(), first + std::max(rows, 1)) - 1;
    Connection& conn = *conn_;
    if (auto st = conn.exec(QStringLiteral("SAVEPOINT plat_bulk_block")); !st)
        return st;
    int changes = 0;
    std::vector<qint64> added;
    // The last row id before the block; on an empty table lower than any.
    qint64 before = std::numeric_limits<qint64>::min();
    Status st = readKeys(QStringLiteral("SELECT max(rowid) FROM main.%1").arg(targetName_), {},
                         [&](sqlite3_stmt* row) {
                             if (sqlite3_column_type(row, 0) != SQLITE_NULL)
                                 before = sqlite3_column_int64(row, 0);
                         });
    if (st)
        st = copyBlock(first, last, changes);
    if (st && changes != last - first + 1)
        st = RecordsetImpl::rowGone(); // a row of the block is gone: the row by row copy says which
    if (st) {
        // The new rows, in the order the insert appended them: every one after every row before.
        st = readKeys(
            QStringLiteral("SELECT rowid FROM main.%1 WHERE rowid > ? ORDER BY rowid").arg(targetName_),
            {before}, [&](sqlite3_stmt* row) { added.push_back(sqlite3_column_int64(row, 0)); });
        if (st && int(added.size()) != changes)
            st = Status(ErrorCode::SqlError,
                        QStringLiteral("Die neuen Datensätze konnten nicht gefunden werden."));
    }
    if (!st) {
        conn.exec(QStringLiteral("ROLLBACK TO plat_bulk_block"));
        conn.exec(QStringLiteral("RELEASE plat_bulk_block"));
        return st;
    }
    if (auto released = conn.exec(QStringLiteral("RELEASE plat_bulk_block")); !released)
        return released;
    // As a write of the set's own within a transaction: another write may have come between.
    if (target_->placesAddedRows() && target_->keys->seenDataVersion >= 0)
        target_->keys->seenDataVersion = -1;
    for (qint64 k : added)
        target_->noteAdded(k);
    source_->standAt(last + 1);
    return changes;
}

Status BulkAppend::readKeys(const QString& sql, const QVariantList& params,
                            const std::function<void(sqlite3_stmt*)>& each) {
    auto read = conn_->prepare(sql);
    if (!read)
        return read.status();
    if (auto st = Connection::bind(read->get(), params); !st)
        return st;
    int rc;
    while ((rc = sqlite3_step(read->get())) == SQLITE_ROW)
        each(read->get());
    return rc == SQLITE_DONE ? Status() : conn_->lastError(QStringLiteral("Fehler beim Lesen"));
}

Status BulkAppend::copyBlock(int first, int last, int& changes) {
    const std::vector<qint64>& all = source_->keys->keys;
    bool oneRun = true;
    for (int i = first; oneRun && i < last; ++i)
        oneRun =
            all[size_t(i)] < std::numeric_limits<qint64>::max() && all[size_t(i) + 1] == all[size_t(i)] + 1;
    Connection& conn = *conn_;
    sqlite3_stmt* insert = oneRun ? insertRun_ : insert_;
    // Else the block's keys in the set's order, as one JSON array.
    QByteArray keys;
    if (oneRun) {
        if (sqlite3_bind_int64(insert, 1, all[size_t(first)]) != SQLITE_OK ||
            sqlite3_bind_int64(insert, int(constants_.size()) + 2, all[size_t(last)]) != SQLITE_OK)
            return conn.lastError(QStringLiteral("Fehler beim Ausführen"));
    } else {
        keys.reserve(qsizetype(last - first + 1) * 21 + 2);
        keys += '[';
        char digits[24];
        for (int i = first; i <= last; ++i) {
            if (i > first)
                keys += ',';
            const auto written = std::to_chars(digits, digits + sizeof digits, all[size_t(i)]);
            keys.append(digits, written.ptr - digits);
        }
        keys += ']';
        if (sqlite3_bind_text(insert, 1, keys.constData(), int(keys.size()), SQLITE_STATIC) != SQLITE_OK)
            return conn.lastError(QStringLiteral("Fehler beim Ausführen"));
    }
    if (auto st = Connection::bind(insert, constants_, 2); !st)
        return st;
    made_ = 0;
    const int rc = sqlite3_step(insert);
    Status st;
    if (rc != SQLITE_DONE)
        st = conn.lastError(QStringLiteral("Fehler beim Ausführen"));
    else
        changes = sqlite3_changes(conn.handle());
    // Each row made once, in the block's order.
    if (st && !slots_.empty() && made_ != changes)
        st = Status(ErrorCode::SqlError,
                    QStringLiteral("Die Datensätze wurden nicht der Reihe nach gespeichert."));
    sqlite3_reset(insert);
    sqlite3_clear_bindings(insert);
    conn.noteWrite();
    return st;
}

} // namespace plat::db
