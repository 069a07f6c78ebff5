/*
 * Reads the user tables of a Jet database through libmdb and turns each field into a QVariant. A
 * successful open leaves a handle whose catalog has been read, and the table methods depend on
 * both. Names given in any case are matched against that catalog first, then the table definition
 * is read, and for rows each column is bound to a buffer that every fetch refills. Failures come
 * back as false or an empty optional, with the reason set as the error text.
 */
#include "platform/db/foreign/MdbSource.h"

#include <QDateTime>
#include <QFile>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <memory>

extern "C" {
#include <mdbtools.h>
}

namespace plat::db {

namespace {

MdbHandle* mdb(void* h) {
    return static_cast<MdbHandle*>(h);
}

// Types without a case here become Text, which agrees with valueOf, whose default branch hands
// over the text libmdb wrote.
ForeignType typeOf(int mdbType) {
    switch (mdbType) {
    case MDB_BOOL:
        return ForeignType::Boolean;
    case MDB_BYTE:
        return ForeignType::Byte;
    case MDB_INT:
        return ForeignType::Integer;
    case MDB_LONGINT:
        return ForeignType::Long;
    case MDB_MONEY:
        return ForeignType::Currency;
    case MDB_FLOAT:
        return ForeignType::Single;
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        return ForeignType::Double;
    case MDB_DATETIME:
        return ForeignType::Date;
    case MDB_BINARY:
        return ForeignType::Binary;
    case MDB_OLE:
        return ForeignType::LongBinary;
    case MDB_MEMO:
        return ForeignType::Memo;
    default:
        return ForeignType::Text;
    }
}

// libmdb's own date text fails for years before 1900 and after 9998, so the stored
// number (days since 30.12.1899, the fraction the time of day) is converted here.
QVariant dateOf(MdbHandle* h, MdbColumn* col) {
    // The value is read from the page buffer of the row just fetched, so a field that is not
    // exactly 8 bytes, or would reach past the buffer, becomes Null before anything is copied.
    if (col->cur_value_len != 8 || col->cur_value_start < 0 ||
        col->cur_value_start + 8 > static_cast<int>(sizeof(h->pg_buf)))
        return {};
    double days = 0;
    // Copied bytewise because the offset in the page need not be aligned for a double.
    std::memcpy(&days, h->pg_buf + col->cur_value_start, 8);
    days = qFromLittleEndian(days);
    // The limit of 3 million days, roughly 8200 years either way, also keeps the cast to an
    // integer below in range.
    if (!std::isfinite(days) || std::abs(days) > 3.0e6)
        return {};
    // The fraction counts forward from midnight even for negative numbers: -1.25 gives day -1,
    // 29.12.1899, and 0.25 of a day, 06:00.
    const double whole = std::trunc(days);
    const qint64 msecs = std::llround(std::abs(days - whole) * 86400000.0);
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(whole));
    // A fraction just below 1 can round up to 86400000 ms, which is no valid time of day, so it
    // stays at the last millisecond of the same day.
    return QDateTime(date,
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(std::min<qint64>(msecs, 86399999))));
}

// Yes/no and OLE columns are settled before the length test, since an empty yes/no text means
// false and OLE data is fetched separately. For the other types a length of 0 gives Null, and so
// does a number that does not parse.
QVariant valueOf(MdbHandle* h, MdbColumn* col, const char* text, int length) {
    const QByteArray raw(text, length);
    switch (col->col_type) {
    case MDB_BOOL: {
        // A yes/no column has no Null in the file; libmdb writes its own true text.
        const QByteArray t = raw.trimmed().toLower();
        return !(t.isEmpty() || t == "0" || t == "false" || t == "no");
    }
    case MDB_OLE: {
        if (col->cur_value_len <= 0)
            return {};
        size_t size = 0;
        void* data = mdb_ole_read_full(h, col, &size);
        if (!data)
            return {};
        QByteArray bytes(static_cast<const char*>(data), static_cast<int>(size));
        // The QByteArray above holds its own copy, so the buffer libmdb allocated is released
        // here.
        g_free(data);
        return bytes;
    }
    default:
        break;
    }
    if (length == 0)
        return {};
    bool ok = false;
    switch (col->col_type) {
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT: {
        const qlonglong v = raw.trimmed().toLongLong(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC: {
        const double v = QByteArray(raw).replace(',', '.').trimmed().toDouble(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    // The text serves only to tell Null from a value; the date itself comes from the current row's
    // page.
    case MDB_DATETIME:
        return dateOf(h, col);
    default:
        return QString::fromUtf8(raw);
    }
}

// Closes a table definition at scope end.
struct TableCloser {
    void operator()(MdbTableDef* t) const { mdb_free_tabledef(t); }
};
using TablePtr = std::unique_ptr<MdbTableDef, TableCloser>;

} // namespace

MdbSource::MdbSource() = default;

MdbSource::~MdbSource() {
    close();
}

void MdbSource::close() {
    if (handle_)
        mdb_close(mdb(handle_));
    handle_ = nullptr;
}

// Any database opened before is closed first, so a failed open leaves the source closed. The
// handle is stored only once the catalog is read; until then each failure has to close it here.
bool MdbSource::open(const QString& path) {
    close();
    if (!QFile::exists(path)) {
        setError(QStringLiteral("Die Datenbank %1 gibt es nicht.").arg(path));
        return false;
    }
    MdbHandle* h = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!h) {
        setError(QStringLiteral("Die Datenbank %1 kann nicht gelesen werden.").arg(path));
        return false;
    }
    mdb_set_date_fmt(h, "%Y-%m-%d %H:%M:%S");
    mdb_set_shortdate_fmt(h, "%Y-%m-%d %H:%M:%S");
    if (!mdb_read_catalog(h, MDB_TABLE)) {
        mdb_close(h);
        setError(QStringLiteral("Das Verzeichnis der Datenbank %1 ist nicht lesbar.").arg(path));
        return false;
    }
    handle_ = h;
    return true;
}

// A closed source lists no tables, so storedName finds nothing and columns stops before it uses
// the null handle.
QStringList MdbSource::tableNames() const {
    QStringList names;
    if (!handle_)
        return names;
    MdbHandle* h = mdb(handle_);
    for (unsigned int i = 0; i < h->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(h->catalog, i));
        if (entry->object_type == MDB_TABLE && !mdb_is_system_table(entry))
            names << QString::fromUtf8(entry->object_name);
    }
    return names;
}

QString MdbSource::storedName(const QString& table) const {
    for (const QString& name : tableNames())
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            return name;
    return {};
}

std::optional<std::vector<ForeignColumn>> MdbSource::columns(const QString& table) {
    const QString name = storedName(table);
    if (name.isEmpty()) {
        setError(QStringLiteral("Die Tabelle %1 gibt es nicht.").arg(table));
        return std::nullopt;
    }
    QByteArray utf8 = name.toUtf8();
    TablePtr t(mdb_read_table_by_name(mdb(handle_), utf8.data(), MDB_TABLE));
    if (!t || !mdb_read_columns(t.get())) {
        setError(QStringLiteral("Die Tabelle %1 kann nicht gelesen werden.").arg(table));
        return std::nullopt;
    }
    std::vector<ForeignColumn> cols;
    for (unsigned int i = 0; i < t->num_cols; ++i) {
        auto* col = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
        ForeignColumn c;
        c.name = QString::fromUtf8(col->name);
        c.type = typeOf(col->col_type);
        // A stored size of 100 thus becomes 50 characters.
        c.size = col->col_size;
        // Jet 4 stores text sizes in bytes of UCS-2.
        if (c.type == ForeignType::Text && mdb(handle_)->f->jet_version != MDB_VER_JET3)
            c.size /= 2;
        cols.push_back(c);
    }
    return cols;
}

// The call to columns checks the name and sets the error, but frees its table definition on
// return, so the definition is read again for the rows.
std::optional<ForeignTableData> MdbSource::readTable(const QString& table) {
    auto cols = columns(table);
    if (!cols)
        return std::nullopt;
    MdbHandle* h = mdb(handle_);
    QByteArray utf8 = storedName(table).toUtf8();
    TablePtr t(mdb_read_table_by_name(h, utf8.data(), MDB_TABLE));
    if (!t || !mdb_read_columns(t.get()) || mdb_rewind_table(t.get()) != 0) {
        setError(QStringLiteral("Die Tabelle %1 kann nicht gelesen werden.").arg(table));
        return std::nullopt;
    }
    const unsigned int n = t->num_cols;
    std::vector<QByteArray> buffers(n, QByteArray(static_cast<int>(h->bind_size) + 1, '\0'));
    std::vector<int> lengths(n, 0);
    // libmdb keeps these pointers and writes through them on every fetch, so neither vector may be
    // resized while rows are read. The buffers start as copies sharing one block; the non-const
    // data() gives each its own. Bound column numbers start at 1.
    for (unsigned int i = 0; i < n; ++i)
        mdb_bind_column(t.get(), static_cast<int>(i + 1), buffers[i].data(), &lengths[i]);

    ForeignTableData data;
    data.name = storedName(table);
    data.columns = std::move(*cols);
    while (mdb_fetch_row(t.get())) {
        QVariantList row;
        row.reserve(static_cast<int>(n));
        for (unsigned int i = 0; i < n; ++i) {
            auto* col = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
            // Converted before the next fetch, which overwrites the buffers and the position of
            // the value in the page.
            row.append(valueOf(h, col, buffers[i].constData(), lengths[i]));
        }
        data.rows.push_back(std::move(row));
    }
    return data;
}

} // namespace plat::db
