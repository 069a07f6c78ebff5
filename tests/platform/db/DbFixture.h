#pragma once

#include "platform/db/Database.h"
#include "tests/support/TestBase.h"

#include <QVariantList>

namespace suite::test {

// An address database (German table "Adressenstamm") and a Portuguese one with a few
// rows whose running numbers are fixed, so criteria can be checked against known rows.
class DbFixture : public TestBase {
protected:
    void SetUp() override;
    void TearDown() override;

    // Inserts a row with the given columns through plain SQL (running number included).
    void insert(plat::db::Database& db, const QString& table, const QStringList& columns,
                const QVariantList& values);
    // The running numbers a find walk meets: every FindFirst/FindNext hit in order.
    static QList<int> findAll(plat::db::Recordset& rs, const QString& criteria, const QString& keyColumn,
                              plat::db::Status* error = nullptr);
    static QList<int> walk(plat::db::Recordset& rs, const QString& keyColumn);

    QString addressPath;
    QString portuguesePath;
    plat::db::Database address;
    plat::db::Database portuguese;
};

} // namespace suite::test
