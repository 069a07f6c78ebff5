#pragma once

#include "platform/forms/Application.h"
#include "platform/forms/ScriptedDialogs.h"
#include "tests/support/AddressDatabase.h"
#include "tests/support/TestBase.h"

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

    // Every row of a table, in table order.
    static QList<Row> readRows(const QString& path, const QString& table = "adressenstamm") {
        return suite::test::readRows(path, table);
    }
};

} // namespace suite::test
