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
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files))
        if (info.suffix().compare(QLatin1String("dbf"), Qt::CaseInsensitive) == 0 &&
            info.completeBaseName().compare(table, Qt::CaseInsensitive) == 0)
            return info.absoluteFilePath();
    return {};
}

std::optional<std::vector<ForeignColumn>> DbfFolderSource::columns(const QString& table) {
    const QString file = tableFile(table);
    if (file.isEmpty()) {
        setError(QStringLiteral("Die Tabelle %1 gibt es nicht.").arg(table));
        return std::nullopt;
    }
    DbfTable t;
    if (!t.open(file)) {
        setError(t.lastError());
        return std::nullopt;
    }
    return t.columns();
}

std::optional<ForeignTableData> DbfFolderSource::readTable(const QString& table) {
    const QString file = tableFile(table);
    if (file.isEmpty()) {
        setError(QStringLiteral("Die Tabelle %1 gibt es nicht.").arg(table));
        return std::nullopt;
    }
    DbfTable t;
    if (!t.open(file)) {
        setError(t.lastError());
        return std::nullopt;
    }
    auto rows = t.readRows();
    if (!rows) {
        setError(t.lastError());
        return std::nullopt;
    }
    ForeignTableData data;
    data.name = QFileInfo(file).completeBaseName();
    data.columns = t.columns();
    data.rows = std::move(*rows);
    return data;
}

} // namespace plat::db
