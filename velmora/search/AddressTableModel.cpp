/*
 * Presents an address recordset as a Qt table and writes single edited cells back to it. Cells are
 * not copied: each read moves the recordset's one cursor to the wanted row and takes the text from
 * there. Searches, reads and writes share that cursor, so no method may assume it still stands
 * where an earlier call put it. The column table ties everything together, as its order gives the
 * SELECT list, the headers and the field behind each column index.
 */
#include "velmora/search/AddressTableModel.h"

#include "velmora/search/SearchCriterion.h"

#include <QStringList>

namespace velmora {

namespace {

// clang-format off
const AddressTableModel::Column kColumns[] = {
    {"Vorname", "Vorname", 1500},   {"Nachname", "Nachname", 1500}, {"Firma", "Firma", 2000},
    {"Stadt", "Stadt", 1500},       {"Stadteil", "Stadteil", 1500}, {"Strasse", "Strasse", 3500},
    {"Land", "Land", 1500},         {"Partei", "Partei", 1000},     {"Telefon", "Telefon", 1500},
    {"Telefax", "Telefax", 1500},   {"Celphone", "Celphone", 1500}, {"Tel1", "Tel1", 1500},
    {"Tel2", "Tel2", 1500},         {"Tel3", "Tel3", 1500},         {"Tel4", "Tel4", 1500},
    {"C1", "E-Mail1", 2500},        {"C2", "E-Mail2", 2500},        {"C3", "Homepage", 2500},
    {"C4", "KFZ-NR.", 1000},        {"Geburtstag", "Geburtstag", 1000}, {"Telex", "Bilddatei", 4500},
    {"Video", "Video", 4500},       {"Som", "Sound", 4500},         {"Laufendenummer", "Lfdnr.", 600},
};
// clang-format on

constexpr int kNumberColumn = 23;

} // namespace

std::span<const AddressTableModel::Column> AddressTableModel::columns() {
    return kColumns;
}

// Sorting by Laufendenummer gives the rows a fixed order. The table name goes into the statement
// as it is passed.
QString AddressTableModel::recordSource(const QString& table) {
    QStringList names;
    for (const Column& c : kColumns)
        names << QLatin1String(c.column);
    return QStringLiteral("SELECT ") + names.join(QLatin1Char(',')) + QStringLiteral("  FROM ") + table +
           QStringLiteral(" ORDER BY Laufendenummer ASC");
}

void AddressTableModel::setRecords(plat::db::Recordset rs, bool writable) {
    beginResetModel();
    rs_ = std::move(rs);
    // The row count is taken once here and bounds every later row check; a set that is not open
    // counts as 0 rows.
    rows_ = rs_.isOpen() ? rs_.recordCount() : 0;
    // The caller's wish is not enough: a recordset that cannot be updated makes the table
    // read-only.
    writable_ = writable && rs_.updatable();
    endResetModel();
}

void AddressTableModel::clear() {
    beginResetModel();
    rs_.close();
    rs_ = {};
    rows_ = 0;
    endResetModel();
}

// Puts the shared cursor on the row, although the method is const. Rows count from 0. It skips the
// move when the cursor is already there, which spares one seek per cell while a row is painted,
// and gives false for a row out of range or a failed move.
bool AddressTableModel::onRow(int row) const {
    if (row < 0 || row >= rows_)
        return false;
    return rs_.absolutePosition() == row || bool(rs_.setAbsolutePosition(row));
}

// Leaves the cursor on the row found. A closed set, a failed search and a missing number all give
// -1.
int AddressTableModel::rowOfNumber(qint64 number) {
    if (!rs_.isOpen() || !rs_.findFirst(SearchCriterion::runningNumber(number)) || rs_.noMatch())
        return -1;
    return rs_.absolutePosition();
}

// A row out of range gives 0 and no error, while a failed move or read comes back as its status,
// so a caller can tell the two apart.
plat::db::Result<qint64> AddressTableModel::numberAt(int row) {
    if (row < 0 || row >= rows_)
        return qint64(0);
    if (rs_.absolutePosition() != row)
        if (const auto st = rs_.setAbsolutePosition(row); !st)
            return st;
    const auto read = rs_.row();
    if (!read)
        return read.status();
    return read.value().text(QStringLiteral("Laufendenummer")).toLongLong();
}

// The table is flat, so an index used as a parent has no rows or columns below it.
int AddressTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int AddressTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(std::size(kColumns));
}

QVariant AddressTableModel::data(const QModelIndex& index, int role) const {
    // Display and edit roles get the same text, so an editor opens with exactly what the cell
    // shows.
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || !index.isValid() || !onRow(index.row()))
        return {};
    return rs_.text(QLatin1String(kColumns[index.column()].column));
}

QVariant AddressTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return QString();
    return section >= 0 && section < columnCount() ? QString::fromLatin1(kColumns[section].caption)
                                                   : QVariant();
}

Qt::ItemFlags AddressTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // The running number, column 23, cannot be edited because rows are found by it. The
    // editAllowed callback is optional; without it, writable_ and the column decide alone.
    if (writable_ && index.column() != kNumberColumn && (!editAllowed || editAllowed()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool AddressTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable) ||
        !onRow(index.row()))
        return false;
    const QString column = QLatin1String(kColumns[index.column()].column);
    const QString text = value.toString();
    // An unchanged text counts as success without asking mayWrite or opening an edit, so leaving
    // an editor untouched writes nothing.
    if (text == rs_.text(column))
        return true;
    if (mayWrite && !mayWrite()) {
        // The signal makes views read the cell again, so the stored value is shown instead of the
        // refused input.
        emit dataChanged(index, index);
        return false;
    }
    // The guard may have asked the user; whatever painted meanwhile moved the shared cursor.
    if (!onRow(index.row()))
        return false;
    plat::db::Status st = rs_.edit();
    // Each step runs only if the one before succeeded, so st holds the first failure. An emptied
    // cell is stored as null, not as an empty text.
    if (st)
        st = rs_.setValue(column, text.isEmpty() ? QVariant() : QVariant(text));
    if (st)
        st = rs_.update();
    if (!st) {
        // The open edit is dropped before the message is given, so the row is not left half
        // changed.
        rs_.cancelUpdate();
        if (onRefused)
            onRefused(QStringLiteral("Der Wert wurde nicht gespeichert: ") + st.message());
        emit dataChanged(index, index);
        return false;
    }
    // The whole row is announced as changed, from column 0 to 23, not just the edited cell.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    if (onWritten)
        onWritten(index.row(), rs_.value(QStringLiteral("Laufendenummer")).toLongLong());
    return true;
}

} // namespace velmora
