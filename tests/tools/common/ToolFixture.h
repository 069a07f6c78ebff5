#pragma once

#include "platform/db/Database.h"
#include "platform/forms/Application.h"
#include "platform/forms/ScriptedDialogs.h"
#include "tests/support/TestBase.h"

#include <QMap>
#include <QVariant>

namespace suite::test {

// Address databases with the Portuguese table, made and read back for the tools' tests.
class ToolFixture : public TestBase {
protected:
    plat::forms::Application& app() { return forms(); }

    using Row = QMap<QString, QVariant>;

    // An address database (table "adressenstamm") with the given rows; columns to drop
    // make a table that lacks them.
    static QString makeAddressDb(const QString& path, const QList<Row>& rows, const QStringList& drop = {}) {
        auto def = plat::db::schemas::withTableName("PortugueseAddressRecord", "adressenstamm");
        EXPECT_TRUE(def);
        plat::db::TableDef table = *def;
        for (const QString& name : drop)
            table.fields.removeAt(table.indexOf(name));
        auto db = plat::db::Database::create(path, {table});
        EXPECT_TRUE(db) << db.message().toStdString();
        if (!db)
            return path;
        auto rs = db->openRecordset("adressenstamm");
        for (const Row& row : rows) {
            rs->addNew();
            for (auto it = row.begin(); it != row.end(); ++it)
                EXPECT_TRUE(rs->setValue(it.key(), it.value())) << it.key().toStdString();
            EXPECT_TRUE(rs->update());
        }
        db->close();
        return path;
    }

    // Every row of a table, in table order.
    static QList<Row> readRows(const QString& path, const QString& table = "adressenstamm") {
        QList<Row> rows;
        auto db = plat::db::Database::open(path);
        if (!db)
            return rows;
        auto rs = db->openRecordset(table);
        if (rs && rs->recordCount() > 0) {
            for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
                Row row;
                for (const auto& f : rs->fieldDefs())
                    row[f.name] = rs->value(f.name);
                rows << row;
            }
        }
        db->close();
        return rows;
    }
};

} // namespace suite::test
