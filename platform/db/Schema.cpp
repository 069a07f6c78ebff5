/*
 * Turns the compiled-in JSON texts into table definitions and creates database files from named
 * templates. The schema texts are parsed on the first lookup into a map that the lookups then
 * share, handing out copies of its entries. The templates text is parsed anew at each call of
 * all(). From there create() finds an entry by its id and passes file and schema name to
 * Database::createFromSchema, and createMissing() calls create() for a program's entries whose
 * file does not exist yet.
 */
#include "platform/db/Schema.h"

#include "platform/db/Database.h"
#include "platform/db/SchemaData.h"
#include "platform/db/Templates.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace plat::db {

namespace {

struct TypeName {
    FieldType type;
    const char* name;
};
constexpr TypeName kTypeNames[] = {
    {FieldType::Boolean, "Boolean"}, {FieldType::Integer, "Integer"},
    {FieldType::Long, "Long"},       {FieldType::AutoNumber, "AutoNumber"},
    {FieldType::Double, "Double"},   {FieldType::Currency, "Currency"},
    {FieldType::Date, "Date"},       {FieldType::Text, "Text"},
    {FieldType::Memo, "Memo"},       {FieldType::Binary, "Binary"},
};

// The map is keyed by the "schema" value, not by the table name. The static local is filled once,
// by the first caller, and that is thread-safe in C++.
const QHash<QString, TableDef>& loadedSchemas() {
    static const QHash<QString, TableDef> all = [] {
        QHash<QString, TableDef> out;
        for (const SchemaSource& src : schemaSources()) {
            const QJsonObject o = QJsonDocument::fromJson(QByteArray(src.json)).object();
            TableDef def;
            def.name = o.value(QStringLiteral("table")).toString();
            for (const QJsonValue& v : o.value(QStringLiteral("fields")).toArray()) {
                const QJsonObject f = v.toObject();
                FieldDef fd;
                fd.name = f.value(QStringLiteral("name")).toString();
                // A type name that is missing or unknown makes a Text column instead of failing
                // the load.
                fd.type =
                    fieldTypeFromName(f.value(QStringLiteral("type")).toString()).value_or(FieldType::Text);
                // A missing size becomes 0, which means no limit.
                fd.size = f.value(QStringLiteral("size")).toInt(0);
                def.fields << fd;
            }
            for (const QJsonValue& v : o.value(QStringLiteral("textIndex")).toArray())
                def.textIndex << v.toString();
            for (const QJsonValue& v : o.value(QStringLiteral("orderIndex")).toArray())
                def.orderIndex << v.toString();
            // Of two sources with the same schema name, the later one replaces the earlier.
            out.insert(o.value(QStringLiteral("schema")).toString(), def);
        }
        return out;
    }();
    return all;
}

} // namespace

int TableDef::indexOf(const QString& field) const {
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

std::optional<FieldType> fieldTypeFromName(const QString& name) {
    for (const TypeName& t : kTypeNames)
        if (name.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            return t.type;
    return std::nullopt;
}

namespace schemas {

// The name must match exactly, upper and lower case included, unlike the field names in indexOf.
Result<TableDef> byName(const QString& schemaName) {
    const auto& all = loadedSchemas();
    const auto it = all.constFind(schemaName);
    if (it == all.constEnd())
        return Status(ErrorCode::TableNotFound,
                      QStringLiteral("Das Schema \"%1\" ist unbekannt.").arg(schemaName));
    return *it;
}

QStringList names() {
    QStringList n = loadedSchemas().keys();
    // QHash gives its keys in no fixed order; sorting makes the list the same at each call.
    n.sort();
    return n;
}

// Renames a copy, so the shared map keeps the shipped name. An empty tableName leaves that name as
// it is, and a failed lookup is passed on.
Result<TableDef> withTableName(const QString& schemaName, const QString& tableName) {
    auto def = byName(schemaName);
    if (def && !tableName.isEmpty())
        def->name = tableName;
    return def;
}

} // namespace schemas

QList<Templates::Entry> Templates::all() {
    QList<Entry> out;
    const QJsonObject o = QJsonDocument::fromJson(QByteArray(templatesJson())).object();
    for (const QJsonValue& v : o.value(QStringLiteral("templates")).toArray()) {
        const QJsonObject t = v.toObject();
        out << Entry{t.value(QStringLiteral("id")).toString(), t.value(QStringLiteral("file")).toString(),
                     t.value(QStringLiteral("schema")).toString(),
                     t.value(QStringLiteral("program")).toString()};
    }
    return out;
}

Status Templates::create(const QString& id, const QString& folder) {
    for (const Entry& e : all()) {
        if (e.id != id)
            continue;
        // The folder comes first, with its parents: the database file is created inside it.
        QDir().mkpath(folder);
        auto db = Database::createFromSchema(QDir(folder).filePath(e.file), e.schema);
        if (!db)
            return db.status();
        db->close();
        return {};
    }
    return Status(ErrorCode::TableNotFound, QStringLiteral("Die Vorlage \"%1\" ist unbekannt.").arg(id));
}

// Stops at the first failure. Files created before it stay, so a later call goes on with those
// still absent.
Status Templates::createMissing(const QString& program, const QString& folder) {
    for (const Entry& e : all()) {
        if (e.program != program || QFileInfo::exists(QDir(folder).filePath(e.file)))
            continue;
        if (auto st = create(e.id, folder); !st)
            return st;
    }
    return {};
}

} // namespace plat::db
