#pragma once

#include "platform/forms/Application.h"
#include "platform/forms/ScriptedDialogs.h"
#include "tests/support/AddressDatabase.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/support/TestBase.h"

#include <QFile>
#include <sqlite3.h>

namespace suite::test {

// Address databases with the Portuguese table, made and read back for the tools' tests.
class ToolFixture : public TestBase {
protected:
    plat::forms::Application& app() { return forms(); }

    // An address database (table "adressenstamm") with the given rows; columns to drop
    // make a table that lacks them.
    static QString makeAddressDb(const QString& path, const QList<Row>& rows, const QStringList& drop = {}) {
        AddressTable table;
        table.schema = QStringLiteral("PortugueseAddressRecord");
        table.table = QStringLiteral("adressenstamm");
        table.drop = drop;
        const auto made = suite::test::makeAddressDb(path, rows, table);
        EXPECT_TRUE(made) << made.message().toStdString();
        return path;
    }

    // An address database with one entry beside a table of notes whose pages a disk fault
    // overwrote: the tools read and write the address table as in a sound file, and only
    // a read of the whole file finds the damage.
    static QString makeDamagedAddressDb(const QString& path) {
        makeAddressDb(path, {{{"Nome", "Velho"}}});
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db,
                               "CREATE TABLE Notas (Texto TEXT); WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL "
                               "SELECT x + 1 FROM n WHERE x < 2000) INSERT INTO Notas SELECT printf('Nota %d "
                               "%.60c', x, 'N') FROM n",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        EXPECT_TRUE(damageLeafPageOf(path, "Notas"));
        return path;
    }

    // Every row of a table, in table order.
    static QList<Row> readRows(const QString& path, const QString& table = "adressenstamm") {
        return suite::test::readRows(path, table);
    }
};

} // namespace suite::test
