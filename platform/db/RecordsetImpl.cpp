#include "platform/db/RecordsetImpl.h"

#include "platform/db/BeforeRead.h"
#include "platform/db/GermanText.h"
#include "platform/db/SqlFunctions.h"
#include "platform/system/Clock.h"
#include "platform/system/UserAction.h"

#include <QDateTime>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <numeric>
#include <sqlite3.h>
#include <utility>

namespace plat::db {

namespace {

constexpr int kJumpRows = 4;
// A walk reads its rows as windows only after so many rows (and a thirty-second of the set).
constexpr int kWindowAfterRows = 1024;

Status readOnlyStatus() {
    return Status(ErrorCode::ReadOnly, QStringLiteral("Die Datenbank oder das Objekt ist schreibgeschützt."));
}

QString joinColumns(const TableDef& t, const std::vector<int>& ordinals) {
    QStringList cols;
    for (int o : ordinals)
        cols << CriteriaParser::quoteIdentifier(t.fields[o].name);
    return cols.join(u',');
}

// Texts to numbers the way a German user types them: "12", "3,5", "3.5", blanks around.
std::optional<double> numberFromText(const QString& text) {
    QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    bool ok = false;
    double d = s.toDouble(&ok);
    if (!ok) {
        s.replace(u',', u'.');
        d = s.toDouble(&ok);
    }
    if (!ok)
        return std::nullopt;
    return d;
}

std::optional<QDateTime> dateFromText(const QString& text) {
    const QString s = text.trimmed();
    for (const char* f : {"dd.MM.yyyy hh:mm:ss", "d.M.yyyy H:mm:ss", "dd.MM.yyyy", "d.M.yyyy", "dd.MM.yy",
                          "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(s, QLatin1String(f));
        if (dt.isValid())
            return dt;
        const QDate d = QDate::fromString(s, QLatin1String(f));
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    for (const char* f : {"hh:mm:ss", "H:mm:ss", "hh:mm", "H:mm"}) {
        const QTime t = QTime::fromString(s, QLatin1String(f));
        if (t.isValid())
            return QDateTime(QDate(1899, 12, 30), t);
    }
    return std::nullopt;
}

// A number's bits as an unsigned number whose order is the order of the numbers.
quint64 orderedDouble(double d) {
    quint64 bits;
    std::memcpy(&bits, &d, sizeof bits);
    return (bits & (quint64(1) << 63)) ? ~bits : bits | (quint64(1) << 63);
}

// A day-first date text, "dd.mm.yyyy" with any one separator or "ddmmyyyy", as the
// number yyyymmdd; false for any other text.
bool dayFirstDate(const char* p, int size, quint64& out) {
    auto digits = [p](int from, int count) {
        for (int i = from; i < from + count; ++i)
            if (p[i] < '0' || p[i] > '9')
                return false;
        return true;
    };
    int day = 0, month = 0, year = 0;
    if (size == 10 && digits(0, 2) && digits(3, 2) && digits(6, 4) && p[2] == p[5] && !digits(2, 1)) {
        day = 0, month = 3, year = 6;
    } else if (size == 8 && digits(0, 8)) {
        day = 0, month = 2, year = 4;
    } else {
        return false;
    }
    out = 0;
    for (int at : {year, year + 1, year + 2, year + 3, month, month + 1, day, day + 1})
        out = out * 10 + quint64(p[at] - '0');
    return true;
}

// A sort column's key as one number where it has one: Null, then numbers by value (the
// ordered bits of every number lie between these two; SQLite keeps no NaN), then
// day-first dates. Their order is that of their byte keys (appendFixedKey).
constexpr quint64 kNullKey = 0;
constexpr quint64 kLowestNumber = 0x000FFFFFFFFFFFFFull;  // minus infinity
constexpr quint64 kHighestNumber = 0xFFF0000000000000ull; // plus infinity
constexpr quint64 kFirstDate = kHighestNumber + 1;

// False for a text (or blob) that is no day-first date wanted as one: it needs a text key.
bool fixedKey(sqlite3_value* v, bool asDayFirstDate, quint64& key) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        key = kNullKey;
        return true;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        key = orderedDouble(sqlite3_value_double(v));
        return key >= kLowestNumber && key <= kHighestNumber;
    default: // a text, or a blob read as one
        if (asDayFirstDate &&
            dayFirstDate(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v), key)) {
            key += kFirstDate;
            return true;
        }
        return false;
    }
}

// The byte key of a column with a fixed key: a lead byte that orders Null (0x01) before
// numbers (0x02) before texts (0x03) before day-first dates (0x04), then, but for Null,
// eight bytes in order: a number's ordered bits, a date's digits of year, month and day.
void appendFixedKey(std::string& out, quint64 key) {
    if (key == kNullKey) {
        out += '\x01';
    } else if (key <= kHighestNumber) {
        out += '\x02';
        for (int i = 7; i >= 0; --i)
            out += char((key >> (i * 8)) & 0xFF);
    } else {
        out += '\x04';
        char digits[8];
        quint64 date = key - kFirstDate;
        for (int i = 7; i >= 0; --i, date /= 10)
            digits[i] = char('0' + date % 10);
        out.append(digits, 8);
    }
}

// A descending column's bytes inverted: the plain byte order is then the reverse one.
void invertFrom(std::string& key, size_t start) {
    for (size_t i = start; i < key.size(); ++i)
        key[i] = char(~static_cast<unsigned char>(key[i]));
}

// A sort column's value appended to a row's byte key: its fixed key where it has one,
// otherwise a text's German key between 0x03 and a closing zero; inverted for a descending
// column. The plain order of the whole keys is the set's order.
void appendSortKey(std::string& key, sqlite3_value* value, const SortKey& column) {
    const size_t start = key.size();
    quint64 k;
    if (fixedKey(value, column.dayFirstDate, k)) {
        appendFixedKey(key, k);
    } else {
        key += '\x03';
        GermanText::appendSortKeyUtf8(
            key, std::string_view(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                                  size_t(sqlite3_value_bytes(value))));
        key += '\x00';
    }
    if (column.descending)
        invertFrom(key, start);
}

// The distinct sort keys of a set's rows, each kept once, found again by its bytes.
class DistinctKeys {
public:
    quint32 intern(std::string_view key) {
        if (2 * (refs_.size() + 1) > slots_.size())
            grow();
        const size_t mask = slots_.size() - 1;
        const size_t hash = hashOf(key);
        for (size_t at = hash & mask;; at = (at + 1) & mask) {
            const quint32 slot = slots_[at];
            if (slot == 0) {
                refs_.push_back({quint32(arena_.size()), quint32(key.size())});
                arena_ += key;
                slots_[at] = quint32(refs_.size());
                return quint32(refs_.size() - 1);
            }
            if (view(slot - 1) == key)
                return slot - 1;
        }
    }
    // Sorts the keys; the rows of the k-th key in that order belong at [first[k],
    // first[k + 1]). keyOf holds each row's key, and its key's rank on return. The keys
    // themselves are gone afterwards.
    std::vector<quint32> placesInOrder(std::vector<quint32>& keyOf) {
        slots_ = {};
        std::vector<quint32> order(refs_.size());
        std::iota(order.begin(), order.end(), 0u);
        std::sort(order.begin(), order.end(), [this](quint32 a, quint32 b) { return view(a) < view(b); });
        std::vector<quint32> rank(refs_.size());
        for (size_t k = 0; k < order.size(); ++k)
            rank[order[k]] = quint32(k);
        // Only the ranks are needed from here on; when every row has a key of its own, the
        // keys are most of the memory.
        order = {};
        refs_ = {};
        arena_ = {};
        std::vector<quint32> first(rank.size() + 1, 0);
        for (quint32& k : keyOf) {
            k = rank[k];
            ++first[k + 1];
        }
        for (size_t k = 1; k < first.size(); ++k)
            first[k] += first[k - 1];
        return first;
    }

private:
    struct Ref {
        quint32 off, len;
    };
    std::string_view view(quint32 i) const { return {arena_.data() + refs_[i].off, refs_[i].len}; }
    // Eight bytes at a time: keys are short and hashed once per row.
    static size_t hashOf(std::string_view key) {
        quint64 h = quint64(key.size()) * 0x9E3779B97F4A7C15ull;
        size_t i = 0;
        for (; i + 8 <= key.size(); i += 8) {
            quint64 w;
            std::memcpy(&w, key.data() + i, 8);
            h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
            h ^= h >> 31;
        }
        quint64 w = 0;
        std::memcpy(&w, key.data() + i, key.size() - i);
        h = (h ^ w) * 0x94D049BB133111EBull;
        return size_t(h ^ (h >> 29));
    }
    void grow() {
        std::vector<quint32> wider(std::max<size_t>(64, slots_.size() * 2), 0);
        const size_t mask = wider.size() - 1;
        for (quint32 i = 0; i < refs_.size(); ++i) {
            size_t at = hashOf(view(i)) & mask;
            while (wider[at] != 0)
                at = (at + 1) & mask;
            wider[at] = i + 1;
        }
        slots_ = std::move(wider);
    }
    std::string arena_;
    std::vector<Ref> refs_;
    std::vector<quint32> slots_; // key number + 1, or 0 for a free slot
};

// Hands each rowid the statement reads to f; the failure named so when the reading fails.
template <class F>
Status eachRowid(Connection& conn, const QString& sql, const QVariantList& params, const QString& failure,
                 F&& f) {
    auto st = conn.prepare(sql);
    if (!st)
        return st.status();
    sqlite3_stmt* s = st->get();
    if (auto b = Connection::bind(s, params); !b)
        return b;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        f(sqlite3_column_int64(s, 0));
    const Status result = rc == SQLITE_DONE ? Status() : conn.lastError(failure);
    sqlite3_reset(s);
    return result;
}

// A row read with its one fixed key, inverted for a descending sort.
struct KeyedRow {
    quint64 key;
    qint64 rowid;
    bool operator<(const KeyedRow& o) const { return key != o.key ? key < o.key : rowid < o.rowid; }
};

// The rowids in the order of their rows' keys, equal keys in rowid order. Where key and
// rowid together fit 64 bits (days: a date spans 27 bits), each row is one number, key
// above rowid, sorted by its digits in a few linear passes; the rows' own memory, no
// longer needed, takes the passes' other half.
void placeByFixedKeys(std::vector<KeyedRow>& rows, bool inOrder, std::vector<qint64>& rowids) {
    const size_t n = rows.size();
    rowids.resize(n);
    quint64 lowKey = ~quint64(0), highKey = 0;
    qint64 lowRowid = std::numeric_limits<qint64>::max(), highRowid = std::numeric_limits<qint64>::min();
    for (const KeyedRow& r : rows) {
        lowKey = std::min(lowKey, r.key);
        highKey = std::max(highKey, r.key);
        lowRowid = std::min(lowRowid, r.rowid);
        highRowid = std::max(highRowid, r.rowid);
    }
    const int rowidBits = std::bit_width(quint64(highRowid) - quint64(lowRowid));
    const int bits = std::bit_width(highKey - lowKey) + rowidBits;
    if (inOrder || n < 2 || bits > 64) {
        if (!inOrder)
            std::sort(rows.begin(), rows.end());
        for (size_t i = 0; i < n; ++i)
            rowids[i] = rows[i].rowid;
        return;
    }
    auto* const packed = reinterpret_cast<quint64*>(rowids.data());
    for (size_t i = 0; i < n; ++i) {
        const quint64 key = rows[i].key - lowKey;
        packed[i] = (rowidBits < 64 ? key << rowidBits : 0) | (quint64(rows[i].rowid) - quint64(lowRowid));
    }
    // An even number of passes ends in the rowids' place again.
    constexpr int kMostDigitBits = 11;
    int passes = (bits + kMostDigitBits - 1) / kMostDigitBits;
    passes += passes % 2;
    const int digitBits = (bits + passes - 1) / passes;
    const quint64 digitMask = (quint64(1) << digitBits) - 1;
    auto* const other = reinterpret_cast<unsigned char*>(rows.data()); // 8 of its 16 bytes a row
    std::vector<size_t> start(size_t(1) << digitBits);
    for (int pass = 0; pass < passes; ++pass) {
        const int shift = pass * digitBits;
        const bool fromPacked = pass % 2 == 0;
        auto valueAt = [&](size_t i) {
            quint64 v;
            if (fromPacked)
                v = packed[i];
            else
                std::memcpy(&v, other + i * 8, 8);
            return v;
        };
        std::fill(start.begin(), start.end(), 0);
        for (size_t i = 0; i < n; ++i)
            ++start[(valueAt(i) >> shift) & digitMask];
        size_t sum = 0;
        for (size_t& s : start)
            sum += std::exchange(s, sum);
        for (size_t i = 0; i < n; ++i) {
            const quint64 v = valueAt(i);
            const size_t to = start[(v >> shift) & digitMask]++;
            if (fromPacked)
                std::memcpy(other + to * 8, &v, 8);
            else
                packed[to] = v;
        }
    }
    const quint64 rowidMask = rowidBits < 64 ? (quint64(1) << rowidBits) - 1 : ~quint64(0);
    for (size_t i = 0; i < n; ++i)
        rowids[i] = qint64((packed[i] & rowidMask) + quint64(lowRowid));
}

// The rowids in the order of their rows' distinct keys, in one pass: each row goes to
// its key's place; equal keys keep their rowid order.
void placeByDistinctKeys(std::vector<quint32>& keyOf, DistinctKeys& distinct, std::vector<qint64>& rowids) {
    if (keyOf.empty())
        return;
    // Each key's start among the rows, moved on to its end as its rows are placed.
    std::vector<quint32> end = distinct.placesInOrder(keyOf);
    bool readAscending = true;
    for (size_t i = 0; i < keyOf.size(); ++i) {
        if (i && rowids[i] <= rowids[i - 1])
            readAscending = false;
        keyOf[i] = end[keyOf[i]]++; // now the row's place
    }
    for (size_t i = 0; i < keyOf.size(); ++i)
        while (keyOf[i] != i) {
            const size_t j = keyOf[i];
            std::swap(rowids[i], rowids[j]);
            std::swap(keyOf[i], keyOf[j]);
        }
    if (!readAscending)
        for (size_t k = 0; k + 1 < end.size(); ++k)
            std::sort(rowids.begin() + (k ? end[k - 1] : 0), rowids.begin() + end[k]);
}

// The column list of a stored CREATE TABLE statement with all that follows it, or empty.
// SQLite keeps the statement as "CREATE TABLE " and the name as it was written, perhaps
// quoted, perhaps with its schema.
QString columnList(const QString& sql) {
    static const QString head = QStringLiteral("CREATE TABLE ");
    if (!sql.startsWith(head, Qt::CaseInsensitive))
        return {};
    qsizetype i = head.size();
    const qsizetype n = sql.size();
    auto skipBlanks = [&] {
        while (i < n && sql[i].isSpace())
            ++i;
    };
    for (;;) {
        skipBlanks();
        if (i >= n)
            return {};
        const char16_t open = sql[i].unicode();
        const char16_t close = open == u'['                                      ? u']'
                               : (open == u'"' || open == u'`' || open == u'\'') ? open
                                                                                 : 0;
        if (close) {
            // Quoted: a doubled quote stands for itself.
            for (++i; i < n; ++i) {
                if (sql[i] != close)
                    continue;
                if (close != u']' && i + 1 < n && sql[i + 1] == close) {
                    ++i;
                    continue;
                }
                break;
            }
            if (i >= n)
                return {};
            ++i;
        } else {
            while (i < n &&
                   (sql[i].isLetterOrNumber() || sql[i] == u'_' || sql[i] == u'$' || sql[i].unicode() > 127))
                ++i;
        }
        skipBlanks();
        if (i < n && sql[i] == u'.') {
            ++i;
            continue;
        }
        break;
    }
    if (i >= n || sql[i] != u'(')
        return {};
    return sql.mid(i);
}

} // namespace

// ---------------------------------------------------------------- KeySet

int KeySet::positionOf(qint64 key) const {
    if (!posValid_) {
        pos_.clear();
        pos_.reserve(keys.size());
        for (size_t i = 0; i < keys.size(); ++i)
            pos_.emplace(keys[i], int(i));
        posValid_ = true;
    }
    const auto it = pos_.find(key);
    return it == pos_.end() ? -1 : it->second;
}

void KeySet::append(qint64 key) {
    if (!keys.empty() && key <= keys.back())
        ascending = false;
    keys.push_back(key);
    ++added;
    if (posValid_)
        pos_.emplace(key, int(keys.size() - 1));
    ++version;
}

void KeySet::removeAt(int index) {
    if (index >= int(keys.size()) - added)
        --added;
    keys.erase(keys.begin() + index);
    posValid_ = false;
    ++version;
}

void KeySet::move(int from, int to) {
    if (from == to)
        return;
    const qint64 key = keys[size_t(from)];
    if (from < to)
        std::move(keys.begin() + from + 1, keys.begin() + to + 1, keys.begin() + from);
    else
        std::move_backward(keys.begin() + to, keys.begin() + from, keys.begin() + from + 1);
    keys[size_t(to)] = key;
    const int low = std::min(from, to), high = std::max(from, to);
    if (posValid_)
        for (int i = low; i <= high; ++i)
            pos_[keys[size_t(i)]] = i;
    for (int i = std::max(low, 1); i <= std::min(high + 1, int(keys.size()) - 1) && ascending; ++i)
        ascending = keys[size_t(i)] > keys[size_t(i - 1)];
    ++version;
}

// ---------------------------------------------------------------- open and build

SnapshotTable::~SnapshotTable() {
    if (auto c = conn.lock(); c && c->isOpen())
        c->exec(QStringLiteral("DROP TABLE IF EXISTS ") + name);
}

RecordsetImpl::~RecordsetImpl() {
    close();
}

void RecordsetImpl::close() {
    finalizeReads();
    if (!closed) {
        closed = true;
        mode = EditMode::None;
        buffer.clear();
        invalidateBlock();
        block_.release();
        spare_.release();
        frozen.reset();
        hits_ = Hits();
    }
}

Status RecordsetImpl::checkOpen() const {
    if (closed || !conn || !conn->isOpen())
        return Status(ErrorCode::NotOpen, QStringLiteral("Das Recordset ist geschlossen."));
    return {};
}

Result<std::shared_ptr<RecordsetImpl>> RecordsetImpl::open(const std::shared_ptr<Connection>& conn,
                                                           const QString& tableName,
                                                           const QStringList& columns, const QString& filter,
                                                           const QString& sort, RecordsetType type) {
    auto def = conn->tableDef(tableName);
    if (!def)
        return def.status();
    auto rs = std::make_shared<RecordsetImpl>();
    rs->conn = conn;
    rs->table = def.value();
    rs->type = type;
    if (columns.isEmpty()) {
        rs->visible.resize(rs->table.fields.size());
        std::iota(rs->visible.begin(), rs->visible.end(), 0);
    } else {
        for (const QString& c : columns) {
            const int o = rs->table.indexOf(c.trimmed());
            if (o < 0)
                return Status(ErrorCode::FieldNotFound,
                              QStringLiteral("Das Feld \"%1\" ist unbekannt.").arg(c));
            rs->visible.push_back(o);
        }
    }
    rs->slotOf_.assign(rs->table.fields.size(), -1);
    rs->source = CriteriaParser::quoteIdentifier(rs->table.name);
    rs->builtFilter = filter;
    rs->builtSort = sort;
    if (auto st = rs->rebuild(); !st)
        return st;
    conn->addRecordset(rs);
    return rs;
}

Status RecordsetImpl::rebuild() {
    keys = std::make_shared<KeySet>();
    keysError = {};
    frozen.reset();
    source = CriteriaParser::quoteIdentifier(table.name);
    hits_ = Hits();
    invalidateBlock();
    mode = EditMode::None;
    keysPending = false;
    if (type != RecordsetType::Snapshot && builtFilter.trimmed().isEmpty() && builtSort.trimmed().isEmpty()) {
        // A set in table order is often opened only to set Sort or Filter and open
        // another from it; its keys are read when first needed.
        keysPending = true;
        return {};
    }
    if (type == RecordsetType::Snapshot)
        if (auto st = copyForSnapshot(); !st)
            return st;
    // Taken before the read: a write of another program meanwhile makes it differ later.
    const qint64 dataVersion = placesAddedRows() ? conn->dataVersion() : -1;
    if (auto st = buildKeys(); !st)
        return st;
    keys->seenDataVersion = dataVersion;
    placeOnFirst();
    return {};
}

void RecordsetImpl::placeOnFirst() {
    seenVersion = keys->version;
    if (keys->keys.empty()) {
        state = State::Bof;
        pos = -1;
    } else {
        state = State::Row;
        pos = 0;
        curKey = keys->keys[0];
    }
}

void RecordsetImpl::ensureKeys() {
    if (!keysPending)
        return;
    keysPending = false;
    // Reading rowids in table order fails with the storage itself (a damaged file): the set
    // is then empty and every step reports why, never a plain "no rows". Any other failure
    // (a file another program held longer than a read waits) may pass: the set is not
    // taken for an empty one, and a later step reads its keys again.
    keysError = buildKeys();
    if (!keysError) {
        keys->keys.clear();
        // Read again at the next step: within the same action the wait's deadline has
        // passed, so that step says the file is in use at once.
        keysPending = keysError.code() != ErrorCode::Damaged;
    }
    placeOnFirst();
}

Status RecordsetImpl::buildKeys() {
    BeforeRead::reached(conn->path(), BeforeRead::Read::Keys);
    conn->widenCacheWhenReadAgain();
    QString where;
    QVariantList params;
    if (!builtFilter.trimmed().isEmpty() && !frozen) {
        auto frag = CriteriaParser::translateCriteria(builtFilter, table);
        if (!frag)
            return frag.status();
        where = QStringLiteral(" WHERE ") + frag->sql;
        params = frag->params;
    }
    auto sortKeys = CriteriaParser::parseSort(builtSort, table);
    if (!sortKeys)
        return sortKeys.status();
    const auto& sk = sortKeys.value();

    std::vector<qint64>& out = keys->keys;
    keys->ascending = true;
    if (sk.empty()) {
        // Without a sort the keys come in table order.
        return eachRowid(
            *conn, QStringLiteral("SELECT rowid FROM ") + source + where + QStringLiteral(" ORDER BY rowid"),
            params, QStringLiteral("Fehler beim Lesen der Tabelle"),
            [&out](qint64 rowid) { out.push_back(rowid); });
    }

    // Each row's sort columns become one byte string whose plain order is the wanted
    // order: Null before numbers before texts, numbers by value, texts by their German
    // key; a descending column has its bytes inverted.
    // A list sorted by a name holds each name many times: each distinct key is kept once,
    // and a row carries only the number of its key.
    // One column of numbers or dates (the planner's days): each row's key is one number,
    // and the rows are sorted by it once. A text in such a column (no date) takes a text
    // key beside them: texts sort after every number and before every date, so the two
    // orders only meet at that one place.
    class Collector final : public RowSink {
    public:
        Collector(const std::vector<SortKey>& sk, std::vector<qint64>& out)
            : fixedOnly(sk.size() == 1), sk_(sk), out_(out), descending_(sk.size() == 1 && sk[0].descending) {
        }

        void row(int, sqlite3_value** v) override {
            const qint64 rowid = sqlite3_value_int64(v[0]);
            if (fixedOnly) {
                quint64 k;
                if (fixedKey(v[1], sk_[0].dayFirstDate, k)) {
                    const KeyedRow row{descending_ ? ~k : k, rowid};
                    fixedInOrder = fixedInOrder && (fixed.empty() || fixed.back() < row);
                    fixed.push_back(row);
                    // Ascending, Null and numbers come before the texts; descending, dates.
                    if ((k < kFirstDate) != descending_)
                        ++fixedBeforeTexts;
                    return;
                }
            }
            out_.push_back(rowid);
            key_.clear();
            for (size_t c = 0; c < sk_.size(); ++c)
                appendSortKey(key_, v[c + 1], sk_[c]);
            keyOf.push_back(distinct.intern(key_));
        }

        DistinctKeys distinct;
        std::vector<quint32> keyOf; // per row with a byte key: its distinct key
        const bool fixedOnly;
        bool fixedInOrder = true; // as read: no sort needed
        std::vector<KeyedRow> fixed;
        size_t fixedBeforeTexts = 0; // of the fixed rows, those in order before every text

    private:
        const std::vector<SortKey>& sk_;
        std::vector<qint64>& out_;
        const bool descending_;
        std::string key_;
    };

    // SQLite may read the columns from a narrower index instead of the table; the rows
    // come in any order, the sort below places them.
    QString sql = QStringLiteral("SELECT jrows(?, rowid");
    for (const SortKey& k : sk)
        sql += u',' + CriteriaParser::quoteIdentifier(table.fields[k.field].name);
    sql += QStringLiteral(") FROM ") + source + where;
    auto st = conn->prepare(sql);
    if (!st)
        return st.status();
    sqlite3_stmt* s = st->get();
    Collector rows(sk, out);
    // Unfiltered, every row comes: for a column of numbers or dates room for the span of
    // rowids is made at once, so the keys are written once, into memory touched only as far
    // as they reach. A text column's rows take byte keys: room for them would be fresh
    // memory at every sort, the heap grown and given back each time.
    if (rows.fixedOnly && where.isEmpty() &&
        (sk[0].dayFirstDate || isNumericType(table.fields[sk[0].field].type)))
        if (const auto span = rowSpan(); span && *span >= 0 && *span < (qint64(1) << 22))
            rows.fixed.reserve(size_t(*span) + 1);
    if (SqlFunctions::bindRowSink(s, 1, &rows) != SQLITE_OK)
        return conn->lastError(QStringLiteral("Fehler beim Lesen der Tabelle"));
    if (auto b = Connection::bind(s, params, 2); !b)
        return b;
    const Status read = sqlite3_step(s) == SQLITE_ROW
                            ? Status()
                            : conn->lastError(QStringLiteral("Fehler beim Lesen der Tabelle"));
    sqlite3_reset(s);
    sqlite3_clear_bindings(s); // the sink lives no longer than this call
    if (!read)
        return read;
    // The rows with byte keys, in out, go to their places first.
    placeByDistinctKeys(rows.keyOf, rows.distinct, out);
    // Without a fixed key among the rows the texts stand in their places already.
    if (rows.fixedOnly && !rows.fixed.empty()) {
        const std::vector<qint64> texts = std::exchange(out, {});
        placeByFixedKeys(rows.fixed, rows.fixedInOrder, out);
        out.insert(out.begin() + qsizetype(rows.fixedBeforeTexts), texts.begin(), texts.end());
    }
    bool ascending = true;
    for (size_t i = 1; i < out.size() && ascending; ++i)
        ascending = out[i] > out[i - 1];
    keys->ascending = ascending;
    return {};
}

Status RecordsetImpl::copyForSnapshot() {
    // The copy keeps the rowids, so bookmarks and the sort read as on the table itself.
    static std::atomic<quint64> counter{0};
    auto snap = std::make_shared<SnapshotTable>();
    snap->conn = conn;
    snap->name = QStringLiteral("temp.\"snapshot_%1\"").arg(++counter);
    QString where;
    QVariantList params;
    if (!builtFilter.trimmed().isEmpty()) {
        auto frag = CriteriaParser::translateCriteria(builtFilter, table);
        if (!frag)
            return frag.status();
        where = QStringLiteral(" WHERE ") + frag->sql;
        params = frag->params;
    }
    const QString tableSql = CriteriaParser::quoteIdentifier(table.name);
    QString create = where.isEmpty() ? sameDeclaration(snap->name) : QString();
    QString copy;
    std::optional<std::vector<qint64>> few;
    bool held = false;
    if (!create.isEmpty()) {
        // Declared alike, the copy takes every stored row as it is: SQLite moves the
        // records without reading their values, and the key column carries the rowids.
        copy = QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(snap->name, tableSql);
    } else {
        QStringList cols;
        for (const FieldDef& f : table.fields)
            cols << CriteriaParser::quoteIdentifier(f.name);
        // Columns without a type keep every value exactly as the table holds it.
        create = QStringLiteral("CREATE TABLE %1 (%2)").arg(snap->name, cols.join(u','));
        copy = QStringLiteral("INSERT INTO %1 (rowid,%2) SELECT rowid,%2 FROM %3")
                   .arg(snap->name, cols.join(u','), tableSql);
        // A scan of the table reads every row's every column; a few rows found in an index
        // are read one by one instead. Found and copied in one reading of the file (inside
        // the caller's transaction if one is open), no other program's write comes between.
        held = conn->exec(QStringLiteral("SAVEPOINT snapshot_copy")).isOk();
        if (held)
            few = fewMatchingRows(QStringLiteral("SELECT rowid FROM %1%2").arg(tableSql, where), params);
        if (held && !few) {
            conn->exec(QStringLiteral("RELEASE snapshot_copy"));
            held = false;
        }
        copy += few ? QStringLiteral(" WHERE rowid=?") : where;
    }
    Status st = conn->exec(create);
    if (st) {
        frozen = snap; // dropped with the set, also when the copy fails
        st = few ? copyRows(copy, *few) : conn->exec(copy, params);
    }
    if (held) {
        if (!st)
            conn->exec(QStringLiteral("ROLLBACK TO snapshot_copy"));
        const Status released = conn->exec(QStringLiteral("RELEASE snapshot_copy"));
        if (st && !released)
            st = released;
    }
    if (!st)
        return st;
    source = snap->name;
    // The copy stays as it was; the table's indexes follow the table.
    table.textIndex.clear();
    table.indexed.clear();
    criteriaCache_.clear();
    return {};
}

std::optional<qint64> RecordsetImpl::rowSpan() const {
    auto st = conn->prepare(
        QStringLiteral("SELECT (SELECT max(rowid) FROM %1) - (SELECT min(rowid) FROM %1)").arg(source));
    if (!st)
        return std::nullopt;
    std::optional<qint64> span;
    if (sqlite3_step(st->get()) == SQLITE_ROW && sqlite3_column_type(st->get(), 0) != SQLITE_NULL)
        span = sqlite3_column_int64(st->get(), 0);
    sqlite3_reset(st->get());
    return span;
}

std::optional<std::vector<qint64>> RecordsetImpl::fewMatchingRows(const QString& matching,
                                                                  const QVariantList& params) const {
    if (!readFromIndexAlone(matching, params))
        return std::nullopt;
    // Few: an eighth of the span of the rowids, which bounds the number of rows and takes
    // two steps down the table to find.
    const auto span = rowSpan();
    if (!span)
        return std::nullopt;
    const qint64 limit = *span / 8;
    auto st = conn->prepareOwned(matching);
    if (!st)
        return std::nullopt;
    sqlite3_stmt* s = st.value();
    std::vector<qint64> rowids;
    int rc = Connection::bind(s, params) ? SQLITE_ROW : SQLITE_ERROR;
    while (rc == SQLITE_ROW && qint64(rowids.size()) <= limit)
        if ((rc = sqlite3_step(s)) == SQLITE_ROW)
            rowids.push_back(sqlite3_column_int64(s, 0));
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE)
        return std::nullopt; // too many, or the plain copy reports what went wrong
    return rowids;
}

Status RecordsetImpl::copyRows(const QString& insert, const std::vector<qint64>& rowids) {
    auto st = conn->prepareOwned(insert);
    if (!st)
        return st.status();
    Status result;
    sqlite3_stmt* s = st.value();
    for (qint64 rowid : rowids) {
        sqlite3_bind_int64(s, 1, rowid);
        if (sqlite3_step(s) != SQLITE_DONE) {
            result = conn->lastError(QStringLiteral("Fehler beim Ausführen"));
            break;
        }
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    if (result)
        conn->noteWrite();
    return result;
}

bool RecordsetImpl::readFromIndexAlone(const QString& select, const QVariantList& params) const {
    auto st = conn->prepareOwned(QStringLiteral("EXPLAIN QUERY PLAN ") + select);
    if (!st)
        return false;
    sqlite3_stmt* s = st.value();
    bool covered = Connection::bind(s, params).isOk();
    int reads = 0;
    while (covered && sqlite3_step(s) == SQLITE_ROW) {
        const QByteArray detail(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)));
        if (detail.startsWith("SCAN ") || detail.startsWith("SEARCH ")) {
            ++reads;
            covered = detail.contains("USING COVERING INDEX");
        }
    }
    sqlite3_finalize(s);
    return covered && reads > 0;
}

QString RecordsetImpl::sameDeclaration(const QString& name) const {
    // Only a column declared AUTOINCREMENT is sure to be the rowid itself.
    const QByteArray tableName = table.name.toUtf8();
    bool keyed = false;
    for (const FieldDef& f : table.fields) {
        int autoIncrement = 0;
        if (f.type == FieldType::AutoNumber &&
            sqlite3_table_column_metadata(conn->handle(), "main", tableName.constData(),
                                          f.name.toUtf8().constData(), nullptr, nullptr, nullptr, nullptr,
                                          &autoIncrement) == SQLITE_OK)
            keyed = keyed || autoIncrement != 0;
    }
    if (!keyed)
        return {};
    auto st =
        conn->prepare(QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type='table' AND name=?"));
    if (!st)
        return {};
    sqlite3_stmt* s = st->get();
    Connection::bind(s, {table.name});
    QString sql;
    if (sqlite3_step(s) == SQLITE_ROW)
        sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_reset(s);
    const QString columns = columnList(sql);
    return columns.isEmpty() ? QString() : QStringLiteral("CREATE TABLE %1 %2").arg(name, columns);
}

Result<std::shared_ptr<RecordsetImpl>> RecordsetImpl::cloneImpl() {
    if (auto st = checkOpen(); !st)
        return st;
    sync(); // reads pending keys, so the clone shares them
    // A clone of keys that could not be read would be an empty set without a word.
    if (!keysError.isOk())
        return keysError;
    auto c = std::make_shared<RecordsetImpl>();
    c->conn = conn;
    c->table = table;
    c->visible = visible;
    c->type = type;
    c->sortProp = sortProp;
    c->filterProp = filterProp;
    c->builtSort = builtSort;
    c->builtFilter = builtFilter;
    c->keys = keys;
    c->frozen = frozen;
    c->source = source;
    c->state = state == State::Deleted ? State::Bof : state;
    c->pos = state == State::Deleted ? -1 : pos;
    c->curKey = curKey;
    c->seenVersion = keys->version;
    c->slotOf_.assign(table.fields.size(), -1);
    conn->addRecordset(c);
    return c;
}

// ---------------------------------------------------------------- navigation

void RecordsetImpl::sync() {
    ensureKeys();
    if (!keys || seenVersion == keys->version)
        return;
    seenVersion = keys->version;
    invalidateBlock();
    const int n = size();
    switch (state) {
    case State::Row: {
        const int p = keys->positionOf(curKey);
        if (p >= 0) {
            pos = p;
        } else {
            // Deleted through a clone: stand on the gap like the set that deleted it.
            state = State::Deleted;
            pos = std::min(pos, n);
        }
        break;
    }
    case State::Deleted:
        pos = std::min(pos, n);
        break;
    case State::Eof:
        pos = n;
        break;
    case State::Bof:
        pos = -1;
        break;
    }
}

Status RecordsetImpl::noCurrent() const {
    return Status(ErrorCode::NoCurrentRecord, QStringLiteral("Kein aktueller Datensatz."));
}

Status RecordsetImpl::rowDeleted() const {
    return Status(ErrorCode::NoCurrentRecord, QStringLiteral("Der Datensatz ist gelöscht."));
}

Status RecordsetImpl::rowGone() {
    return Status(ErrorCode::Gone,
                  QStringLiteral("Der Datensatz wurde von einem anderen Programm gelöscht."));
}

bool RecordsetImpl::rowAtHand(int index) const {
    // Rows read ahead serve a move only while no program has written the file since: a step
    // shows its row as the file holds it now, not as an earlier block read it.
    return index >= blockStart_ && index < blockEnd_ && blockStamp_ == conn->changeStamp() &&
           blockVersion_ == keys->version &&
           block_.rowOf[size_t(index - blockStart_)] != BlockRows::kRowNotRead &&
           blockData_ == fileVersion(index);
}

qint64 RecordsetImpl::fileVersion(int index) const {
    // One look at the file's counter per stretch of the window's work: a stretch is one moment
    // of the user's, and a look at every step of a walk would cost more than the step itself.
    // Outside every stretch (work beside the window, on a list of its own) one look per block:
    // the rows of a block serve such a walk as the file held them at the block's read. Either
    // way a look serves no more than a block's rows on from where it was made: a run over many
    // rows in one stretch, or through a window of many blocks' rows, sees another program's
    // change within a block, as a walk of blocks does.
    const quint64 stretch = plat::sys::UserAction::stretch();
    const bool looked =
        (stretch != 0 ? stretch == lookedStretch_ : lookedStretch_ == 0 && lookedBlock_ == blockSerial_) &&
        std::abs(qint64(index) - lookedAt_) < kBlockRows;
    if (!looked) {
        lookedVersion_ = conn->dataVersion();
        lookedStretch_ = stretch;
        lookedBlock_ = blockSerial_;
        lookedAt_ = index;
    }
    return lookedVersion_;
}

Status RecordsetImpl::moveTo(int index, Move how) {
    const int n = size();
    // The row is read before the set stands on it: a move whose read fails (another program
    // holding the file) leaves the set on its row, and that row's values, as they were.
    if (index >= 0 && index < n && !rowAtHand(index)) {
        if (auto st = fetchBlock(index, how); !st)
            return st;
        lastIndex_ = index;
    }
    mode = EditMode::None;
    if (index < 0) {
        state = State::Bof;
        pos = -1;
    } else if (index >= n) {
        state = State::Eof;
        pos = n;
    } else {
        state = State::Row;
        pos = index;
        curKey = keys->keys[size_t(index)];
    }
    return {};
}

Status RecordsetImpl::moveFirst() {
    if (auto st = checkOpen(); !st)
        return st;
    sync();
    if (size() == 0)
        return noCurrent();
    return moveTo(0);
}

Status RecordsetImpl::moveLast() {
    if (auto st = checkOpen(); !st)
        return st;
    sync();
    if (size() == 0)
        return noCurrent();
    return moveTo(size() - 1);
}

Status RecordsetImpl::moveNext() {
    if (auto st = checkOpen(); !st)
        return st;
    sync();
    switch (state) {
    case State::Eof:
        return noCurrent();
    case State::Bof:
        if (size() == 0)
            return noCurrent();
        return moveTo(0, Move::Step);
    case State::Deleted:
        return moveTo(pos, Move::Step);
    case State::Row:
        return moveTo(pos + 1, Move::Step);
    }
    return {};
}

Status RecordsetImpl::movePrevious() {
    if (auto st = checkOpen(); !st)
        return st;
    sync();
    switch (state) {
    case State::Bof:
        return noCurrent();
    case State::Eof:
        if (size() == 0)
            return noCurrent();
        return moveTo(size() - 1, Move::Step);
    case State::Deleted:
    case State::Row:
        return moveTo(pos - 1, Move::Step);
    }
    return {};
}

Status RecordsetImpl::move(int rows) {
    if (auto st = checkOpen(); !st)
        return st;
    sync();
    if (rows == 0) {
        if (state != State::Row)
            return noCurrent();
        mode = EditMode::None;
        return {};
    }
    if ((state == State::Bof && rows < 0) || (state == State::Eof && rows > 0) || size() == 0)
        return noCurrent();
    int base = pos;
    if (state == State::Deleted && rows > 0)
        base = pos - 1; // the gap sits before the row at pos
    return moveTo(std::clamp<qint64>(qint64(base) + rows, -1, size()));
}

Result<SqlFragment> RecordsetImpl::criteriaSql(const QString& criteria) {
    if (auto it = criteriaCache_.constFind(criteria); it != criteriaCache_.constEnd())
        return *it;
    auto frag = CriteriaParser::translateCriteria(criteria, table);
    if (frag) {
        if (criteriaCache_.size() > 64)
            criteriaCache_.clear();
        criteriaCache_.insert(criteria, frag.value());
    }
    return frag;
}

Result<Connection::Statement> RecordsetImpl::matchQuery(const SqlFragment& frag, int start, bool forward) {
    conn->widenCacheWhenReadAgain();
    // Table order: hits come in rowid order from the start row on, so SQLite can stop at the
    // first that belongs to the set.
    const QString sql = QStringLiteral("SELECT rowid FROM %1 WHERE rowid %2 ? AND (%3) ORDER BY rowid %4")
                            .arg(source, forward ? QStringLiteral(">=") : QStringLiteral("<="), frag.sql,
                                 forward ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    QVariantList params;
    params << keys->keys[size_t(start)];
    params += frag.params;
    auto st = conn->prepare(sql);
    if (!st)
        return st.status();
    if (auto b = Connection::bind(st->get(), params); !b)
        return b;
    return st;
}

Status RecordsetImpl::find(const QString& criteria, int start, bool forward) {
    if (auto st = checkOpen(); !st)
        return st;
    sync();
    noMatch = true;
    auto frag = criteriaSql(criteria);
    if (!frag)
        return frag.status();
    const int n = size();
    if (n == 0 || start < 0 || start >= n)
        return {};

    if (!keys->ascending) {
        // In the set's own order the nearest hit is only known once all hits are: they are
        // read once and kept for the FindNext calls that follow.
        auto hits = hitPositions(criteria, frag.value());
        if (!hits)
            return hits.status();
        const std::vector<int>& h = *hits.value();
        int best = -1;
        if (forward) {
            const auto it = std::lower_bound(h.begin(), h.end(), start);
            if (it != h.end())
                best = *it;
        } else {
            const auto it = std::upper_bound(h.begin(), h.end(), start);
            if (it != h.begin())
                best = *(it - 1);
        }
        if (best < 0)
            return {};
        hitsForward_ = forward;
        if (auto st = moveTo(best); !st)
            return st;
        noMatch = false;
        return {};
    }

    auto prepared = matchQuery(*frag, start, forward);
    if (!prepared)
        return prepared.status();
    sqlite3_stmt* s = prepared->get();
    int best = -1;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const int p = keys->positionOf(sqlite3_column_int64(s, 0));
        if (p >= 0 && (forward ? p >= start : p <= start)) {
            best = p;
            break;
        }
    }
    const bool failed = rc != SQLITE_ROW && rc != SQLITE_DONE;
    Status err = failed ? conn->lastError(QStringLiteral("Fehler bei der Suche")) : Status();
    sqlite3_reset(s);
    if (failed)
        return err;
    if (best < 0)
        return {};
    if (auto st = moveTo(best); !st)
        return st;
    noMatch = false;
    return {};
}

Result<SqlFragment> RecordsetImpl::criteriaOfOpenSet(const QString& criteria) {
    if (auto st = checkOpen(); !st)
        return st;
    sync();
    return criteriaSql(criteria);
}

Result<std::vector<int>> RecordsetImpl::findAll(const QString& criteria, int from) {
    auto frag = criteriaOfOpenSet(criteria);
    if (!frag)
        return frag.status();
    std::vector<int> found;
    const int n = size();
    from = std::max(from, 0);
    if (n == 0 || from >= n)
        return found;
    if (!keys->ascending) {
        auto hits = hitPositions(criteria, *frag);
        if (!hits)
            return hits.status();
        const std::vector<int>& h = *hits.value();
        found.assign(std::lower_bound(h.begin(), h.end(), from), h.end());
        return found;
    }
    auto prepared = matchQuery(*frag, from, true);
    if (!prepared)
        return prepared.status();
    sqlite3_stmt* s = prepared->get();
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const int p = keys->positionOf(sqlite3_column_int64(s, 0));
        if (p >= from)
            found.push_back(p);
    }
    const bool failed = rc != SQLITE_DONE;
    Status err = failed ? conn->lastError(QStringLiteral("Fehler bei der Suche")) : Status();
    sqlite3_reset(s);
    if (failed)
        return err;
    return found;
}

Result<std::vector<int>> RecordsetImpl::findAmong(const QString& criteria, std::vector<int> places) {
    auto frag = criteriaOfOpenSet(criteria);
    if (!frag)
        return frag.status();
    const int n = size();
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    places.erase(std::remove_if(places.begin(), places.end(), [n](int p) { return p < 0 || p >= n; }),
                 places.end());
    std::vector<int> found;
    // A few hundred rowids a query keeps each well within SQLite's limit of parameters.
    constexpr size_t kChunk = 250;
    for (size_t from = 0; from < places.size(); from += kChunk) {
        const size_t to = std::min(places.size(), from + kChunk);
        std::unordered_map<qint64, int> placeOf;
        QVariantList params = frag->params;
        QString marks;
        for (size_t i = from; i < to; ++i) {
            const qint64 key = keys->keys[size_t(places[i])];
            placeOf.emplace(key, places[i]);
            params << key;
            marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        }
        const Status read = eachRowid(
            *conn,
            QStringLiteral("SELECT rowid FROM %1 WHERE (%2) AND rowid IN (%3)").arg(source, frag->sql, marks),
            params, QStringLiteral("Fehler bei der Suche"), [&](qint64 rowid) {
                if (const auto it = placeOf.find(rowid); it != placeOf.end())
                    found.push_back(it->second);
            });
        if (!read)
            return read;
    }
    std::sort(found.begin(), found.end());
    return found;
}

Result<Recordset::Stored> RecordsetImpl::storedAt(int place, int visibleOrdinal) {
    if (auto st = checkOpen(); !st)
        return st;
    sync();
    const int o = fieldOrdinal(visibleOrdinal);
    if (place < 0 || place >= size() || o < 0)
        return noCurrent();
    auto st = conn->prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                .arg(CriteriaParser::quoteIdentifier(table.fields[o].name), source));
    if (!st)
        return st.status();
    sqlite3_stmt* s = st->get();
    if (auto b = Connection::bind(s, {keys->keys[size_t(place)]}); !b)
        return b;
    const int rc = sqlite3_step(s);
    Recordset::Stored out;
    Status err;
    if (rc == SQLITE_ROW) {
        using Kind = Recordset::Stored::Kind;
        switch (sqlite3_column_type(s, 0)) {
        case SQLITE_NULL:
            break;
        case SQLITE_INTEGER:
            out.kind = Kind::Integer;
            break;
        case SQLITE_FLOAT:
            out.kind = Kind::Float;
            break;
        default: {
            out.kind = sqlite3_column_type(s, 0) == SQLITE_BLOB ? Kind::Blob : Kind::Text;
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            out.bytes = QByteArray(p, sqlite3_column_bytes(s, 0));
        }
        }
    } else if (rc == SQLITE_DONE) {
        err = noCurrent(); // gone since the set was made
    } else {
        err = conn->lastError(QStringLiteral("Fehler beim Lesen der Tabelle"));
    }
    sqlite3_reset(s);
    if (!err)
        return err;
    return out;
}

Result<const std::vector<int>*> RecordsetImpl::hitPositions(const QString& criteria,
                                                            const SqlFragment& frag) {
    const qint64 dataVersion = conn->dataVersion();
    if (hits_.keys == keys.get() && hits_.keyVersion == keys->version && hits_.stamp == conn->changeStamp() &&
        hits_.dataVersion == dataVersion && hits_.criteria == criteria)
        return &hits_.positions;
    hits_ = Hits();
    conn->widenCacheWhenReadAgain();
    auto st = conn->prepare(QStringLiteral("SELECT rowid FROM %1 WHERE %2").arg(source, frag.sql));
    if (!st)
        return st.status();
    sqlite3_stmt* s = st->get();
    if (auto b = Connection::bind(s, frag.params); !b)
        return b;
    std::vector<int>& out = hits_.positions;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        if (const int p = keys->positionOf(sqlite3_column_int64(s, 0)); p >= 0)
            out.push_back(p);
    const bool failed = rc != SQLITE_DONE;
    Status err = failed ? conn->lastError(QStringLiteral("Fehler bei der Suche")) : Status();
    sqlite3_reset(s);
    if (failed) {
        hits_ = Hits();
        return err;
    }
    std::sort(out.begin(), out.end());
    hits_.criteria = criteria;
    hits_.keys = keys.get();
    hits_.keyVersion = keys->version;
    hits_.stamp = conn->changeStamp();
    hits_.dataVersion = dataVersion;
    return &hits_.positions;
}

// ---------------------------------------------------------------- reading

int RecordsetImpl::lookUpName(const QString& name, size_t home) const {
    // Not in its slots: through the hash, and into a free slot or the second one.
    NameSlot& first = nameSlots_[home % nameSlots_.size()];
    NameSlot& slot = first.name.isNull() ? first : nameSlots_[(home + 1) % nameSlots_.size()];
    if (const auto it = nameCache_.constFind(name); it != nameCache_.constEnd()) {
        slot = {name, *it};
        return *it;
    }
    int found = -1;
    const int o = table.indexOf(name.trimmed());
    for (size_t i = 0; o >= 0 && i < visible.size(); ++i)
        if (visible[i] == o)
            found = int(i);
    if (nameCache_.size() > 1024)
        nameCache_.clear();
    nameCache_.insert(name, found);
    return found;
}

QVariant RecordsetImpl::cellValue(const RawCell& c, const char* arena, const FieldDef& f) {
    switch (c.type) {
    case SQLITE_NULL:
        return {};
    case SQLITE_BLOB:
        return QByteArray(arena + c.off, qsizetype(c.len));
    case SQLITE_INTEGER:
        switch (f.type) {
        case FieldType::Boolean:
            return c.i != 0;
        case FieldType::Double:
        case FieldType::Currency:
            return double(c.i);
        case FieldType::Integer:
        case FieldType::Long:
        case FieldType::AutoNumber:
            if (c.i >= INT_MIN && c.i <= INT_MAX)
                return int(c.i);
            return c.i;
        default:
            return QString::number(c.i);
        }
    case SQLITE_FLOAT:
        switch (f.type) {
        case FieldType::Boolean:
            return c.d != 0;
        case FieldType::Text:
        case FieldType::Memo:
        case FieldType::Date:
            return QString::number(c.d, 'g', 15);
        default:
            return c.d;
        }
    default: {
        const QString s = QString::fromUtf8(arena + c.off, qsizetype(c.len));
        if (f.type == FieldType::Date) {
            const QDateTime dt = QDateTime::fromString(s, Qt::ISODate);
            if (dt.isValid())
                return dt;
        }
        return s;
    }
    }
}

QString RecordsetImpl::cellText(const RawCell& c, const char* arena, const FieldDef& f) {
    if (c.type == SQLITE_TEXT && f.type != FieldType::Date)
        return QString::fromUtf8(arena + c.off, qsizetype(c.len));
    return variantText(cellValue(c, arena, f));
}

QString RecordsetImpl::variantText(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QDateTime: {
        // As the old platform turned dates into text with German settings: a pure time
        // (day zero) shows only the time, a midnight only the date.
        const QDateTime dt = v.toDateTime();
        if (dt.date() == QDate(1899, 12, 30))
            return dt.time().toString(QStringLiteral("hh:mm:ss"));
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd.MM.yyyy"));
        return dt.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    }
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', 15);
    default:
        return v.toString();
    }
}

Result<std::vector<QVariant>> RecordsetImpl::readWholeRow(qint64 key) {
    std::vector<int> all(table.fields.size());
    std::iota(all.begin(), all.end(), 0);
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(joinColumns(table, all), source);
    auto st = conn->prepare(sql);
    if (!st)
        return st.status();
    sqlite3_stmt* s = st->get();
    sqlite3_bind_int64(s, 1, key);
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW) {
        Status err = rc == SQLITE_DONE ? rowGone() : conn->lastError(QStringLiteral("Fehler beim Lesen"));
        sqlite3_reset(s);
        return err;
    }
    std::vector<QVariant> row(table.fields.size());
    std::string arena;
    for (size_t i = 0; i < row.size(); ++i) {
        RawCell cell;
        arena.clear();
        captureColumn(s, int(i), cell, arena);
        row[i] = cellValue(cell, arena.data(), table.fields[i]);
    }
    sqlite3_reset(s);
    return row;
}

std::vector<int> RecordsetImpl::nextHits(int index, int rows) const {
    // Only hits of the set as it is now: their positions name the same rows.
    std::vector<int> picked;
    if (hits_.keys != keys.get() || hits_.keyVersion != keys->version)
        return picked;
    const std::vector<int>& h = hits_.positions;
    auto it = std::lower_bound(h.begin(), h.end(), index);
    if (it == h.end() || *it != index)
        return picked;
    // The hits after (or before) this one, as long as they lie near enough to keep the
    // block's map of positions small.
    constexpr int kSpan = 64 * kBlockRows;
    if (hitsForward_) {
        for (; it != h.end() && int(picked.size()) < rows && *it - index < kSpan; ++it)
            picked.push_back(*it);
    } else {
        for (auto r = std::make_reverse_iterator(it + 1);
             r != h.rend() && int(picked.size()) < rows && index - *r < kSpan; ++r)
            picked.push_back(*r);
        std::reverse(picked.begin(), picked.end());
    }
    return picked;
}

namespace {

// The rows of a plan in rowid order, each with its place in the block and its row among the
// block's cells.
std::vector<WantedRow> wantedInRowidOrder(const std::vector<qint64>& k, int a, int b,
                                          const std::vector<int>& hits) {
    std::vector<WantedRow> wanted;
    if (!hits.empty()) {
        wanted.reserve(hits.size());
        for (size_t r = 0; r < hits.size(); ++r)
            wanted.push_back({k[size_t(hits[r])], hits[r] - a, int(r)});
    } else {
        wanted.reserve(size_t(b - a));
        for (int i = a; i < b; ++i)
            wanted.push_back({k[size_t(i)], i - a, i - a});
    }
    std::sort(wanted.begin(), wanted.end());
    return wanted;
}

} // namespace

RecordsetImpl::BlockPlan RecordsetImpl::planBlock(int index, Move how) {
    const int n = size();
    BlockPlan plan;
    // Read ahead in the direction of travel. A jump (a find, a bookmark) reads only a few
    // rows: the hits of a search lie far apart, and a walk from there reads ahead again.
    // A jump onto a hit of the last find reads the hits that follow instead: a walk of
    // finds goes on there. A second such jump reads a whole block of them.
    const bool walking = lastIndex_ >= 0 && std::abs(index - lastIndex_) == 1;
    if (!walking)
        plan.hits = nextHits(index, hitBlock_ ? kBlockRows : kJumpRows);
    const bool hitBlock = !plan.hits.empty();
    const bool backward = !hitBlock && lastIndex_ >= 0 && index < lastIndex_;
    plan.backward = backward;
    // A walk of steps that goes on past the block before, the same way, counts on; a turn, a
    // block read again (the file changed, a column joined) or any other move (a find, a
    // bookmark, even onto the next row) starts the count anew: a walk of finds wants a few
    // rows where it lands, never a window.
    const bool onward = how == Move::Step && walking && backward == walkedBackward_ &&
                        blockEnd_ > blockStart_ && index == (backward ? blockStart_ - 1 : blockEnd_);
    walkedRows_ = onward ? walkedRows_ + (blockEnd_ - blockStart_) : 0;
    walkedBackward_ = backward;
    const auto blockOf = [&](int length) {
        plan.a = backward ? std::max(0, index - length + 1) : index;
        plan.b = backward ? index + 1 : std::min(n, index + length);
    };
    blockOf(walking ? kBlockRows : kJumpRows);
    if (hitBlock) {
        plan.a = plan.hits.front();
        plan.b = plan.hits.back() + 1;
        return plan;
    }
    const std::vector<qint64>& k = keys->keys;
    // A stretch whose keys rise close together is read as one range; a sparse or unordered
    // one by its list of keys.
    if (keys->ascending &&
        (k[size_t(plan.b - 1)] - k[size_t(plan.a)]) <= qint64(4) * (plan.b - plan.a) + 16) {
        plan.way = BlockPlan::Way::TableOrder;
        return plan;
    }
    // The rows of a set out of table order lie on pages all over the file, and a page holds
    // rows of many blocks: read row by row, a long walk reads each page again and again once
    // the file outgrows the page cache. Once a walk has gone far enough to pay for it, its
    // next rows are read as a window.
    if (walking && walkedRows_ >= std::max(kWindowAfterRows, n / 32)) {
        const size_t textPerRow =
            blockEnd_ > blockStart_ ? block_.arena.size() / size_t(blockEnd_ - blockStart_) : 0;
        // Fewer rows than a block's are read as a block: a pass over the table is not paid
        // for so few.
        if (const int rows = RowWindow::rowsFor(wanted_.size(), textPerRow, n); rows >= kBlockRows) {
            blockOf(rows);
            plan.way = BlockPlan::Way::Window;
        }
    }
    return plan;
}

Status RecordsetImpl::readBlock(BlockPlan& plan, BlockRows& rows) {
    const bool hitBlock = !plan.hits.empty();
    const size_t w = wanted_.size();
    const size_t count = hitBlock ? plan.hits.size() : size_t(plan.b - plan.a);
    // The buffers of a window before, larger than this window may take, are not kept beside it.
    const bool window = plan.way == BlockPlan::Way::Window;
    rows.fit(count * w, size_t(plan.b - plan.a), window);
    rows.cells.resize(count * w); // every row read sets all its cells; others are never read
    rows.arena.clear();
    // Every place asked for is gone until its row is read; between hits nothing is read.
    rows.rowOf.assign(size_t(plan.b - plan.a), hitBlock ? BlockRows::kRowNotRead : BlockRows::kRowGone);
    for (int p : plan.hits)
        rows.rowOf[size_t(p - plan.a)] = BlockRows::kRowGone;
    const QString columns =
        wanted_.empty() ? QStringLiteral("rowid") : QStringLiteral("rowid,") + joinColumns(table, wanted_);
    const RowSource from{*conn, columns, source, w};
    switch (plan.way) {
    case BlockPlan::Way::TableOrder:
        return tableOrder_.read(from, keys->keys, plan.a, plan.b, rows);
    case BlockPlan::Way::Window: {
        // The window keeps the places its bytes hold, nearest to where the walk enters it.
        int kept = 0;
        const Status read = window_.read(from, wantedInRowidOrder(keys->keys, plan.a, plan.b, plan.hits),
                                         plan.backward, rows, kept);
        if (read && plan.backward)
            plan.a = plan.b - kept;
        else if (read)
            plan.b = plan.a + kept;
        return read;
    }
    case BlockPlan::Way::KeyList:
        break;
    }
    return keyList_.read(from, wantedInRowidOrder(keys->keys, plan.a, plan.b, plan.hits), rows);
}

Status RecordsetImpl::fetchBlock(int index, Move how) {
    // Outside a stretch each block's read looks anew, and that look serves the block.
    const bool aside = plat::sys::UserAction::stretch() == 0;
    if (aside)
        lookedBlock_ = ~quint64(0);
    const qint64 dataBefore = fileVersion(index);
    BlockPlan plan = planBlock(index, how);
    if (plan.way == BlockPlan::Way::Window)
        keepOnlyShownRow();
    else
        spare_.dropIfOver(RowWindow::kBytes / 8); // a window's buffers, not kept for small blocks
    // The rows are read aside and taken only once all are read: a read that fails (another
    // program holding the file) leaves the block, and the row shown from it, as they were.
    // The buffers of the block before last are used again: a walk of jumps reads many small
    // blocks. Whatever the outcome, the buffers not in the block are the spare ones again.
    BlockRows rows = std::move(spare_);
    const Status read = readBlock(plan, rows);
    if (read) {
        std::swap(block_, rows);
        hitBlock_ = !plan.hits.empty();
        blockStart_ = plan.a;
        blockEnd_ = plan.b;
        blockStamp_ = conn->changeStamp();
        blockVersion_ = keys->version;
        blockData_ = dataBefore;
        ++blockSerial_;
        if (aside)
            lookedBlock_ = blockSerial_;
    }
    spare_ = std::move(rows);
    return read;
}

void RecordsetImpl::finalizeReads() {
    tableOrder_.forget();
    keyList_.forget();
    window_.forget();
}

void RecordsetImpl::keepOnlyShownRow() {
    const bool shown = state == State::Row && pos >= blockStart_ && pos < blockEnd_ &&
                       block_.rowOf[size_t(pos - blockStart_)] >= 0;
    BlockRows kept;
    if (shown) {
        const size_t w = wanted_.size();
        const size_t base = size_t(block_.rowOf[size_t(pos - blockStart_)]) * w;
        for (size_t c = 0; c < w; ++c) {
            RawCell cell = block_.cells[base + c];
            if (cell.type == SQLITE_TEXT || cell.type == SQLITE_BLOB) {
                const quint64 off = kept.arena.size();
                kept.arena.append(block_.arena.data() + cell.off, cell.len);
                cell.off = off;
            }
            kept.cells.push_back(cell);
        }
        kept.rowOf.push_back(0);
    }
    spare_ = std::exchange(block_, std::move(kept));
    hitBlock_ = false;
    blockStart_ = shown ? pos : 0;
    blockEnd_ = shown ? pos + 1 : 0;
}

Status RecordsetImpl::readColumns(const std::vector<int>& columns, int& row) {
    sync();
    if (state == State::Deleted)
        return rowDeleted();
    if (state != State::Row)
        return noCurrent();
    bool added = false;
    for (int o : columns) {
        if (slotOf_[size_t(o)] < 0) {
            // First read of this column: it joins the columns read with every row.
            slotOf_[size_t(o)] = int(wanted_.size());
            wanted_.push_back(o);
            added = true;
        }
    }
    if (added) {
        finalizeReads();
        invalidateBlock();
    }
    if (!rowAtHand(pos)) {
        if (auto st = fetchBlock(pos, Move::Jump); !st)
            return st;
    }
    lastIndex_ = pos;
    row = block_.rowOf[size_t(pos - blockStart_)];
    return row < 0 ? rowGone() : Status();
}

Result<std::vector<QVariant>> RecordsetImpl::currentRow() {
    if (auto st = checkOpen(); !st)
        return st;
    std::vector<QVariant> values(visible.size());
    if (mode != EditMode::None) {
        for (size_t i = 0; i < visible.size(); ++i)
            values[i] = buffer[size_t(visible[i])];
        return values;
    }
    // Every field joins the columns read with each row, so the moves that follow read the
    // whole row before they stand on it.
    int row = -1;
    if (auto st = readColumns(visible, row); !st)
        return st;
    const size_t w = wanted_.size();
    for (size_t i = 0; i < visible.size(); ++i) {
        const int o = visible[i];
        values[i] = cellValue(block_.cells[size_t(row) * w + size_t(slotOf_[size_t(o)])], block_.arena.data(),
                              table.fields[size_t(o)]);
    }
    return values;
}

Status RecordsetImpl::read(int o, QVariant& out) {
    const RawCell* cell = nullptr;
    const QVariant* held = nullptr;
    if (auto st = locate(o, cell, held); !st)
        return st;
    out = held ? *held : cellValue(*cell, block_.arena.data(), table.fields[size_t(o)]);
    return {};
}

Status RecordsetImpl::readText(int o, QString& out) {
    const RawCell* cell = nullptr;
    const QVariant* held = nullptr;
    if (auto st = locate(o, cell, held); !st)
        return st;
    out = held ? variantText(*held) : cellText(*cell, block_.arena.data(), table.fields[size_t(o)]);
    return {};
}

Status RecordsetImpl::locate(int o, const RawCell*& cell, const QVariant*& held) {
    // The usual case first: an open set standing on a row of the cached block.
    if ((cell = cellAtHand(o)))
        return {};
    if (auto st = checkOpen(); !st)
        return st;
    if (o < 0 || o >= int(table.fields.size()))
        return Status(ErrorCode::FieldNotFound,
                      QStringLiteral("Das Feld ist in dieser Auflistung nicht vorhanden."));
    if (mode != EditMode::None) {
        held = &buffer[size_t(o)];
        return {};
    }
    int row = -1;
    if (auto st = readColumns({o}, row); !st)
        return st;
    cell = &block_.cells[size_t(row) * wanted_.size() + size_t(slotOf_[size_t(o)])];
    return {};
}

// ---------------------------------------------------------------- writing

Result<QVariant> RecordsetImpl::convertForColumn(const FieldDef& f, const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return QVariant();
    auto mismatch = [&]() {
        return Status(ErrorCode::TypeMismatch,
                      QStringLiteral("Der Wert passt nicht zum Datentyp des Feldes \"%1\".").arg(f.name));
    };
    const int t = v.typeId();
    switch (f.type) {
    case FieldType::Text:
    case FieldType::Memo: {
        QString s;
        if (t == QMetaType::QDate)
            s = v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        else if (t == QMetaType::QDateTime)
            s = v.toDateTime().time() == QTime(0, 0)
                    ? v.toDateTime().toString(QStringLiteral("dd.MM.yyyy"))
                    : v.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
        else if (t == QMetaType::QTime)
            s = v.toTime().toString(QStringLiteral("hh:mm:ss"));
        else if (t == QMetaType::Bool)
            s = v.toBool() ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
        else if (t == QMetaType::QByteArray)
            s = QString::fromUtf8(v.toByteArray());
        else
            s = v.toString();
        if (f.type == FieldType::Text && f.size > 0 && s.size() > f.size)
            return Status(
                ErrorCode::FieldTooSmall,
                QStringLiteral("Das Feld \"%1\" ist zu klein für diesen Wert (höchstens %2 Zeichen).")
                    .arg(f.name)
                    .arg(f.size));
        return QVariant(s);
    }
    case FieldType::Boolean: {
        if (t == QMetaType::Bool)
            return QVariant(v.toBool());
        if (t == QMetaType::QString) {
            const QString s = v.toString().trimmed().toLower();
            if (s == u"true" || s == u"wahr" || s == u"ja")
                return QVariant(true);
            if (s == u"false" || s == u"falsch" || s == u"nein")
                return QVariant(false);
            if (auto d = numberFromText(s))
                return QVariant(*d != 0);
            return mismatch();
        }
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            return mismatch();
        return QVariant(d != 0);
    }
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::AutoNumber:
    case FieldType::Double:
    case FieldType::Currency: {
        double d = 0;
        if (t == QMetaType::Bool) {
            d = v.toBool() ? -1 : 0;
        } else if (t == QMetaType::QString) {
            auto n = numberFromText(v.toString());
            if (!n)
                return mismatch();
            d = *n;
        } else {
            bool ok = false;
            d = v.toDouble(&ok);
            if (!ok)
                return mismatch();
        }
        if (f.type == FieldType::Double || f.type == FieldType::Currency)
            return QVariant(d);
        d = std::nearbyint(d); // the old engine rounds half to even
        const double lo = f.type == FieldType::Integer ? -32768.0 : -2147483648.0;
        const double hi = f.type == FieldType::Integer ? 32767.0 : 2147483647.0;
        if (d < lo || d > hi)
            return Status(ErrorCode::TypeMismatch, QStringLiteral("Überlauf im Feld \"%1\".").arg(f.name));
        return QVariant(qint64(d));
    }
    case FieldType::Date: {
        if (t == QMetaType::QDateTime)
            return QVariant(v.toDateTime().toString(Qt::ISODate));
        if (t == QMetaType::QDate)
            return QVariant(QDateTime(v.toDate(), QTime(0, 0)).toString(Qt::ISODate));
        if (t == QMetaType::QTime)
            return QVariant(QDateTime(QDate(1899, 12, 30), v.toTime()).toString(Qt::ISODate));
        if (auto dt = dateFromText(v.toString()))
            return QVariant(dt->toString(Qt::ISODate));
        return mismatch();
    }
    case FieldType::Binary:
        if (t == QMetaType::QByteArray)
            return v;
        return QVariant(v.toString().toUtf8());
    }
    return v;
}

Status RecordsetImpl::write(int o, const QVariant& value) {
    if (auto st = checkOpen(); !st)
        return st;
    if (o < 0 || o >= int(table.fields.size()))
        return Status(ErrorCode::FieldNotFound,
                      QStringLiteral("Das Feld ist in dieser Auflistung nicht vorhanden."));
    if (mode == EditMode::None)
        return Status(ErrorCode::NotInEditMode,
                      QStringLiteral("Aktualisieren ohne AddNew oder Edit ist nicht möglich."));
    const FieldDef& f = table.fields[size_t(o)];
    if (f.type == FieldType::AutoNumber)
        return Status(ErrorCode::TypeMismatch,
                      QStringLiteral("Das Feld \"%1\" kann nicht geändert werden.").arg(f.name));
    auto v = convertForColumn(f, value);
    if (!v)
        return v.status();
    buffer[size_t(o)] = v.value();
    dirty[size_t(o)] = true;
    return {};
}

Status RecordsetImpl::addNew() {
    if (auto st = checkOpen(); !st)
        return st;
    if (!updatable())
        return readOnlyStatus();
    sync();
    buffer.assign(table.fields.size(), QVariant());
    dirty.assign(table.fields.size(), false);
    mode = EditMode::Add;
    return {};
}

Status RecordsetImpl::writableRow() {
    if (auto st = checkOpen(); !st)
        return st;
    if (!updatable())
        return readOnlyStatus();
    sync();
    if (state == State::Deleted)
        return rowDeleted();
    if (state != State::Row)
        return noCurrent();
    return {};
}

Status RecordsetImpl::edit() {
    if (auto st = writableRow(); !st)
        return st;
    auto row = readWholeRow(curKey);
    if (!row)
        return row.status();
    // Values as the storage holds them, so an unchanged field goes back unchanged.
    buffer = std::move(row.value());
    original = buffer;
    dirty.assign(table.fields.size(), false);
    editKey = curKey;
    mode = EditMode::InProgress;
    return {};
}

void RecordsetImpl::cancelUpdate() {
    mode = EditMode::None;
    buffer.clear();
    dirty.clear();
    original.clear();
}

Status RecordsetImpl::acceptOtherChange() {
    if (auto st = checkOpen(); !st)
        return st;
    if (mode != EditMode::InProgress)
        return Status(ErrorCode::NotInEditMode,
                      QStringLiteral("Aktualisieren ohne AddNew oder Edit ist nicht möglich."));
    auto row = readWholeRow(editKey);
    if (!row)
        return row.status();
    original = std::move(row.value());
    return {};
}

Status RecordsetImpl::updateUnchangedRow(const QString& sql, const QVariantList& params) {
    // The comparison and the write are one step: no other program can write between. On
    // its own the step takes the write lock first (waiting for other writers); inside a
    // transaction of the caller it is a savepoint of it.
    const bool own = sqlite3_get_autocommit(conn->handle()) != 0;
    if (auto st =
            conn->exec(own ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT unchanged_row"));
        !st)
        return st;
    auto undo = [this, own] {
        if (own) {
            conn->exec(QStringLiteral("ROLLBACK"));
        } else {
            conn->exec(QStringLiteral("ROLLBACK TO unchanged_row"));
            conn->exec(QStringLiteral("RELEASE unchanged_row"));
        }
    };
    auto now = readWholeRow(editKey);
    if (!now) {
        undo();
        return now.status();
    }
    if (now.value() != original) {
        undo();
        return Status(ErrorCode::ChangedByOther,
                      QStringLiteral("Der Datensatz wurde von einem anderen Programm geändert, "
                                     "nachdem Sie mit der Bearbeitung begonnen haben."));
    }
    int changes = 0;
    if (auto st = conn->exec(sql, params, &changes); !st) {
        undo();
        return st;
    }
    if (auto st = conn->exec(own ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE unchanged_row")); !st) {
        undo();
        return st;
    }
    return changes == 0 ? rowGone() : Status();
}

Status RecordsetImpl::update() {
    if (auto st = checkOpen(); !st)
        return st;
    if (mode == EditMode::None)
        return Status(ErrorCode::NotInEditMode,
                      QStringLiteral("Aktualisieren ohne AddNew oder Edit ist nicht möglich."));
    std::vector<int> written;
    QVariantList params;
    for (size_t i = 0; i < buffer.size(); ++i) {
        if (!dirty[i])
            continue;
        written.push_back(int(i));
        params << storedForm(table.fields[i], buffer[i]);
    }
    const QString tableSql = CriteriaParser::quoteIdentifier(table.name);
    int changes = 0;
    if (mode == EditMode::Add) {
        // Rows added one after another mostly set the same columns: their statement is
        // made once.
        if (written != insertColumns_ || insertSql_.isEmpty()) {
            QStringList cols, marks;
            for (int i : written) {
                cols << CriteriaParser::quoteIdentifier(table.fields[size_t(i)].name);
                marks << QStringLiteral("?");
            }
            insertSql_ = cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(tableSql)
                                        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                              .arg(tableSql, cols.join(u','), marks.join(u','));
            insertColumns_ = written;
        }
        const Status inserted = writeOwn([&] { return conn->exec(insertSql_, params, &changes); });
        if (!inserted)
            return inserted;
        noteAdded(sqlite3_last_insert_rowid(conn->handle()));
    } else {
        if (!written.empty()) {
            QStringList cols;
            for (int i : written)
                cols << CriteriaParser::quoteIdentifier(table.fields[size_t(i)].name) +
                            QStringLiteral(" = ?");
            params << editKey;
            const QString sql =
                QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(tableSql, cols.join(u','));
            const Status updated = writeOwn([&] { return updateUnchangedRow(sql, params); });
            if (!updated)
                return updated;
            // A row whose sort value changed may belong elsewhere: only a rebuild knows.
            if (!builtSort.trimmed().isEmpty()) {
                const auto sortKeys = CriteriaParser::parseSort(builtSort, table);
                if (!sortKeys)
                    keys->orderKept = false;
                for (const SortKey& k : sortKeys ? sortKeys.value() : std::vector<SortKey>())
                    if (std::find(written.begin(), written.end(), k.field) != written.end())
                        keys->orderKept = false;
            }
        }
        lastModified = editKey;
        hasLastModified = true;
    }
    cancelUpdate();
    invalidateBlock();
    return {};
}

QVariant RecordsetImpl::storedForm(const FieldDef& f, QVariant v) {
    if (f.type == FieldType::Date && v.typeId() == QMetaType::QDateTime)
        v = v.toDateTime().toString(Qt::ISODate);
    if (f.type == FieldType::Boolean && !v.isNull())
        v = v.toBool() ? -1 : 0;
    return v;
}

void RecordsetImpl::noteAdded(qint64 key) {
    sync();
    keys->append(key);
    seenVersion = keys->version;
    if (state == State::Eof)
        pos = size();
    lastModified = key;
    hasLastModified = true;
    invalidateBlock();
}

void RecordsetImpl::standAt(int index) {
    sync();
    mode = EditMode::None;
    if (index >= size()) {
        state = State::Eof;
        pos = size();
    } else {
        state = State::Row;
        pos = index;
        curKey = keys->keys[size_t(index)];
    }
}

bool RecordsetImpl::placesAddedRows() const {
    // A filter would drop an added row that does not meet it at a rebuild.
    return type == RecordsetType::Dynaset && !builtSort.trimmed().isEmpty() &&
           builtFilter.trimmed().isEmpty();
}

Status RecordsetImpl::writeOwn(const std::function<Status()>& write) {
    if (!placesAddedRows() || keys->seenDataVersion < 0)
        return write();
    // The caller's commit may store rows written otherwise within its transaction too.
    if (sqlite3_get_autocommit(conn->handle()) == 0) {
        keys->seenDataVersion = -1;
        return write();
    }
    // The counter is read once the write lock is held, after any wait for another
    // program's write: read before the wait it would miss a commit that ends the wait.
    if (auto st = conn->exec(QStringLiteral("BEGIN IMMEDIATE")); !st)
        return st;
    const qint64 before = conn->dataVersion();
    Status st = write();
    if (st)
        st = conn->exec(QStringLiteral("COMMIT"));
    if (!st) {
        conn->exec(QStringLiteral("ROLLBACK"));
        keys->seenDataVersion = -1;
        return st;
    }
    // Read once the lock is given back: a commit of another program in between shows.
    const qint64 after = conn->dataVersion();
    keys->seenDataVersion =
        before == keys->seenDataVersion && after == Connection::afterOwnCommit(before) ? after : -1;
    return st;
}

Result<bool> RecordsetImpl::placeAdded() {
    if (auto st = checkOpen(); !st)
        return st;
    sync();
    // Within a transaction of the caller, rows it wrote otherwise are not counted yet.
    if (!placesAddedRows() || !keys->orderKept || keys->seenDataVersion < 0 ||
        sqlite3_get_autocommit(conn->handle()) == 0)
        return false;
    if (keys->added == 0)
        return conn->dataVersion() == keys->seenDataVersion;
    // The look-ups in one read: from its first look on, nobody writes the file until its end.
    if (!conn->exec(QStringLiteral("BEGIN")))
        return false;
    const Result<bool> placed = placeAddedInOneRead();
    conn->exec(QStringLiteral("COMMIT"));
    invalidateBlock();
    return placed;
}

Result<bool> RecordsetImpl::placeAddedInOneRead() {
    auto sortKeys = CriteriaParser::parseSort(builtSort, table);
    if (!sortKeys)
        return sortKeys.status();
    QStringList columns;
    for (const SortKey& k : sortKeys.value())
        columns << CriteriaParser::quoteIdentifier(table.fields[k.field].name);
    auto st =
        conn->prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(columns.join(u','), source));
    if (!st)
        return st.status();
    sqlite3_stmt* s = st->get();
    // A row's byte key as the sort made it; false when its row is gone.
    const auto keyOf = [&](qint64 rowid, std::string& key) {
        key.clear();
        sqlite3_bind_int64(s, 1, rowid);
        const bool found = sqlite3_step(s) == SQLITE_ROW;
        for (size_t c = 0; found && c < sortKeys->size(); ++c)
            appendSortKey(key, sqlite3_column_value(s, int(c)), (*sortKeys)[c]);
        sqlite3_reset(s);
        return found;
    };
    // Each added row into the rows before it, in order by key and, for equal keys, rowid.
    std::string wanted, probe;
    const int n = size();
    const int first = n - keys->added;
    // The first look takes the read lock: the counter read after it holds for every look.
    if (!keyOf(keys->keys[size_t(first)], wanted) || conn->dataVersion() != keys->seenDataVersion)
        return false;
    for (int at = first; at < n; ++at) {
        const qint64 rowid = keys->keys[size_t(at)];
        if (at > first && !keyOf(rowid, wanted))
            return false;
        int low = 0, high = at;
        while (low < high) {
            const int mid = low + (high - low) / 2;
            const qint64 other = keys->keys[size_t(mid)];
            if (!keyOf(other, probe))
                return false;
            const int c = probe.compare(wanted);
            if (c > 0 || (c == 0 && other > rowid))
                high = mid;
            else
                low = mid + 1;
        }
        keys->move(at, low);
        keys->added = n - at - 1;
        // The position follows its row without looking every key up again.
        if (state == State::Row && pos == at)
            pos = low;
        else if ((state == State::Row || state == State::Deleted) && pos >= low && pos < at)
            ++pos;
        seenVersion = keys->version;
    }
    return true;
}

Status RecordsetImpl::deleteCurrent() {
    if (auto st = writableRow(); !st)
        return st;
    cancelUpdate();
    const QString sql =
        QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(CriteriaParser::quoteIdentifier(table.name));
    const Status deleted = writeOwn([&] { return conn->exec(sql, {curKey}); });
    if (!deleted)
        return deleted;
    keys->removeAt(pos);
    seenVersion = keys->version;
    state = State::Deleted;
    invalidateBlock();
    return {};
}

} // namespace plat::db
