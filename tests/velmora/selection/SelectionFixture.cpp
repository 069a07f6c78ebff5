/*
 * Implements the helpers shared by the selection tests: the fixture rows, raw access to files in
 * the working folder, and views of the address data that bypass the program. listed reads the
 * program's recordset, while plainEntry and otherWrites open the database file through SQLite
 * handles of their own, so a test can compare what the program shows with what is stored, or
 * change the data behind its back.
 */
#include "tests/velmora/selection/SelectionFixture.h"

#include <QApplication>
#include <QFile>
#include <sqlite3.h>

namespace velmora::test {

void SelectionTest::SetUp() {
    EntryTest::SetUp();
    // The user works in the shown main window, where clicks move the focus.
    hm().show();
    QApplication::setActiveWindow(&hm());
}

// The order gives the running numbers that the tests rely on, so new rows belong at the end. The
// towns are chosen for comparisons: "bonn" differs from "Bonn" in case, "B*n" looks like a
// pattern, "O'Hara" contains a quote, and entry 4 has none.
QList<Row> SelectionTest::fixtureRows() {
    QList<Row> rows;
    auto add = [&](const char* vor, const char* nach, const QVariant& stadt, const QVariant& firma) {
        rows << Row{{"Vorname", QString::fromUtf8(vor)},
                    {"Nachname", QString::fromUtf8(nach)},
                    {"Stadt", stadt},
                    {"Firma", firma},
                    {"Typ", QStringLiteral("1000000")}};
    };
    add("Anna", "Meier", "Bonn", "Acme");           // 1
    add("Bernd", "Brameier", "Köln", QVariant());   // 2
    add("Carla", "Müller", "Bonn", "Böhm & Söhne"); // 3
    add("Dieter", "Zander", QVariant(), "Acme");    // 4
    add("Emil", "Özdemir", "bonn", QVariant());     // 5
    add("Frieda", "Meierhof", "Köln", "Acme");      // 6
    add("Gustav", "Abel", "Berlin", QVariant());    // 7
    add("Hanna", "Krüger", "B*n", "Acme");          // 8
    add("Ida", "Nolte", "O'Hara", QVariant());      // 9
    add("Jonas", "Weiß", "Bonn", "Acme");           // 10
    add("Karl", "Ahrens", "Essen", QVariant());     // 11
    add("Lena", "Vogel", "Bonn", "Acme");           // 12
    add("Moritz", "Engel", "Celle", QVariant());    // 13
    return rows;
}

QByteArray SelectionTest::bytes(const QString& name) const {
    QFile f(work(name));
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

void SelectionTest::writeBytes(const QString& name, const QByteArray& data) const {
    QFile f(work(name));
    // WriteOnly truncates, so a longer earlier file leaves nothing behind.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

int SelectionTest::rowOf(plat::forms::ListBox& list, const QString& text) {
    for (int i = 0; i < list.listCount(); ++i)
        if (list.list(i) == text)
            return i;
    return -1;
}

QStringList SelectionTest::listed() const {
    QStringList out;
    // Walking a clone leaves the current record of the program's own recordset where it is. A
    // clone that fails gives an empty list.
    auto rs = vm().AddressRs.clone();
    if (!rs)
        return out;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        out << rs->text(QStringLiteral("Laufendenummer"));
    return out;
}

void SelectionTest::otherWrites(const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(work(QStringLiteral("velmora.mdb"))).constData(), &db),
              SQLITE_OK);
    // Waits, as another program does, while the program builds the file's indexes.
    sqlite3_busy_timeout(db, 5000);
    // An EXPECT lets the close below run even when the statement fails.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

QStringList SelectionTest::plainEntry(int number) {
    QStringList out;
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(work(QStringLiteral("velmora.mdb"))).constData(), &db,
                    SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT Vorname, Nachname, Stadt FROM Adressenstamm WHERE Laufendenummer = ?", -1,
                       &st, nullptr);
    sqlite3_bind_int(st, 1, number);
    // A row found gives three texts, with a Null as an empty one; no row gives an empty list.
    if (st && sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < 3; ++i)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
    // SQLite refuses to close a handle that still has an open statement, so this comes first.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

QStringList SelectionTest::boxes() {
    // Same order as plainEntry, so the two lists can be compared directly.
    return {hm().feld(5).text(), hm().feld(4).text(), hm().feld(10).text()};
}

} // namespace velmora::test
