#pragma once

#include "platform/db/BlockRows.h"
#include "platform/db/Connection.h"
#include "platform/db/CriteriaParser.h"
#include "platform/db/KeyListBlock.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowWindow.h"
#include "platform/db/TableOrderBlock.h"

#include <QDateTime>
#include <QHash>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3_stmt;

struct sqlite3_value;

namespace plat::db {

// A snapshot's rows: a copy in the connection's temporary storage, which SQLite keeps on
// disk beyond its page cache. Shared by the snapshot and its clones; dropped with the last.
struct SnapshotTable {
    std::weak_ptr<Connection> conn;
    QString name; // quoted, with its schema
    ~SnapshotTable();
};

// The ordered row identities of a dynaset, shared by the set and its clones.
struct KeySet {
    std::vector<qint64> keys;
    bool ascending = true; // table order: keys rise, so row ranges can be read in one go
    quint64 version = 0;   // bumped on every change of keys

    // Since the keys were read in the set's order: the rows added through the set, which
    // stand at its end; whether the order still holds for the other rows (no sort value
    // changed through the set); the file's data version as the set knows the file: read
    // with the keys and after each write of its own that alone changed the file, -1 once
    // another write may have come between.
    int added = 0;
    bool orderKept = true;
    qint64 seenDataVersion = -1;

    int positionOf(qint64 key) const;
    void append(qint64 key);
    void removeAt(int index);
    // The key at from to the place to, those between moved on by one.
    void move(int from, int to);

private:
    mutable std::unordered_map<qint64, int> pos_;
    mutable bool posValid_ = false;
};

class RecordsetImpl : public std::enable_shared_from_this<RecordsetImpl> {
public:
    enum class State { Bof, Row, Eof, Deleted };

    ~RecordsetImpl();

    static Result<std::shared_ptr<RecordsetImpl>> open(const std::shared_ptr<Connection>& conn,
                                                       const QString& table, const QStringList& columns,
                                                       const QString& filter, const QString& sort,
                                                       RecordsetType type);
    Result<std::shared_ptr<RecordsetImpl>> cloneImpl();
    Status rebuild();

    void close();
    Status checkOpen() const;

    // Navigation
    int size() {
        ensureKeys();
        return int(keys->keys.size());
    }
    void sync();
    void ensureKeys();
    // A step (MoveNext, MovePrevious) is how a walk reads on through the set; every other
    // move is a jump.
    enum class Move { Jump, Step };
    // index -1 = BOF, size = EOF; a row's read failing moves nothing
    Status moveTo(int index, Move how = Move::Jump);
    // Every field of the current row (or of the edit buffer), read together.
    Result<std::vector<QVariant>> currentRow();
    static QString variantText(const QVariant& v); // as Recordset::text gives it
    Status moveFirst();
    Status moveLast();
    Status moveNext();
    Status movePrevious();
    Status move(int rows);
    Status find(const QString& criteria, int start, bool forward);
    Result<std::vector<int>> findAll(const QString& criteria, int from);
    Result<std::vector<int>> findAmong(const QString& criteria, std::vector<int> places);
    Result<Recordset::Stored> storedAt(int place, int visibleOrdinal);
    Result<bool> placeAdded();
    int currentIndex() const { return state == State::Row ? pos : -1; }

    // Fields
    int fieldOrdinal(int visibleOrdinal) const {
        return visibleOrdinal < 0 || visibleOrdinal >= int(visible.size()) ? -1
                                                                           : visible[size_t(visibleOrdinal)];
    }
    int visibleIndex(const QString& name) const {
        // Programs read fields by name row after row. The same string object (a literal, a
        // kept name) is known by its data pointer: the slot holds a reference, so the text
        // behind the pointer cannot change. A row of a wide table is read by many names:
        // each has two slots to land in.
        const size_t home = size_t((quint64(quintptr(name.constData())) >> 4) * 0x9E3779B97F4A7C15ull >> 40);
        for (size_t probe = 0; probe < 2; ++probe) {
            const NameSlot& slot = nameSlots_[(home + probe) % nameSlots_.size()];
            if (slot.name.constData() == name.constData() && slot.name.size() == name.size() &&
                !name.isNull())
                return slot.index;
        }
        return lookUpName(name, home);
    }
    // The field's value on the current row when its cell is at hand, as on every step of a
    // walk; false sends the caller the long way, which also tells what is wrong.
    bool textAtHand(int visibleOrdinal, QString& out) {
        const int o = fieldOrdinal(visibleOrdinal);
        const RawCell* c = cellAtHand(o);
        if (!c || (c->type != kTextCell && c->type != kNullCell) || table.fields[o].type == FieldType::Date)
            return false;
        out = c->type == kNullCell ? QString()
                                   : QString::fromUtf8(block_.arena.data() + c->off, qsizetype(c->len));
        return true;
    }
    bool valueAtHand(int visibleOrdinal, QVariant& out) {
        const int o = fieldOrdinal(visibleOrdinal);
        const RawCell* c = cellAtHand(o);
        if (!c)
            return false;
        out = cellValue(*c, block_.arena.data(), table.fields[o]);
        return true;
    }
    Status read(int tableOrdinal, QVariant& out);
    Status readText(int tableOrdinal, QString& out); // Null gives ""
    Status write(int tableOrdinal, const QVariant& value);

    // Editing
    Status addNew();
    Status edit();
    Status update();
    Status acceptOtherChange();
    void cancelUpdate();
    Status deleteCurrent();
    bool updatable() const { return type != RecordsetType::Snapshot && conn && !conn->readOnly(); }

    std::shared_ptr<Connection> conn;
    TableDef table;
    std::vector<int> visible;                         // recordset ordinal -> table ordinal
    std::shared_ptr<const RowValues::Names> rowNames; // made by the first row() of the set
    RecordsetType type = RecordsetType::Dynaset;
    QString sortProp, filterProp;   // the Sort and Filter properties
    QString builtSort, builtFilter; // what the key set was made with
    std::shared_ptr<KeySet> keys;
    std::shared_ptr<SnapshotTable> frozen; // a snapshot's copy of its rows
    QString source;                        // where rows are read: the table or the copy

    State state = State::Bof;
    int pos = -1;
    qint64 curKey = 0;
    quint64 seenVersion = 0;
    bool noMatch = false;
    bool closed = false;
    bool keysPending = false; // table order without filter: read on first use
    Status keysError;         // why the keys read on first use could not be read

    EditMode mode = EditMode::None;
    std::vector<QVariant> buffer;
    std::vector<bool> dirty;
    std::vector<QVariant> original; // the row as read by Edit
    qint64 editKey = 0;
    qint64 lastModified = 0;
    bool hasLastModified = false;

    // Rows read ahead serve no later read.
    void forgetReadAhead() { invalidateBlock(); }

private:
    friend class BulkAppend; // copies rows exactly as the set's own writes store them
    Status buildKeys();
    void placeOnFirst();
    Status copyForSnapshot();
    // The table's own declaration under this name when its rowid is a declared column, so
    // a copy can take the stored rows as they are; empty otherwise.
    QString sameDeclaration(const QString& name) const;
    // Whether SQLite answers this select from indexes alone, never reading the table.
    bool readFromIndexAlone(const QString& select, const QVariantList& params) const;
    // The source's highest rowid less its lowest; nothing for an empty source.
    std::optional<qint64> rowSpan() const;
    // The rowids the select of matching rowids gives when an index alone answers it and
    // they are few against the table's rows; nothing otherwise.
    std::optional<std::vector<qint64>> fewMatchingRows(const QString& matching,
                                                       const QVariantList& params) const;
    // Copies the rows of these rowids with the insert, which takes the rowid as its one
    // parameter.
    Status copyRows(const QString& insert, const std::vector<qint64>& rowids);
    // Positions in the key set of every row meeting a criterion, ascending; kept while
    // neither the key set nor the file changes, so a walk of finds reads the table once.
    Result<const std::vector<int>*> hitPositions(const QString& criteria, const SqlFragment& frag);
    // How a block's rows are read: its places [a, b), the hits of a find among them, and the
    // way.
    struct BlockPlan {
        enum class Way { TableOrder, KeyList, Window };
        int a = 0, b = 0;
        bool backward = false; // the walk enters at b - 1
        std::vector<int> hits;
        Way way = Way::KeyList;
    };
    // Reads the rows around index, where the set moves, into the block.
    Status fetchBlock(int index, Move how);
    BlockPlan planBlock(int index, Move how);
    // Reads the plan's rows; a window may end nearer than planned, and its plan says where.
    Status readBlock(BlockPlan& plan, BlockRows& rows);
    void finalizeReads();
    // The block keeps only the row the set stands on, its buffers become the spare ones.
    void keepOnlyShownRow();
    // Reads these table columns with every row from now on and finds the current row in the
    // block, read first unless at hand: row is its place among the block's cells.
    Status readColumns(const std::vector<int>& columns, int& row);
    // The cached block holds the row at this place as the file has it now.
    bool rowAtHand(int index) const;
    // The file's data version as it serves the row at index: looked at once a stretch of the
    // window's work or a block read outside, and again a block's rows on.
    qint64 fileVersion(int index) const;
    // Up to rows positions of the last find's hits from index on, in the direction it went;
    // empty unless index is one of them.
    std::vector<int> nextHits(int index, int rows) const;
    int lookUpName(const QString& name, size_t home) const;
    // The cell of this table column on the current row when the cached block holds it.
    const RawCell* cellAtHand(int tableOrdinal) {
        if (closed || mode != EditMode::None || state != State::Row || keysPending || pos < blockStart_ ||
            pos >= blockEnd_ || tableOrdinal < 0 || tableOrdinal >= int(slotOf_.size()))
            return nullptr;
        const int slot = slotOf_[size_t(tableOrdinal)];
        if (slot < 0 || seenVersion != keys->version || blockVersion_ != keys->version ||
            blockStamp_ != conn->changeStamp())
            return nullptr;
        const int row = block_.rowOf[size_t(pos - blockStart_)];
        if (row < 0)
            return nullptr;
        lastIndex_ = pos;
        return &block_.cells[size_t(row) * wanted_.size() + size_t(slot)];
    }
    static QVariant cellValue(const RawCell& cell, const char* arena, const FieldDef& f);
    static QString cellText(const RawCell& cell, const char* arena, const FieldDef& f);
    Status locate(int tableOrdinal, const RawCell*& cell, const QVariant*& held);
    Result<std::vector<QVariant>> readWholeRow(qint64 key);
    // A value given to setValue as the column takes it; a value the column refuses says why.
    static Result<QVariant> convertForColumn(const FieldDef& f, const QVariant& v);
    // A converted value as update() binds it.
    static QVariant storedForm(const FieldDef& f, QVariant v);
    // A row this set's connection appended to the table: the set holds it at its end, as
    // a row added through the set.
    void noteAdded(qint64 key);
    // The set stands at index (a row, or after the last) without reading the row.
    void standAt(int index);
    Result<SqlFragment> criteriaSql(const QString& criteria);
    // The same for a search over the whole set: the set open and in step with its clones.
    Result<SqlFragment> criteriaOfOpenSet(const QString& criteria);
    // The rowids meeting the criterion, in table order from the key at start when the set
    // is in table order; bound and ready to step.
    Result<Connection::Statement> matchQuery(const SqlFragment& frag, int start, bool forward);
    void invalidateBlock() {
        blockStart_ = blockEnd_ = 0;
        hitBlock_ = false;
    }
    Status noCurrent() const;
    Status writableRow(); // open, updatable and standing on a row
    Status rowDeleted() const;
    static Status rowGone();
    Status updateUnchangedRow(const QString& sql, const QVariantList& params);
    // A sorted, unfiltered dynaset: one whose added rows placeAdded can place.
    bool placesAddedRows() const;
    // A write of the set's own. Such a set runs it in a transaction of its own and reads
    // the file's data version under its lock and after its commit, so placeAdded knows
    // the file holds no rows of anybody else's that the set lacks.
    Status writeOwn(const std::function<Status()>& write);
    Result<bool> placeAddedInOneRead();

    // Row cache: rows [blockStart_, blockEnd_) of the key set, columns in wanted_.
    std::vector<int> wanted_; // table ordinals read so far
    std::vector<int> slotOf_; // table ordinal -> slot in wanted_, or -1
    BlockRows block_;
    BlockRows spare_;       // the buffers of the block before, for the next read
    bool hitBlock_ = false; // the block holds hits of a find
    bool hitsForward_ = true;
    int blockStart_ = 0, blockEnd_ = 0;
    quint64 blockStamp_ = 0, blockVersion_ = 0;
    qint64 blockData_ = -1;   // the file's data version before the block was read
    quint64 blockSerial_ = 0; // a new number for each block read
    mutable quint64 lookedStretch_ = 0;
    mutable quint64 lookedBlock_ = ~quint64(0); // outside a stretch: the block the look serves
    mutable qint64 lookedVersion_ = -1;
    mutable qint64 lookedAt_ = 0; // the place the look was made for
    int lastIndex_ = -1;
    TableOrderBlock tableOrder_;
    KeyListBlock keyList_;
    RowWindow window_;
    int walkedRows_ = 0; // walked block after block in one direction, before the block read now
    bool walkedBackward_ = false;
    QHash<QString, SqlFragment> criteriaCache_;
    struct Hits {
        QString criteria;
        const KeySet* keys = nullptr;
        quint64 keyVersion = 0, stamp = 0;
        qint64 dataVersion = -1;
        std::vector<int> positions;
    } hits_;
    // The statement of the last row added and the table ordinals it writes.
    QString insertSql_;
    std::vector<int> insertColumns_;
    mutable QHash<QString, int> nameCache_;
    struct NameSlot {
        QString name;
        int index = -1;
    };
    mutable std::array<NameSlot, 256> nameSlots_;
};

} // namespace plat::db
