#pragma once

// A record set in the old engine's manner. Usage:
//
//   Result<Recordset> r = db.openRecordset("Adressenstamm");
//   Recordset rs = *r;
//   for (rs.moveFirst(); !rs.eof(); rs.moveNext())
//       list << rs.value("Nachname").toString();          // Null: QVariant() (isNull)
//
//   rs.addNew();                                  // new row in a buffer
//   rs.setValue("Nachname", "Müller");            // FieldTooSmall when over the size
//   if (auto st = rs.update(); !st) report(st.message());
//   rs.setBookmark(rs.lastModified());            // the new row; AutoNumber now readable
//
//   rs.findFirst("[Nachname] like " + quoteText("*" + typed + "*"));
//   if (rs.noMatch()) ...                         // position unchanged after a failed find
//
// Dynaset: ordered key set with live field values; rows added through it (or a clone)
// appear at its end until it is rebuilt (openRecordset/requery); deleted rows disappear.
// Snapshot: values copied at open, not updatable. Table: the whole table in table order.

#include "platform/db/Field.h"
#include "platform/db/PlaceSearch.h"
#include "platform/db/Schema.h"
#include "platform/db/Status.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

namespace plat::db {

class RecordsetImpl;

enum class RecordsetType { Table, Dynaset, Snapshot };

enum class EditMode { None = 0, InProgress = 1, Add = 2 }; // old dbEditNone/InProgress/Add

// Every field of one row, read together (Recordset::row).
class RowValues {
public:
    // The field's value (Null is QVariant()); nothing when the set has no such field.
    std::optional<QVariant> value(const QString& name) const;
    // As Recordset::text: Null and a missing field give "".
    QString text(const QString& name) const;
    // The field at this ordinal of the set the row was read from (Field::ordinal()): for a
    // walk over many rows that finds its fields once.
    const QVariant& at(int ordinal) const { return values_[size_t(ordinal)]; }

    // The names of a set's fields, shared by every row read from it.
    struct Names {
        QStringList names;
        QHash<QString, int> byFolded; // case-folded name -> place
    };

private:
    friend class Recordset;
    std::shared_ptr<const Names> names_;
    std::vector<QVariant> values_;
};

class Recordset {
public:
    Recordset() = default;

    bool isOpen() const;
    void close(); // safe twice; other handles to the same recordset see it closed
    RecordsetType type() const;
    QString tableName() const;

    // Navigation. Moves on an empty set or past the ends report NoCurrentRecord. A move reads
    // the row it goes to first: when that fails (InUse: another program holds the file),
    // the set stays on its row with that row's values, and the move says why. A find that
    // cannot read its hit says so the same way (and noMatch() is true).
    Status moveFirst();
    Status moveLast();
    Status moveNext();
    Status movePrevious();
    Status move(int rows);
    bool bof() const;
    bool eof() const;
    int recordCount() const;      // exact
    int absolutePosition() const; // 0-based, -1 without a current row
    // Moves to the row at this 0-based place; NoCurrentRecord (position kept) outside.
    Status setAbsolutePosition(int position);

    // Text bookmarks; valid for this recordset and its clones.
    QString bookmark() const; // empty without a current row
    Status setBookmark(const QString& bookmark);
    // The 0-based place of a bookmark's row in the set, -1 when it is none of the set's; the
    // position does not move and no row is read.
    int placeOf(const QString& bookmark) const;
    QString lastModified() const; // bookmark of the row last added or changed

    // Finds, in the set's order, from the start / after / before the current row / from
    // the end. noMatch() tells the outcome; a failed find leaves the position where it was.
    // A criterion that cannot be read returns SyntaxError (and noMatch() is true).
    Status findFirst(const QString& criteria);
    Status findNext(const QString& criteria);
    Status findPrevious(const QString& criteria);
    Status findLast(const QString& criteria);
    bool noMatch() const;
    // The places (0-based, in the set's order) of every row from `from` on that meets the
    // criterion, found by one query; the position does not move. For walks over many hits
    // where one find per hit would read the table again each time.
    Result<std::vector<int>> findAll(const QString& criteria, int from = 0) const;
    // findAll made to run elsewhere (PlaceSearch): on another thread, through a connection of
    // its own. Not for a snapshot, whose rows are a copy of its own connection.
    Result<PlaceSearch> placeSearch(const QString& criteria) const;
    // Of the rows at these places, the places of those that meet the criterion, ascending;
    // only those rows are read, and the position does not move. For a caller that knows
    // from the set's order where hits can be.
    Result<std::vector<int>> findAmong(const QString& criteria, std::vector<int> places) const;
    // A field of the row at a place as the file stores it, without moving: its storage
    // class and, for a text or a blob, its bytes. What the sort of the set compared.
    struct Stored {
        enum class Kind { Null, Integer, Float, Text, Blob } kind = Kind::Null;
        QByteArray bytes;
    };
    Result<Stored> storedAt(int place, const QString& field) const;

    // Editing. An Edit keeps the row as it was read; its Update writes only while the
    // stored row still equals that (checked and written in one step), otherwise nothing is
    // written: ChangedByOther, or Gone when another program deleted the row.
    // The edit stays open, so the caller can cancel (and show the stored row) or, once the
    // user chose to keep their own version, acceptOtherChange() and update again.
    Status addNew();
    Status edit();
    Status update();
    Status acceptOtherChange();
    Status cancelUpdate();
    Status deleteRecord(); // the old Delete; the position stays on the gap until a move
    EditMode editMode() const;
    bool updatable() const;

    // Fields: by name (case-insensitive) or by ordinal (schema order).
    int fieldCount() const;
    Field field(int ordinal) const;
    Field field(const QString& name) const;
    QList<FieldDef> fieldDefs() const;
    int fieldIndex(const QString& name) const; // -1 when absent

    // Value of the current row (or of the edit buffer while editing). Null is QVariant().
    // Without a current row or field the result is Null and the Status says why.
    QVariant value(const QString& name, Status* error = nullptr) const;
    QVariant value(int ordinal, Status* error = nullptr) const;
    Result<QVariant> get(const QString& name) const;
    // Every field of the current row (or of the edit buffer), read in one go: the whole row
    // or why it cannot be read, never a mix of rows. What a window shows of a row comes
    // from here. Moves of a set read this way read the whole row before they stand on it.
    // A move may stand on a row another program deleted since the set was built: its read
    // says Gone. Rows read ahead serve only while the file is unchanged since their read.
    Result<RowValues> row() const;
    // The rows read ahead serve no later read: the next one goes to the file under its lock,
    // and meets another program's write under way, which leaves the file's counters be until
    // its commit.
    void forgetReadAhead();
    // The value as text, Null as "": the way the programs read most columns. Dates come
    // in the German short forms (dd.mm.yyyy, hh:mm:ss, or both).
    QString text(const QString& name, Status* error = nullptr) const;
    QString text(int ordinal, Status* error = nullptr) const;
    Status setValue(const QString& name, const QVariant& value);
    Status setValue(int ordinal, const QVariant& value);

    // Sort and Filter take effect in the recordset made by openRecordset().
    QString sort() const;
    void setSort(const QString& sort);
    QString filter() const;
    void setFilter(const QString& filter);
    Result<Recordset> openRecordset(RecordsetType type = RecordsetType::Dynaset) const;

    // The sort this set's rows were read in; empty for table order. (sort() is the Sort
    // property, for the next openRecordset.)
    QString sortedBy() const;

    // A sorted dynaset: the rows added through it (or a clone) since it was built move from
    // its end to where its sort puts them, as a rebuild would place them, reading only their
    // sort values and those of a binary search's rows, in one read of the file; the
    // position stays on its row. False where only a rebuild gives that order: the set is
    // not sorted or is filtered, a sort value was changed through it, the file was written
    // otherwise since (also while the set's own write waited for the file), or a
    // transaction of the caller is open.
    Result<bool> placeAdded();

    Result<Recordset> clone() const; // same rows, own position
    Status requery();                // rebuilds the key set from the database
    // Why the rows could not be read at the set's last try (another program writing the
    // file, a damaged file); ok once read and before the first try. Reads nothing.
    Status readStatus() const;

    bool sameAs(const Recordset& other) const { return impl_ == other.impl_; }

private:
    friend class Database;
    friend class Field;
    friend class BulkAppend;
    explicit Recordset(std::shared_ptr<RecordsetImpl> impl) : impl_(std::move(impl)) {}
    std::shared_ptr<RecordsetImpl> impl_;
};

} // namespace plat::db
