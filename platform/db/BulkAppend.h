#pragma once

#include "platform/db/Recordset.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3_context;
struct sqlite3_stmt;
struct sqlite3_value;

namespace plat::db {

class Connection;
class RecordsetImpl;

// Rows of one set appended to another set's table a block at a time, each block by one
// statement: every row read whole once and stored exactly as addNew, setValue of each
// column and update() store it row by row. The source's file is attached to the target's
// connection for as long as the object lives, so it is made before the caller's
// transaction begins and goes after it ended; the source set stays open meanwhile, which
// keeps its file in use.
//
//   auto bulk = BulkAppend::prepare(target, source, columns);   // none: go row by row
//   db.beginTransaction();
//   while (auto n = bulk->appendBlock(2000); n && *n > 0) ...
//   db.commitTransaction();
//   bulk.reset();
class BulkAppend {
public:
    struct Column {
        QString target;         // the target set's field, as setValue names it
        QString source;         // the source set's field, as RowValues::value names it; "" for value
        QVariant value;         // without source: the value set; with: see whenEmpty
        bool whenEmpty = false; // a source value that is Null or "" gives value instead
    };

    // Ready to copy from the source's current row on; nothing when the copy could not be
    // the same as the row by row one (a set read from a copy, the same file on both sides,
    // a column named twice, a transaction already open on the target).
    static std::unique_ptr<BulkAppend> prepare(Recordset& target, Recordset& source,
                                               const std::vector<Column>& columns);
    ~BulkAppend();
    BulkAppend(const BulkAppend&) = delete;
    BulkAppend& operator=(const BulkAppend&) = delete;

    // Appends up to rows rows from the source's current row on and sets the source after
    // them; 0 at the end of the set. A block that cannot be stored whole as the row by row
    // copy would store it (a row the file refuses, a value a column refuses, a row another
    // program deleted, a file in use) leaves nothing of itself and the source where it
    // stood: the caller then takes these rows one by one, which names the row and the cause.
    Result<int> appendBlock(int rows);

private:
    struct Slot {
        FieldDef source;
        FieldDef target;
        bool whenEmpty = false;
        QVariant empty;          // the value for an empty source value, as given
        bool emptyTaken = false; // the target takes it: it stands as stored in emptyStored
        QVariant emptyStored;
        bool textAsIs = false; // a plain text may go in as it stands
        int limit = 0;         // the most bytes such a text may have; 0: any
        // Whether the value goes in as SQLite holds it, with no conversion of the layer's.
        bool takesAsIs(sqlite3_value* v) const;
    };
    BulkAppend() = default;
    // The SQL functions of the block's statement: whether a value goes in as it stands (and
    // with a row's place in the block, that the rows come in the block's order), and the
    // value as setValue and update store it.
    static void storedAsIs(sqlite3_context* ctx, int argc, sqlite3_value** argv);
    static void storedValue(sqlite3_context* ctx, int argc, sqlite3_value** argv);
    Status copyBlock(int first, int last, int& changes);
    // Runs a read on the target's connection; each row it gives goes to each.
    Status readKeys(const QString& sql, const QVariantList& params,
                    const std::function<void(sqlite3_stmt*)>& each);
    void release();

    std::shared_ptr<RecordsetImpl> target_;
    std::shared_ptr<RecordsetImpl> source_;
    std::shared_ptr<Connection> conn_;
    std::vector<Slot> slots_;
    QVariantList constants_;
    QString schema_;     // the attached source
    QString targetName_; // the target table, quoted
    QString insertSql_;
    sqlite3_stmt* insert_ = nullptr;    // the block's keys as a list
    sqlite3_stmt* insertRun_ = nullptr; // the block's keys one after the other
    bool attached_ = false;
    QByteArray function_; // the SQL functions' names
    QByteArray asIsFunction_;
    bool functionMade_ = false;
    qint64 made_ = 0; // rows made so far by the block's statement
};

} // namespace plat::db
