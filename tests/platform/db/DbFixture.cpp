/*
 * Creates two databases from their schemas before a test, fills them with rows of fixed running
 * numbers and closes them afterwards. The rows go in through plain SQLite statements and not
 * through a recordset, so the code under test has no part in making its own test data. The static
 * helpers then turn a find or a walk over a set into a list of running numbers that a test can
 * compare.
 */
#include "DbFixture.h"

#include <sqlite3.h>

namespace suite::test {

using namespace plat::db;

void DbFixture::SetUp() {
    TestBase::SetUp();
    addressPath = work("velmora.mdb");
    portuguesePath = work("socios.mdb");
    auto a = Database::createFromSchema(addressPath, "AddressRecord");
    ASSERT_TRUE(a) << a.message().toStdString();
    address = a.value();
    auto p = Database::createFromSchema(portuguesePath, "PortugueseAddressRecord");
    ASSERT_TRUE(p) << p.message().toStdString();
    portuguese = p.value();
    // Nothing here has to survive a power cut; skip the disk syncs.
    sqlite3_exec(address.rawHandle(), "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    sqlite3_exec(portuguese.rawHandle(), "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);

    const QStringList cols = {"Laufendenummer", "Nachname", "Vorname", "Stadt", "Typ", "Geburtstag"};
    // An invalid QVariant, stored as Null by insert, while "" is stored as an empty text; criteria
    // and sorts depend on the two staying apart.
    const QVariant null;
    const QList<QVariantList> rows = {
        {12, "Müller", "Hans", "Berlin", "1000000", "01.03.1970"},
        {57, "Meier", "Anna", "Hamburg", "0010000", "15.03.1980"},
        {120, "Schmeister", "St*r", "München", "0100000", "02.04.1990"},
        {123, "  ", null, "BERLIN", "00100001", "31.12.1999"},
        {130, null, null, "Köln", null, ""},
        {131, "adler", "", "Hamburg", "1010000", "07.03.2001"},
        {137, "Ärmel", null, "Bremen", "0000100", "5.3.2001"},
        {1234, "O'Neil", null, "Berlin", "0010001", "20.03.1965"},
    };
    for (const QVariantList& r : rows)
        insert(address, "Adressenstamm", cols, r);

    const QStringList pcols = {"Numeroatual", "SobreNome", "datanacimento"};
    insert(portuguese, "adressenstamm", pcols, {100, "Silva", "05.06.2005"});
    insert(portuguese, "adressenstamm", pcols, {2, "Souza", "15.05.2005"});
    insert(portuguese, "adressenstamm", pcols, {10, "Costa", "05.06.2004"});
    insert(portuguese, "adressenstamm", pcols, {7, "Lima", null});
}

// The databases are closed before the base class ends the test, while their files are still in its
// care.
void DbFixture::TearDown() {
    address.close();
    portuguese.close();
    TestBase::TearDown();
}

void DbFixture::insert(Database& db, const QString& table, const QStringList& columns,
                       const QVariantList& values) {
    QStringList quoted, marks;
    for (const QString& c : columns) {
        quoted << "\"" + c + "\"";
        marks << "?";
    }
    const QByteArray sql =
        QString("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(table, quoted.join(','), marks.join(',')).toUtf8();
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db.rawHandle(), sql.constData(), -1, &st, nullptr), SQLITE_OK);
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        // Null is asked first, since it would otherwise be bound as an empty text. Parameters
        // count from 1, hence i + 1, and SQLITE_TRANSIENT makes SQLite copy the UTF-8 text, which
        // is a temporary.
        if (v.isNull())
            sqlite3_bind_null(st, i + 1);
        else if (v.typeId() == QMetaType::Int)
            sqlite3_bind_int(st, i + 1, v.toInt());
        else
            sqlite3_bind_text(st, i + 1, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
    }
    ASSERT_EQ(sqlite3_step(st), SQLITE_DONE) << sqlite3_errmsg(db.rawHandle());
    sqlite3_finalize(st);
}

// Stops at the first miss or error. On an error the hits so far are returned, so a caller has to
// look at the status to know whether the list is complete.
QList<int> DbFixture::findAll(Recordset& rs, const QString& criteria, const QString& keyColumn,
                              Status* error) {
    QList<int> found;
    Status st = rs.findFirst(criteria);
    while (st && !rs.noMatch()) {
        found << rs.value(keyColumn).toInt();
        st = rs.findNext(criteria);
    }
    if (error)
        *error = st;
    return found;
}

// On an empty set moveFirst fails, but eof is already true and the list stays empty.
QList<int> DbFixture::walk(Recordset& rs, const QString& keyColumn) {
    QList<int> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << rs.value(keyColumn).toInt();
    return out;
}

} // namespace suite::test
