#pragma once

#include "platform/db/Status.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace plat::db {

// Column types of the old engine, as our tables declare them.
enum class FieldType {
    Boolean,    // stored 0/1
    Integer,    // 16-bit
    Long,       // 32-bit
    AutoNumber, // Long assigned by the database at Update; the table's row identity
    Double,
    Currency,
    Date, // date and time, stored as ISO text
    Text, // sized text
    Memo, // long text
    Binary,
};

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0; // characters for Text; 0 = no limit
};

struct TableDef {
    QString name;
    QList<FieldDef> fields; // schema order is part of the contract (ordinals)
    // Columns kept in a text index for searches inside them: for a shipped schema the
    // columns it asks for, for a table of a file the columns its index holds.
    QStringList textIndex;
    // Columns a shipped schema keeps a plain index on (see OrderIndex).
    QStringList orderIndex;
    // Text columns of a file's table that lead a plain index in byte order, so a range of
    // their texts is found by a seek (filled from the file, never from a shipped schema).
    QStringList indexed;

    int indexOf(const QString& field) const; // case-insensitive, -1 when absent
};

// The tables the programs ship. Defined once in data/schemas/*.json (compiled in).
namespace schemas {
// Names: "AddressRecord" (German address table), "PortugueseAddressRecord",
// "DayEntryRecord", "PhoneLogRecord", "GlobalViewRecord".
Result<TableDef> byName(const QString& schemaName);
QStringList names();

// Convenience: the schema with another table name (the INI files choose table names).
Result<TableDef> withTableName(const QString& schemaName, const QString& tableName);
} // namespace schemas

// The type of a storage name in the JSON schema files.
std::optional<FieldType> fieldTypeFromName(const QString& name);

} // namespace plat::db
