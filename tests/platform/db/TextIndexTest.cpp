// The text index gives exactly the rows of the plain scan, stays in step with every kind of
// write, and comes into older files on their first writable open.
#include "DbFixture.h"

#include "platform/db/BeforeRead.h"
#include "platform/db/CriteriaParser.h"
#include "platform/db/IndexUpkeep.h"
#include "platform/db/TextIndex.h"
#include "tests/support/HeldElsewhere.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <sqlite3.h>

using namespace plat::db;
using suite::test::DbFixture;

namespace {

const QStringList kColumns = {"Nachname", "Vorname", "Stadt", "Strasse", "Bemerkung", "Typ"};

// Case, umlauts, ß against ss, trailing and inner blanks, Null, and a running number
// column for the searches that read numbers as text.
const QList<QVariantList> kRows = {
    {"Müller", "Hans", "Köln", "Hauptstraße 1", "ruft an", "0100000"},
    {"MÜLLER-Lüdenscheidt ", "hans", "KÖLN  ", "HAUPTSTRASSE 12", "Ruft AN ", "1100000"},
    {"Mueller", "Änne", "Koeln", "Hauptstrasse 3", QVariant(), "0000000"},
    {"Groß", "Jörg", "München", "Straße des 17. Juni", "grösser", "0010000"},
    {"GROSS", "Jorg", "muenchen", "strasse", "GRÖSSER ", "0010000"},
    {"Übermüller", "Björn", "Berlin", "Am Müllerweg 7", "müll", "1000001"},
    {"über", QVariant(), "Bremen  ", "  Weg", "", "0000001"},
    {QVariant(), "Ölaf", "Köln-Mülheim", "Ringstraße", "Mül ler", "1111111"},
};

const char* const kCriteria[] = {
    "LEFT([Nachname], 3) = 'mül'",
    "LEFT([Nachname],4) = 'MÜLL'",
    "LEFT([Nachname], 4) = 'grOß'",
    "LEFT([Nachname], 6) = 'gross '",
    "LEFT([Nachname], 4) = 'über'",
    "LEFT([Stadt], 6) = 'köln  '",
    "LEFT([Strasse], 6) = '  Weg '",
    "LEFT([Laufendenummer], 3) = '100'",
    "[Nachname] like '*üll*'",
    "[Nachname] like '*ÜLLER*'",
    "[Strasse] like '*straße*'",
    "[Strasse] like '*STRASSE*'",
    "[Bemerkung] like '*ruft an*'",
    "[Bemerkung] like 'GRÖ*'",
    "[Bemerkung] like '*mül*'",
    "[Stadt] like 'k?ln*'",
    "[Stadt] like '*Mül[h]eim'",
    "[Laufendenummer] like '*0*'",
    "[Nachname] = 'müller'",
    "[Nachname] = 'GROSS  '",
    "[Stadt] = 'Köln'",
    "[Nachname] like '*ül*'",
    "NOT [Nachname] like '*üll*'",
    "[Nachname] like '*üll*' OR [Strasse] like '*weg*'",
    "[Vorname] like '*jör*' AND [Stadt] like '*chen*'",
};

class TextIndexed : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        // The same rows in a file without the index: the plain scan to compare with.
        auto def = schemas::byName("AddressRecord");
        ASSERT_TRUE(def);
        ASSERT_FALSE(def->textIndex.isEmpty());
        def->textIndex.clear();
        auto p = Database::create(work("plain.mdb"), {def.value()});
        ASSERT_TRUE(p) << p.message().toStdString();
        plain = p.value();
        // Both files have handed out the same running numbers.
        insert(plain, "Adressenstamm", {"Laufendenummer"}, {1234});
        for (Database* db : {&address, &plain})
            ASSERT_EQ(sqlite3_exec(db->rawHandle(), "DELETE FROM Adressenstamm", nullptr, nullptr, nullptr),
                      SQLITE_OK);
        for (int i = 0; i < kRows.size(); ++i) {
            QVariantList values = kRows[i];
            values.prepend(1000 + i * 7);
            QStringList cols = kColumns;
            cols.prepend("Laufendenummer");
            for (Database* db : {&address, &plain})
                insert(*db, "Adressenstamm", cols, values);
        }
    }
    void TearDown() override {
        plain.close();
        DbFixture::TearDown();
    }

    // Every criterion finds the same rows in both files, by finds and by filters.
    void expectSameAsPlain() { expectSame(address, plain); }
    void expectSame(Database& fastDb, Database& slowDb) {
        for (const char* c : kCriteria) {
            SCOPED_TRACE(c);
            auto fast = fastDb.openRecordset("SELECT * FROM Adressenstamm ORDER BY [Nachname]");
            auto slow = slowDb.openRecordset("SELECT * FROM Adressenstamm ORDER BY [Nachname]");
            ASSERT_TRUE(fast && slow);
            Status st;
            const QList<int> expected = findAll(*slow, c, "Laufendenummer", &st);
            ASSERT_TRUE(st) << st.message().toStdString();
            EXPECT_EQ(findAll(*fast, c, "Laufendenummer", &st), expected);
            EXPECT_TRUE(st) << st.message().toStdString();
            fast->setFilter(c);
            auto filtered = fast->openRecordset();
            ASSERT_TRUE(filtered) << filtered.message().toStdString();
            EXPECT_EQ(walk(*filtered, "Laufendenummer"), expected);
        }
    }

    static bool usesIndex(Database& db, const QString& criteria) {
        auto frag = CriteriaParser::translateCriteria(criteria, db.tableDef("Adressenstamm").value());
        return frag && frag->sql.contains("MATCH");
    }

    Database plain;
};

TEST_F(TextIndexed, GivesExactlyTheRowsOfThePlainScan) {
    expectSameAsPlain();
    // Which shapes the index serves: a piece of three or more plain letters.
    EXPECT_TRUE(usesIndex(address, "LEFT([Nachname], 3) = 'mül'"));
    EXPECT_TRUE(usesIndex(address, "[Strasse] like '*straße*'"));
    EXPECT_TRUE(usesIndex(address, "[Nachname] = 'müller'"));
    EXPECT_TRUE(usesIndex(address, "LEFT([Laufendenummer], 3) = '100'"));
    EXPECT_FALSE(usesIndex(address, "[Nachname] like '*ül*'"));
    EXPECT_FALSE(usesIndex(address, "[Laufendenummer] = '1000'"));
    EXPECT_FALSE(usesIndex(address, "[Typ] like '*100*'"));
    EXPECT_FALSE(usesIndex(address, "NOT [Nachname] like '*üll*'"));
    EXPECT_FALSE(usesIndex(plain, "[Nachname] like '*üll*'"));
}

// One look-up for all columns names, for each row, exactly the columns that a look-up of
// each column alone finds the text in, and reads the row's columns asked for.
TEST_F(TextIndexed, OneLookUpNamesTheColumnsEachColumnsLookUpFinds) {
    sqlite3* h = address.rawHandle();
    const QStringList indexed = TextIndex::indexedColumns(h, "Adressenstamm");
    ASSERT_FALSE(indexed.isEmpty());
    for (const char* t : {"mül", "MÜLL", "köln", "straße", "100", "über", "ruft an", "xyz"}) {
        SCOPED_TRACE(t);
        const QString text = QString::fromUtf8(t);
        ASSERT_TRUE(TextIndex::canServe(text));
        std::map<qint64, quint64> found; // running number -> columns
        auto st = TextIndex::rowsHolding(h, "Adressenstamm", text, {"Laufendenummer", "Nachname"},
                                         [&](qint64 rowid, quint64 columns, sqlite3_stmt* row) {
                                             EXPECT_EQ(sqlite3_column_type(row, 2), SQLITE_INTEGER);
                                             found[sqlite3_column_int64(row, 2)] = columns;
                                             EXPECT_NE(rowid, 0);
                                         });
        ASSERT_TRUE(st) << st.message().toStdString();
        std::map<qint64, quint64> expected;
        for (int c = 0; c < indexed.size(); ++c) {
            const QByteArray sql =
                QStringLiteral("SELECT Laufendenummer FROM Adressenstamm WHERE rowid IN (SELECT "
                               "rowid FROM \"%1\" WHERE \"%2\" MATCH ?)")
                    .arg(TextIndex::indexTableOf("Adressenstamm"), indexed[c])
                    .toUtf8();
            sqlite3_stmt* s = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(h, sql.constData(), -1, &s, nullptr), SQLITE_OK);
            const QByteArray phrase = TextIndex::matchPhrase(text).toUtf8();
            sqlite3_bind_text(s, 1, phrase.constData(), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(s) == SQLITE_ROW)
                expected[sqlite3_column_int64(s, 0)] |= quint64(1) << c;
            sqlite3_finalize(s);
        }
        EXPECT_EQ(found, expected);
    }
}

TEST_F(TextIndexed, StaysInStepWithEveryWrite) {
    // The same writes on both files.
    for (Database* db : {&address, &plain}) {
        auto rs = db->openRecordset("Adressenstamm");
        ASSERT_TRUE(rs);
        // Through a record set: a new row, a changed one, a deleted one.
        ASSERT_TRUE(rs->addNew());
        ASSERT_TRUE(rs->setValue("Nachname", "Neumüller"));
        ASSERT_TRUE(rs->setValue("Strasse", "Mühlenstraße 3"));
        ASSERT_TRUE(rs->update());
        ASSERT_TRUE(rs->findFirst("[Nachname] = 'über'"));
        ASSERT_TRUE(rs->edit());
        ASSERT_TRUE(rs->setValue("Nachname", "Grosser"));
        ASSERT_TRUE(rs->update());
        ASSERT_TRUE(rs->findFirst("[Nachname] = 'Mueller'"));
        ASSERT_TRUE(rs->deleteRecord());
        // Through statements and through plain SQL of another program.
        ASSERT_TRUE(db->execute("UPDATE Adressenstamm SET [Stadt] = 'Kölle' WHERE [Stadt] = 'Köln'"));
        ASSERT_TRUE(db->execute("DELETE FROM Adressenstamm WHERE [Vorname] like 'jörg'"));
        ASSERT_EQ(sqlite3_exec(db->rawHandle(),
                               "UPDATE Adressenstamm SET Laufendenummer = 5000 WHERE Laufendenummer = 1049",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    expectSameAsPlain();
    auto moved = address.openRecordset("SELECT * FROM Adressenstamm WHERE [Bemerkung] like '*mül l*'");
    ASSERT_TRUE(moved);
    EXPECT_EQ(walk(*moved, "Laufendenummer"), QList<int>{5000});
    // The index stays out of the table list and goes with its table.
    EXPECT_EQ(address.tableNames(), QStringList{"Adressenstamm"});
    ASSERT_TRUE(address.execute("DROP TABLE Adressenstamm"));
    int left = -1;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(address.rawHandle(),
                       "SELECT count(*) FROM sqlite_master WHERE name <> 'sqlite_sequence'", -1, &st,
                       nullptr);
    if (sqlite3_step(st) == SQLITE_ROW)
        left = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    EXPECT_EQ(left, 0);
}

TEST_F(TextIndexed, RowsAppendedInOneGoReachItAtTheCommitAndWhenSearched) {
    const auto append = [](Recordset& rs, const char* name, const char* street) {
        ASSERT_TRUE(rs.addNew());
        ASSERT_TRUE(rs.setValue("Nachname", name));
        ASSERT_TRUE(rs.setValue("Strasse", street));
        ASSERT_TRUE(rs.update());
    };
    const auto indexIsWhole = [](Database& db) {
        return sqlite3_exec(db.rawHandle(),
                            "INSERT INTO _textindex_Adressenstamm(_textindex_Adressenstamm, rank) "
                            "VALUES('integrity-check', 1)",
                            nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    // The index's own merge setting, paused while rows wait, comes back.
    ASSERT_EQ(sqlite3_exec(address.rawHandle(),
                           "INSERT INTO _textindex_Adressenstamm(_textindex_Adressenstamm, rank) "
                           "VALUES('automerge', 8)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const auto automerge = [this] {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(address.rawHandle(),
                           "SELECT v FROM _textindex_Adressenstamm_config WHERE k = 'automerge'", -1, &st,
                           nullptr);
        const int v = st && sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        return v;
    };
    for (const bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "committed" : "rolled back");
        // Sets opened before, which search through the index (and show the rows added
        // through them).
        auto before = address.openRecordset("Adressenstamm");
        auto plainBefore = plain.openRecordset("Adressenstamm");
        ASSERT_TRUE(before && plainBefore);
        for (Database* db : {&address, &plain}) {
            Recordset& rs = db == &address ? before.value() : plainBefore.value();
            ASSERT_TRUE(db->beginTransaction(IndexWrites::AtCommit));
            append(rs, "Neumüller", "Mühlenstraße 3");
            // The rows so far written into the index on the way, the rest at the end.
            ASSERT_TRUE(db->writeWaitingIndexes());
            append(rs, "Kleinmüller", "Am Weg");
        }
        // Searched in between: the appended rows are found.
        for (const char* c : {"[Nachname] like '*nmüll*'", "[Strasse] like '*mühlen*'"})
            EXPECT_EQ(findAll(*before, c, "Laufendenummer"), findAll(*plainBefore, c, "Laufendenummer")) << c;
        expectSameAsPlain();
        for (Database* db : {&address, &plain}) {
            auto rs = db->openRecordset("Adressenstamm");
            ASSERT_TRUE(rs);
            append(*rs, "Großmüller", "Straße 9");
            // Appended rows changed and deleted before the commit.
            ASSERT_TRUE(rs->findFirst("[Nachname] = 'Kleinmüller'"));
            ASSERT_TRUE(rs->edit());
            ASSERT_TRUE(rs->setValue("Strasse", "Hauptstraße 4"));
            ASSERT_TRUE(rs->update());
            ASSERT_TRUE(db->execute("DELETE FROM Adressenstamm WHERE [Nachname] = 'Großmüller'"));
            append(*rs, "Spätmüller", "Mühlweg");
            ASSERT_TRUE(commit ? db->commitTransaction() : db->rollbackTransaction());
        }
        EXPECT_TRUE(indexIsWhole(address));
        EXPECT_EQ(automerge(), 8);
        expectSameAsPlain();
        // Afterwards each row reaches the index again as it is written.
        for (Database* db : {&address, &plain}) {
            auto rs = db->openRecordset("Adressenstamm");
            ASSERT_TRUE(rs);
            append(*rs, "Nachmüller", "Müllerstraße 1");
        }
        EXPECT_TRUE(indexIsWhole(address));
        expectSameAsPlain();
    }
}

TEST_F(TextIndexed, OlderFilesGetItOnTheirFirstWritableOpen) {
    const QString older = plain.path();
    plain.close();
    // An unindexed copy, opened read-only so it stays so: the plain scan.
    ASSERT_TRUE(Database::compact(older, work("copy.mdb")));
    auto copy = Database::open(work("copy.mdb"), OpenMode::ExclusiveReadOnly);
    ASSERT_TRUE(copy);
    // Read-only: never written, searches still right.
    {
        auto ro = Database::open(older, OpenMode::ExclusiveReadOnly);
        ASSERT_TRUE(ro) << ro.message().toStdString();
        EXPECT_TRUE(ro->tableDef("Adressenstamm")->textIndex.isEmpty());
        EXPECT_FALSE(usesIndex(*ro, "[Nachname] like '*üll*'"));
        ro->close();
    }
    QList<QPair<qint64, qint64>> steps;
    Database::setIndexProgress([&](qint64 done, qint64 total) { steps.append({done, total}); });
    auto rw = Database::open(older);
    ASSERT_TRUE(IndexUpkeep::waitIdle()); // built beside the window
    Database::setIndexProgress({});
    ASSERT_TRUE(rw) << rw.message().toStdString();
    ASSERT_FALSE(steps.isEmpty());
    EXPECT_EQ(steps.first(), (QPair<qint64, qint64>(0, kRows.size())));
    EXPECT_EQ(steps.last(), (QPair<qint64, qint64>(kRows.size(), kRows.size())));
    EXPECT_TRUE(usesIndex(*rw, "[Nachname] like '*üll*'"));
    EXPECT_EQ(rw->tableNames(), QStringList{"Adressenstamm"});
    expectSame(rw.value(), copy.value());
    rw->close();
    // A second open finds the index complete and builds nothing.
    steps.clear();
    Database::setIndexProgress([&](qint64 done, qint64 total) { steps.append({done, total}); });
    auto again = Database::open(older);
    ASSERT_TRUE(IndexUpkeep::waitIdle());
    Database::setIndexProgress({});
    ASSERT_TRUE(again);
    EXPECT_TRUE(steps.isEmpty());
    again->close();
    copy->close();
}

} // namespace

namespace {

// Another program takes the file just as the index upkeep reads the table list, and lets it
// go again a while later: longer than a wait of the window's, or longer than a wait beside
// it, so that the list is not read but the next read is. A list not read is no list of the
// file's tables: no index is dropped.
TEST_F(TextIndexed, ATableListAnotherProgramHeldDropsNoIndex) {
    const QString path = address.path();
    const QString index = TextIndex::indexTableOf("Adressenstamm");
    const auto indexCount = [&] {
        sqlite3_stmt* st = nullptr;
        const QByteArray sql =
            QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = '%1'").arg(index).toUtf8();
        int n = -1;
        if (sqlite3_prepare_v2(address.rawHandle(), sql.constData(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        return n;
    };
    ASSERT_EQ(indexCount(), 1);
    for (const int holdMs : {LockBudget::kUserActionMs + 300, LockBudget::kBesideMs + 300}) {
        SCOPED_TRACE(holdMs);
        suite::test::TakesAndLetsGo other(path);
        // The upkeep's thread waits in the hook until the test has let the other program take
        // the file; on the window thread the hook takes it itself.
        std::mutex lock;
        std::condition_variable changed;
        bool reached = false, taken = false;
        std::atomic<int> lists = 0;
        BeforeRead probe(
            [&](const QString& read, BeforeRead::Read what) {
                if (what != BeforeRead::Read::TableList || read != path || lists++ > 0)
                    return;
                if (QThread::currentThread() == qApp->thread()) {
                    EXPECT_TRUE(other.take(suite::test::HeldElsewhere::How::Writing, holdMs));
                    return;
                }
                std::unique_lock g(lock);
                reached = true;
                changed.notify_all();
                changed.wait(g, [&] { return taken; });
            },
            BeforeRead::Waits::Usual);
        auto db = Database::open(path);
        ASSERT_TRUE(db) << db.message().toStdString();
        {
            std::unique_lock g(lock);
            if (changed.wait_for(g, std::chrono::seconds(30), [&] { return reached; })) {
                EXPECT_TRUE(other.take(suite::test::HeldElsewhere::How::Writing, holdMs))
                    << other.said().toStdString();
                taken = true;
                changed.notify_all();
            }
        }
        ASSERT_TRUE(IndexUpkeep::waitIdle());
        EXPECT_GE(lists.load(), 1);
        EXPECT_EQ(indexCount(), 1) << "the text index was dropped";
        EXPECT_FALSE(address.tableDef("Adressenstamm")->textIndex.isEmpty());
        db->close();
    }
}

} // namespace
