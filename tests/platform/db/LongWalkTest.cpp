// Long walks of a set out of table order, which read their later rows in windows: a window
// holds no more than its bytes whatever the lengths of its rows, and a run over many rows
// sees another program's change within a block of rows, in one stretch of work or outside.
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/system/UserAction.h"
#include "tests/support/CutInsideRead.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/support/HeldElsewhere.h"
#include "tests/support/TestBase.h"

#include <QFile>
#include <map>
#include <optional>
#include <sqlite3.h>
#include <utility>
#include <vector>

using namespace plat::db;

namespace {

class LongWalk : public suite::test::TestBase {
protected:
    // Generated entries whose first names, "00000" up, order them other than the table does.
    void makeFile(const QString& path, int rows) {
        ASSERT_TRUE(suite::test::makeGeneratedAddressDb(path, rows));
        otherProgram(path, QStringLiteral("UPDATE Adressenstamm SET Vorname = "
                                          "printf('%05d', (Laufendenummer * 7919) % %1)")
                               .arg(rows));
    }
    static void otherProgram(const QString& path, const QString& sql) {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &h), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(h);
        sqlite3_close(h);
    }
    static Recordset byFirstName(Database& db) {
        auto table = db.openRecordset(QStringLiteral("Adressenstamm"));
        EXPECT_TRUE(table) << table.message().toStdString();
        table->setSort(QStringLiteral("[Vorname]"));
        auto sorted = table->openRecordset();
        EXPECT_TRUE(sorted) << sorted.message().toStdString();
        return sorted.value();
    }
    static int number(Recordset& rs) { return rs.value(QStringLiteral("Laufendenummer")).toInt(); }
};

constexpr const char* kInChild = "SUITE_LONG_WALK_MEMORY";

// In a process of its own (run by the test below): memory earlier tests took does not count.
TEST_F(LongWalk, LongRowsAfterShortOnesKeepTheWindowWithinItsBytesInAProcessOfItsOwn) {
    if (qEnvironmentVariableIsEmpty(kInChild))
        GTEST_SKIP() << "runs inside LongRowsAfterShortOnesKeepTheWindowWithinItsBytes";
    // The first 2,000 entries in the set's order have a remark of four characters, the 12,000
    // after them one of 16,000: some 190 MB of remarks, six times a window's bytes.
    constexpr int kRows = 14000, kShort = 2000, kLong = 16000;
    const QString path = work(QStringLiteral("lang.mdb"));
    ASSERT_NO_FATAL_FAILURE(makeFile(path, kRows));
    otherProgram(path, QStringLiteral("UPDATE Adressenstamm SET Bemerkung = CASE WHEN Vorname < '%1' "
                                      "THEN 'kurz' ELSE printf('%.%2c', 'L') END")
                           .arg(kShort, 5, 10, QChar(u'0'))
                           .arg(kLong));
    auto db = Database::open(path);
    ASSERT_TRUE(db) << db.message().toStdString();
    Recordset rs = byFirstName(*db);
    ASSERT_TRUE(rs.moveFirst());
    ASSERT_EQ(rs.text(QStringLiteral("Bemerkung")), QStringLiteral("kurz"));

    // Forwards and back again: each way the windows meet rows of both lengths.
    const qint64 before = suite::test::anonymousResidentBytes();
    ASSERT_GT(before, 0);
    qint64 peak = before;
    int longRows = 0;
    const std::pair<Status (Recordset::*)(), Status (Recordset::*)()> walks[] = {
        {&Recordset::moveFirst, &Recordset::moveNext}, {&Recordset::moveLast, &Recordset::movePrevious}};
    for (const auto& [start, move] : walks) {
        ASSERT_TRUE((rs.*start)());
        int rows = 1;
        for (; (rs.*move)() && !rs.eof() && !rs.bof(); ++rows) {
            longRows += rs.text(QStringLiteral("Bemerkung")).size() == kLong;
            peak = std::max(peak, suite::test::anonymousResidentBytes());
        }
        ASSERT_EQ(rows, kRows);
    }
    EXPECT_EQ(longRows, 2 * kRows - 2 * kShort - 1);
    // What a walk of blocks took: the page cache of a file read again at its widest, 64 MiB,
    // and a block of 256 such rows with the one before it, some 8 MiB; and a window's 32 MiB.
    EXPECT_LT(peak - before, qint64(112) << 20) << "peak " << (peak - before) / 1024 << " KiB";
    db->close();
}

TEST_F(LongWalk, LongRowsAfterShortOnesKeepTheWindowWithinItsBytes) {
    if (!qEnvironmentVariableIsEmpty(kInChild))
        GTEST_SKIP();
    suite::test::expectMemoryPassesInAProcessOfItsOwn(
        QStringLiteral("LongWalk.LongRowsAfterShortOnesKeepTheWindowWithinItsBytesInAProcessOfItsOwn"),
        kInChild);
}

// A run over every entry in one handler (an export walking its clone) or outside any, while
// another program changes entries: each change made a block of rows ahead of the walk is
// shown when the walk gets there, and the file's counter is looked at about once a block.
TEST_F(LongWalk, ARunOverManyRowsSeesAnotherProgramsChangeWithinABlock) {
    constexpr int kRows = 6000, kBlock = 256;
    const QString path = work(QStringLiteral("lauf.mdb"));
    ASSERT_NO_FATAL_FAILURE(makeFile(path, kRows));
    auto db = Database::open(path);
    ASSERT_TRUE(db) << db.message().toStdString();
    suite::test::PlainSqlProgram other(path);
    ASSERT_TRUE(other.ready());

    for (const bool inOneStretch : {false, true}) {
        SCOPED_TRACE(inOneStretch ? "in one stretch of work" : "outside any");
        Recordset rs = byFirstName(*db);
        std::optional<plat::sys::UserAction::Scope> handler;
        if (inOneStretch)
            handler.emplace();
        // The entries in the set's order, in a walk alone.
        std::vector<int> order;
        const quint64 looksBefore = Connection::dataVersionLooks();
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            order.push_back(number(rs));
        ASSERT_EQ(int(order.size()), kRows);
        EXPECT_LE(Connection::dataVersionLooks() - looksBefore, quint64(kRows / kBlock + 8));

        // Every 53 entries the other program changes the city of the entry a block ahead.
        std::map<int, QString> changed; // by place
        ASSERT_TRUE(rs.moveFirst());
        for (int place = 0; place < kRows; ++place) {
            if (place > 0) {
                ASSERT_TRUE(rs.moveNext());
            }
            ASSERT_EQ(number(rs), order[size_t(place)]) << "place " << place;
            if (const auto it = changed.find(place); it != changed.end()) {
                EXPECT_EQ(rs.text(QStringLiteral("Stadt")), it->second) << "place " << place;
            }
            if (place % 53 == 0 && place + kBlock < kRows) {
                const QString city = QStringLiteral("%1 Neustadt %2").arg(inOneStretch ? 1 : 0).arg(place);
                ASSERT_EQ(other.run(QStringLiteral(
                                        "UPDATE Adressenstamm SET Stadt = '%1' WHERE Laufendenummer = %2")
                                        .arg(city)
                                        .arg(order[size_t(place + kBlock)])),
                          QStringLiteral("ok"));
                changed[place + kBlock] = city;
            }
        }
        rs.close();
    }
    db->close();
}

} // namespace
