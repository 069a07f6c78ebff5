// A program writing a database file in WAL mode until it is killed, for the tests of what a
// kill leaves of its commits:
//   suite-wal-writer <database> savepoints|bulk|textindex
// Makes the file (it must not exist) and writes one transaction after another, each stamped
// with its number in the file; prints "C <n>" once transaction n is committed, "fail <why>"
// when a write fails.
// "savepoints": through the layer's own connection with a cache of 10 pages, every third
// transaction first changes many large rows inside a savepoint and rolls them back.
// "bulk": an import's run into a table whose names (in a text index) are 40 characters at
// most: blocks of rows appended by one statement each, where every block meets a name too
// long, is rolled back to its savepoint and copied row by row without that row; the source
// is <database>.quelle.
// "textindex": through the layer's own connection with a cache of 10 pages, a text index
// built anew in every other transaction, in steps that are savepoints of it: the second step
// meets a note longer than the connection reads, fails and is rolled back to its savepoint,
// the part built before it stays; the transaction after goes on with the build and finishes
// it. Rows change in every transaction beside it.
#include "platform/db/BulkAppend.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/TextIndex.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>

#include <cstdio>
#include <sqlite3.h>

using namespace plat::db;

namespace {

void say(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

int fail(const Status& st) {
    say(QStringLiteral("fail ") + st.message());
    return 1;
}

QByteArray randomBytes(QRandomGenerator& rnd, int n) {
    QByteArray b(n, '\0');
    rnd.fillRange(reinterpret_cast<quint32*>(b.data()), n / 4);
    return b;
}

QString randomText(QRandomGenerator& rnd, int n) {
    QString s(n, u' ');
    for (QChar& c : s)
        c = QChar(u'a' + rnd.bounded(26));
    return s;
}

int savepoints(const QString& path) {
    auto opened = Connection::open(path, false, true);
    if (!opened)
        return fail(opened.status());
    Connection& c = *opened.value();
    for (const char* sql :
         {"PRAGMA journal_mode=wal", "PRAGMA cache_size=10",
          "CREATE TABLE r(id INTEGER PRIMARY KEY, body BLOB)",
          "CREATE TABLE meta(k INTEGER PRIMARY KEY, g INTEGER)", "INSERT INTO meta VALUES(1, 0)"})
        if (Status st = c.exec(QString::fromLatin1(sql)); !st)
            return fail(st);
    QRandomGenerator rnd(7);
    static constexpr int kSizes[] = {100, 3000, 50000};
    for (qint64 g = 1;; ++g) {
        Status st = c.exec(QStringLiteral("BEGIN IMMEDIATE"));
        if (st && g % 3 == 0) {
            st = c.exec(QStringLiteral("SAVEPOINT j"));
            // Far more than the cache holds: the pages go to the log before the rollback.
            if (st)
                st = c.exec(QStringLiteral("UPDATE r SET body = ? WHERE id % 4 = 1"),
                            {randomBytes(rnd, 60000)});
            if (st)
                st = c.exec(QStringLiteral("ROLLBACK TO j"));
            if (st)
                st = c.exec(QStringLiteral("RELEASE j"));
        }
        for (int i = 0, n = 1 + rnd.bounded(8); st && i < n; ++i)
            st = c.exec(QStringLiteral("INSERT OR REPLACE INTO r VALUES(?, ?)"),
                        {1 + rnd.bounded(300), randomBytes(rnd, kSizes[rnd.bounded(3)])});
        if (st)
            st = c.exec(QStringLiteral("UPDATE meta SET g = ?"), {g});
        if (st)
            st = c.exec(QStringLiteral("COMMIT"));
        if (!st)
            return fail(st);
        say(QStringLiteral("C %1").arg(g));
    }
}

constexpr int kNameSize = 40;
constexpr int kBlockRows = 20;

TableDef tableOf(const QString& name, const QList<FieldDef>& fields, const QStringList& textIndex = {}) {
    TableDef t;
    t.name = name;
    t.fields = fields;
    t.textIndex = textIndex;
    return t;
}

Status makeSource(const QString& path) {
    const TableDef table = tableOf(QStringLiteral("Quelle"), {{QStringLiteral("Name"), FieldType::Text, 0},
                                                              {QStringLiteral("Notiz"), FieldType::Memo, 0}});
    auto db = Database::create(path, {table});
    if (!db)
        return db.status();
    auto rs = db->openRecordset(table.name);
    if (!rs)
        return rs.status();
    QRandomGenerator rnd(11);
    Status st = db->beginTransaction();
    for (int i = 0; st && i < 3 * kBlockRows; ++i) {
        // The last row of each block has a name too long for the target.
        const int length = i % kBlockRows == kBlockRows - 1 ? kNameSize + 10 : 20;
        st = rs->addNew();
        if (st)
            st = rs->setValue(QStringLiteral("Name"), randomText(rnd, length));
        if (st)
            st = rs->setValue(QStringLiteral("Notiz"), randomText(rnd, 30000));
        if (st)
            st = rs->update();
    }
    if (st)
        st = db->commitTransaction();
    db->close();
    return st;
}

// The rows of one block, one at a time, each one the target takes.
Status rowByRow(Recordset& target, Recordset& source) {
    for (int i = 0; i < kBlockRows && !source.eof(); ++i) {
        Status st = target.addNew();
        if (st)
            st = target.setValue(QStringLiteral("Name"), source.value(QStringLiteral("Name")));
        if (st.code() == ErrorCode::FieldTooSmall) {
            st = target.cancelUpdate();
        } else {
            if (st)
                st = target.setValue(QStringLiteral("Notiz"), source.value(QStringLiteral("Notiz")));
            if (st)
                st = target.update();
        }
        if (st)
            st = source.moveNext();
        if (!st)
            return st;
    }
    return {};
}

int bulk(const QString& path) {
    const QString sourcePath = path + QStringLiteral(".quelle");
    if (Status st = makeSource(sourcePath); !st)
        return fail(st);
    // The names in a text index, as the address book's: each block writes it too.
    const TableDef table = tableOf(
        QStringLiteral("Ziel"),
        {{QStringLiteral("Name"), FieldType::Text, kNameSize}, {QStringLiteral("Notiz"), FieldType::Memo, 0}},
        {QStringLiteral("Name")});
    const TableDef stamp = tableOf(QStringLiteral("Stand"), {{QStringLiteral("G"), FieldType::Long, 0}});
    auto db = Database::create(path, {table, stamp});
    if (!db)
        return fail(db.status());
    if (sqlite3_exec(db->rawHandle(), "PRAGMA journal_mode=wal", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(Status(ErrorCode::SqlError, QString::fromUtf8(sqlite3_errmsg(db->rawHandle()))));
    db->setSmallPageCache(true);
    if (auto rs = db->openRecordset(stamp.name);
        !rs || !rs->addNew() || !rs->setValue(QStringLiteral("G"), 0) || !rs->update())
        return fail(Status(ErrorCode::SqlError, QStringLiteral("no stamp")));
    auto sourceDb = Database::open(sourcePath);
    if (!sourceDb)
        return fail(sourceDb.status());
    for (qint64 g = 1;; ++g) {
        auto target = db->openRecordset(table.name);
        auto source = sourceDb->openRecordset(QStringLiteral("Quelle"));
        if (!target || !source)
            return fail(!target ? target.status() : source.status());
        if (Status st = source->moveFirst(); !st)
            return fail(st);
        auto blocks = BulkAppend::prepare(*target, *source,
                                          {{QStringLiteral("Name"), QStringLiteral("Name"), {}, false},
                                           {QStringLiteral("Notiz"), QStringLiteral("Notiz"), {}, false}});
        if (!blocks)
            return fail(Status(ErrorCode::SqlError, QStringLiteral("no blocks")));
        Status st = db->beginTransaction();
        while (st && !source->eof()) {
            auto n = blocks->appendBlock(kBlockRows);
            if (!n)
                st = rowByRow(*target, *source);
        }
        if (st)
            st = db->execute(QStringLiteral("UPDATE Stand SET [G] = %1").arg(g)).status();
        if (st)
            st = db->commitTransaction();
        if (!st)
            return fail(st);
        blocks.reset();
        say(QStringLiteral("C %1").arg(g));
    }
}

constexpr int kRows = 4100;
constexpr int kLongRow = 3900; // late in the second step of a build
constexpr int kLongNote = 20000;

int textIndex(const QString& path) {
    auto opened = Connection::open(path, false, true);
    if (!opened)
        return fail(opened.status());
    Connection& c = *opened.value();
    const TableDef table =
        tableOf(QStringLiteral("Adressen"), {{QStringLiteral("Nr"), FieldType::AutoNumber, 0},
                                             {QStringLiteral("Name"), FieldType::Text, 0},
                                             {QStringLiteral("Notiz"), FieldType::Memo, 0}});
    const QStringList indexed{QStringLiteral("Name"), QStringLiteral("Notiz")};
    for (const char* sql : {"PRAGMA journal_mode=wal", "PRAGMA cache_size=10", "BEGIN IMMEDIATE"})
        if (Status st = c.exec(QString::fromLatin1(sql)); !st)
            return fail(st);
    QRandomGenerator rnd(5);
    Status st = c.createTable(table);
    if (st)
        st = c.exec(QStringLiteral("CREATE TABLE Stand(G INTEGER)"));
    if (st)
        st = c.exec(QStringLiteral("INSERT INTO Stand VALUES (0)"));
    if (st)
        st = c.exec(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "INSERT INTO Adressen (Name, Notiz) SELECT hex(randomblob(20)), "
                           "hex(randomblob(CASE i WHEN ? THEN ? ELSE 100 END)) FROM n"),
            {kRows, kLongRow, kLongNote / 2});
    if (st)
        st = c.exec(QStringLiteral("COMMIT"));
    if (!st)
        return fail(st);
    for (qint64 g = 1;; ++g) {
        st = c.exec(QStringLiteral("BEGIN IMMEDIATE"));
        if (st && g % 2 == 0) {
            st = TextIndex::drop(c, table.name);
            // One long note the build cannot read: its step fails after the steps before
            // it wrote their part of the index.
            sqlite3_limit(c.handle(), SQLITE_LIMIT_LENGTH, kLongNote / 2);
            if (st && TextIndex::create(c, table, indexed))
                st = Status(ErrorCode::SqlError, QStringLiteral("the build read the long note"));
            sqlite3_limit(c.handle(), SQLITE_LIMIT_LENGTH, 1000000000);
        } else if (st) {
            // Goes on from where the last build stopped.
            st = TextIndex::create(c, table, indexed);
        }
        for (int i = 0, n = 1 + rnd.bounded(20); st && i < n; ++i)
            st = rnd.bounded(3) == 0
                     ? c.exec(QStringLiteral("DELETE FROM Adressen WHERE Nr = ?"),
                              {1 + rnd.bounded(kLongRow - 1)})
                     : c.exec(QStringLiteral("UPDATE Adressen SET Name = ?, Notiz = ? WHERE Nr = ?"),
                              {randomText(rnd, 40), randomText(rnd, 200), 1 + rnd.bounded(kLongRow - 1)});
        for (int i = 0, n = 1 + rnd.bounded(20); st && i < n; ++i)
            st = c.exec(QStringLiteral("INSERT INTO Adressen (Name, Notiz) VALUES (?, ?)"),
                        {randomText(rnd, 40), randomText(rnd, 200)});
        if (st)
            st = c.exec(QStringLiteral("UPDATE Stand SET G = ?"), {g});
        if (st)
            st = c.exec(QStringLiteral("COMMIT"));
        if (!st)
            return fail(st);
        say(QStringLiteral("C %1").arg(g));
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || QFile::exists(args[1]))
        return 2;
    if (args[2] == QLatin1String("savepoints"))
        return savepoints(args[1]);
    if (args[2] == QLatin1String("bulk"))
        return bulk(args[1]);
    if (args[2] == QLatin1String("textindex"))
        return textIndex(args[1]);
    return 2;
}
