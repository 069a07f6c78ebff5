/*
 * Serves the .dbf files of a folder as tables. The folder is listed afresh on each call, so only
 * its path is kept in between. A table name is turned into a file path, the file is opened as a
 * DbfTable, and its rows are either copied whole or handed out one at a time by an adapter that
 * owns the open table. When the opening fails, the error text is set and the caller gets an empty
 * result.
 */
#include "platform/db/foreign/DbfFolderSource.h"

#include "platform/db/foreign/DbfTable.h"

#include <QDir>
#include <QFileInfo>

namespace plat::db {

DbfFolderSource::DbfFolderSource(const QString& folder) : folder_(folder) {}

QStringList DbfFolderSource::tableNames() const {
    QStringList names;
    const QDir dir(folder_);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files, QDir::Name))
        if (info.suffix().compare(QLatin1String("dbf"), Qt::CaseInsensitive) == 0)
            names << info.completeBaseName();
    return names;
}

QString DbfFolderSource::tableFile(const QString& table) const {
    // Only plain names: a table name must not lead out of the folder.
    if (table.isEmpty() || table.contains('/') || table.contains('\\'))
        return {};
    const QDir dir(folder_);
    // Case does not matter: "kunden" finds KUNDEN.DBF. Where two files differ only in case, the
    // first one listed is taken.
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files))
        if (info.suffix().compare(QLatin1String("dbf"), Qt::CaseInsensitive) == 0 &&
            info.completeBaseName().compare(table, Qt::CaseInsensitive) == 0)
            return info.absoluteFilePath();
    return {};
}

namespace {

// Owns the open table, so the rows outlive the call that made them. Values become QVariants at
// once, because a field's views end with the next field().
class DbfRows : public ForeignRows {
public:
    DbfTable table;

    // Rewinds the table, so a call in the middle of the reading starts it again from the first
    // row.
    qint64 count() override { return table.liveRowCount(); }
    bool next() override { return table.nextRow(); }
    QVariant value(int column) override { return table.field(column).toVariant(); }
    QString error() const override { return table.lastError(); }
};

} // namespace

QString DbfFolderSource::openTable(const QString& table, DbfTable& t) {
    const QString file = tableFile(table);
    if (file.isEmpty()) {
        setError(QStringLiteral("Die Tabelle %1 gibt es nicht.").arg(table));
        return {};
    }
    if (!t.open(file)) {
        setError(t.lastError());
        return {};
    }
    return file;
}

std::optional<std::vector<ForeignColumn>> DbfFolderSource::columns(const QString& table) {
    DbfTable t;
    if (openTable(table, t).isEmpty())
        return std::nullopt;
    return t.columns();
}

std::optional<ForeignTableData> DbfFolderSource::readTable(const QString& table) {
    DbfTable t;
    const QString file = openTable(table, t);
    if (file.isEmpty())
        return std::nullopt;
    auto rows = t.readRows();
    if (!rows) {
        setError(t.lastError());
        return std::nullopt;
    }
    ForeignTableData data;
    // The name comes from the file found, in the file's spelling rather than the caller's.
    data.name = QFileInfo(file).completeBaseName();
    data.columns = t.columns();
    data.rows = std::move(*rows);
    return data;
}

std::unique_ptr<ForeignRows> DbfFolderSource::openRows(const QString& table) {
    auto rows = std::make_unique<DbfRows>();
    const QString file = openTable(table, rows->table);
    if (file.isEmpty())
        return nullptr;
    rows->name = QFileInfo(file).completeBaseName();
    rows->columns = rows->table.columns();
    return rows;
}

} // namespace plat::db
