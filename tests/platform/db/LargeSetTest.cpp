// Sets larger than one read block, walked, searched and copied by the layer, each checked
// against the same rows read one by one straight from SQLite.
#include "DbFixture.h"

#include "platform/db/Criteria.h"
#include "platform/db/GermanText.h"

#include <QFile>
#include <sqlite3.h>

using namespace plat::db;
using suite::test::DbFixture;

namespace {

// Each test starts from a freshly filled address table, since gtest builds the fixture anew and
// runs SetUp for every TEST_F. That is why tests may create indexes, rewrite cities or delete all
// rows without minding the others. The helpers read a row two ways, through the layer and through
// a bare SQLite statement, and both give the same list of four texts so that they compare
// directly.
class LargeSet : public DbFixture {
protected:
    // Some tests lean on this size: they step to position 700, and they want more than 200 rows
    // from Hamburg, which gets every fifth row, so 300 here.
    static constexpr int kRows = 1500;

    void SetUp() override {
        // The base set-up comes first because the rows below go in through its address connection.
        DbFixture::SetUp();
        // Names with umlauts, letter case, trailing blanks and Nulls, in an order that
        // differs from the table order.
        const QStringList names = {"Müller", "MÜLLER ", "Mueller", "Meier", "meier  ", "Ärmel",
                                   "Armel",  "Übel",    "Zander",  "Groß",  "GROSS",   "adler"};
        const QStringList cities = {"Berlin", "Köln", "KÖLN  ", "Hamburg", "München"};
        // One transaction around all the inserts; otherwise SQLite would commit row by row, which
        // is far slower.
        sqlite3_exec(address.rawHandle(), "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < kRows; ++i) {
            const int n = 2000 + i;
            // Every 37th row has a Null name, 41 in all. Elsewhere the step of 7 visits all twelve
            // names, as 7 and 12 share no factor: i = 1 gives "Übel", i = 2 gives "Mueller". The
            // city steps by 3 through five, so i = 1 gives "Hamburg". Running number and phone are
            // unique among these rows, while names, first names and cities repeat and so put ties
            // into the sorts.
            const QVariant name = (i % 37 == 0) ? QVariant() : QVariant(names[(i * 7) % names.size()]);
            insert(address, "Adressenstamm", {"Laufendenummer", "Nachname", "Vorname", "Stadt", "Telefon"},
                   {n, name, QString("V%1").arg((i * 13) % 101), cities[(i * 3) % cities.size()],
                    QString("0%1").arg(i * 17)});
        }
        sqlite3_exec(address.rawHandle(), "COMMIT", nullptr, nullptr, nullptr);
    }

    // The row with this running number, read alone: the plain way.
    QStringList plainRow(int number) {
        // Stays empty when no row has the number. That never equals the four entries of layerRow,
        // so a missing row shows as a mismatch.
        QStringList out;
        sqlite3_stmt* st = nullptr;
        // Prepared anew on each call and run on the file itself, so it gives the row as it is now,
        // including what another connection has committed.
        sqlite3_prepare_v2(
            address.rawHandle(),
            "SELECT Nachname, Vorname, Stadt, Telefon FROM Adressenstamm WHERE Laufendenummer = ?", -1, &st,
            nullptr);
        sqlite3_bind_int(st, 1, number);
        if (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < 4; ++c)
                out << (sqlite3_column_type(st, c) == SQLITE_NULL
                            ? QString("<null>")
                            : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))));
        // The statement is stepped once and not run to its end, so finalizing is what ends its
        // read. Left open, it could hold up the tests that write through a second connection.
        sqlite3_finalize(st);
        return out;
    }

    // The columns must stay in the order of plainRow's SELECT, and Null must become the same
    // "<null>" mark, which keeps a Null apart from an empty text.
    static QStringList layerRow(Recordset& rs) {
        QStringList out;
        for (const char* c : {"Nachname", "Vorname", "Stadt", "Telefon"}) {
            const QVariant v = rs.value(c);
            out << (v.isNull() ? QString("<null>") : v.toString());
        }
        return out;
    }

    // Walks forward, then backward, comparing every row with the plain read.
    void expectRowsMatchPlain(Recordset& rs, int expectedCount) {
        // The running number the set shows picks the row for the plain read, so this finds fields
        // that do not belong to their number. It does not check the order of the rows; the tests
        // do that with lists of numbers. A failed ASSERT leaves only this helper, and the calling
        // test goes on.
        int seen = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++seen)
            ASSERT_EQ(layerRow(rs), plainRow(rs.value("Laufendenummer").toInt())) << "row " << seen;
        EXPECT_EQ(seen, expectedCount);
        // Starts from the last row again, so rows are also reached from behind and not only in
        // reading order.
        for (rs.moveLast(); !rs.bof(); rs.movePrevious())
            ASSERT_EQ(layerRow(rs), plainRow(rs.value("Laufendenummer").toInt()));
    }

    // The first set only carries the sort and the filter; the set opened from it applies them and
    // is the one returned. The checks are EXPECT because gtest's ASSERT cannot be used in a
    // function that returns a value.
    Recordset openWith(const QString& sort, const QString& filter,
                       RecordsetType type = RecordsetType::Dynaset) {
        auto rs = address.openRecordset("Adressenstamm");
        EXPECT_TRUE(rs);
        rs->setSort(sort);
        rs->setFilter(filter);
        auto made = rs->openRecordset(type);
        EXPECT_TRUE(made) << made.message().toStdString();
        return made.value();
    }
};

TEST_F(LargeSet, SortedAndFilteredWalksReadTheRowsThePlainReadGives) {
    // Sorts by one and by two fields, filters with and without a sort, and both kinds of set, so
    // that each way of fetching rows is compared with the plain read.
    const struct {
        const char* sort;
        const char* filter;
        RecordsetType type;
    } cases[] = {
        {"[Nachname]", "", RecordsetType::Dynaset},
        {"[Stadt] DESC, [Vorname]", "", RecordsetType::Dynaset},
        {"", "[Stadt] = 'köln'", RecordsetType::Dynaset},
        {"[Nachname] DESC", "[Nachname] like 'm*'", RecordsetType::Dynaset},
        {"[Nachname]", "", RecordsetType::Snapshot},
        {"[Telefon]", "[Stadt] <> 'Berlin'", RecordsetType::Snapshot},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sort) + " / " + c.filter);
        Recordset rs = openWith(c.sort, c.filter, c.type);
        // The expected count comes from walking a second, unsorted dynaset with the same filter,
        // so it depends neither on the sort nor on recordCount.
        Recordset count = openWith("", c.filter);
        int expected = 0;
        for (count.moveFirst(); !count.eof(); count.moveNext())
            ++expected;
        // Asked before the test has moved through the set: the count must be complete from the
        // start, not grow with the rows visited.
        EXPECT_EQ(rs.recordCount(), expected);
        expectRowsMatchPlain(rs, expected);
    }
}

// Nulls first, German order, equal names in table order: the order the general comparison
// of the decoded texts gives, also when the file has an index of its own that hands the
// rows over in another order.
TEST_F(LargeSet, SortedSetsFollowTheGeneralComparisonOfTheTexts) {
    struct Row {
        // Settles ties between equal names, as table order means rowid order here.
        qint64 rowid;
        int number;
        QVariant name;
    };
    std::vector<Row> rows;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(address.rawHandle(), "SELECT rowid, Laufendenummer, Nachname FROM Adressenstamm", -1,
                       &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        rows.push_back(
            {sqlite3_column_int64(st, 0), sqlite3_column_int(st, 1),
             sqlite3_column_type(st, 2) == SQLITE_NULL
                 ? QVariant()
                 : QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))))});
    sqlite3_finalize(st);
    auto expected = [&rows](bool descending) {
        std::vector<Row> sorted = rows;
        std::sort(sorted.begin(), sorted.end(), [descending](const Row& a, const Row& b) {
            // With a Null on either side the names are not compared. Null against a name gives 0 -
            // 1 = -1, so the Null goes first; two Nulls give 0 and fall through to the rowid.
            int r = a.name.isNull() || b.name.isNull()
                        ? int(b.name.isNull()) - int(a.name.isNull())
                        : GermanText::compare(a.name.toString(), b.name.toString());
            // Turns the Null result round as well, so Nulls come last in a descending sort.
            if (descending)
                r = -r;
            // The rowid comparison is not turned round: equal names keep table order in both
            // directions. It also leaves no two rows equal, so std::sort, which is not stable, can
            // give only one result.
            return r != 0 ? r < 0 : a.rowid < b.rowid;
        });
        QList<int> numbers;
        for (const Row& r : sorted)
            numbers << r.number;
        return numbers;
    };
    // The run without the index has to come first, because the index is not dropped again.
    for (const bool indexed : {false, true}) {
        if (indexed) {
            ASSERT_EQ(sqlite3_exec(address.rawHandle(),
                                   "CREATE INDEX ByName ON Adressenstamm (Nachname DESC)", nullptr, nullptr,
                                   nullptr),
                      SQLITE_OK);
        }
        for (const bool descending : {false, true}) {
            SCOPED_TRACE(std::string(indexed ? "indexed " : "") + (descending ? "descending" : "ascending"));
            Recordset rs = openWith(descending ? "[Nachname] DESC" : "[Nachname]", "");
            EXPECT_EQ(walk(rs, "Laufendenummer"), expected(descending));
        }
    }
}

TEST_F(LargeSet, ChangesShowAtOnceInDynasetsButNotInSnapshots) {
    Recordset sorted = openWith("[Nachname]", "");
    Recordset snap = openWith("[Nachname]", "", RecordsetType::Snapshot);
    // Both sets have the same sort, so the same move should bring them to the same row; the check
    // on the running number below makes sure of it before anything is changed.
    sorted.move(700);
    snap.move(700);
    const int number = sorted.value("Laufendenummer").toInt();
    const QStringList before = layerRow(snap);
    ASSERT_EQ(snap.value("Laufendenummer").toInt(), number);

    // A write through a second open of the file, then one through the set itself.
    auto other = Database::open(addressPath);
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->execute(QString("UPDATE Adressenstamm SET [Stadt] = 'Anderswo' WHERE "
                                       "[Laufendenummer] = %1")
                                   .arg(number)));
    // The edit begins after the other connection has changed the city, and it touches only the
    // first name. The sort is by last name, so the row keeps its place.
    ASSERT_TRUE(sorted.edit());
    ASSERT_TRUE(sorted.setValue("Vorname", "Neu"));
    ASSERT_TRUE(sorted.update());
    EXPECT_EQ(layerRow(sorted), plainRow(number));
    // Needed beside the comparison above, which would also hold if the update had written the old
    // city back to the file.
    EXPECT_EQ(sorted.text("Stadt"), "Anderswo");
    EXPECT_EQ(layerRow(snap), before);
    ASSERT_TRUE(other->execute("DELETE FROM Adressenstamm"));
    EXPECT_EQ(layerRow(snap), before);
    // Still the full count with the table now empty: the 1500 rows added here and 8 that the table
    // held besides them.
    EXPECT_EQ(snap.recordCount(), kRows + 8);
    other->close();
}

// A filtered snapshot holds the rows the filtered dynaset shows, in its order, whether the
// criterion's rows are found through an index or by reading the table.
TEST_F(LargeSet, FilteredSnapshotsHoldTheDynasetsRowsWithOrWithoutAnIndex) {
    // Some criteria fix the start of the city, which an index on Stadt can narrow down; others
    // look at the end or middle of a text, or at LEFT of a field, which it cannot. AND and OR mix
    // the two kinds, so a narrowed search must still apply the rest of the criterion and must not
    // lose the other branch.
    const char* criteria[] = {
        "[Stadt] like 'K*'",
        "[Stadt] = 'Berlin'",
        "[Stadt] = 'Hamburg' OR [Stadt] like '?ünchen'",
        "[Stadt] = 'Köln' AND [Nachname] like 'M*'",
        "[Stadt] like 'H*' OR [Stadt] like 'b*'",
        "[Stadt] like 'K*' AND [Nachname] like 'M*'",
        "LEFT([Stadt], 3) = 'köl'",
        "[Nachname] IS NULL OR [Stadt] = 'Berlin'",
        "[Stadt] like 'B*' AND [Telefon] like '*5'",
        "[Telefon] like '*00*'",
        "[Vorname] like 'V1?'",
        "[Stadt] like 'K*' AND [Vorname] like 'V1*'",
        "[Vorname] like 'V9?' OR [Vorname] like 'V2'",
    };
    for (const char* index : {"", "CREATE INDEX ByCity ON Adressenstamm (Stadt)",
                              "CREATE INDEX ByCity ON Adressenstamm (Stadt, Nachname)",
                              "CREATE INDEX ByCity ON Adressenstamm (Stadt, Vorname)"}) {
        // Every index here has the same name, so the one from the round before must go first or
        // CREATE INDEX would fail. IF EXISTS covers the first round.
        sqlite3_exec(address.rawHandle(), "DROP INDEX IF EXISTS ByCity", nullptr, nullptr, nullptr);
        ASSERT_EQ(sqlite3_exec(address.rawHandle(), index, nullptr, nullptr, nullptr), SQLITE_OK);
        for (const char* sort : {"", "[Nachname]"}) {
            for (const char* c : criteria) {
                SCOPED_TRACE(std::string(index) + " / " + sort + " / " + c);
                Recordset snap = openWith(sort, c, RecordsetType::Snapshot);
                Recordset dynaset = openWith(sort, c);
                const QList<int> rows = walk(dynaset, "Laufendenummer");
                // Two empty lists would be equal too; this makes sure each criterion really finds
                // rows.
                EXPECT_FALSE(rows.isEmpty());
                EXPECT_EQ(walk(snap, "Laufendenummer"), rows);
                // The walk above compared only numbers and order; this compares the field values.
                // It begins with moveFirst, so it does not matter where that walk left the
                // snapshot.
                expectRowsMatchPlain(snap, int(rows.size()));
            }
        }
    }
}

TEST_F(LargeSet, FindWalksInSetOrderMeetExactlyTheFilteredRows) {
    const char* criteria[] = {
        "[Nachname] = 'müller'", "[Nachname] like '*ll*'",     "[Stadt] = 'KÖLN' AND [Vorname] like 'V1*'",
        "[Nachname] IS NULL",    "[Nachname] > 'n'",           "[Nachname] = 'gross'",
        "[Telefon] like '*00*'", "LEFT([Nachname], 2) = 'MÜ'", "LEFT([Stadt], 3) = 'köl'",
        "[Nachname] like 'mü*'", "[Nachname] like '*ER'",
    };
    for (const char* sort : {"[Nachname]", "[Stadt] DESC, [Telefon]", ""}) {
        // One set serves all the criteria in turn, so each search starts from wherever the last
        // one left the set and must not depend on that place.
        Recordset rs = openWith(sort, "");
        for (const char* c : criteria) {
            SCOPED_TRACE(std::string(sort) + " / " + c);
            Status st;
            const QList<int> found = findAll(rs, c, "Laufendenummer", &st);
            // Tells a search that failed from one that found nothing, which the list alone would
            // not show.
            ASSERT_TRUE(st) << st.message().toStdString();
            Recordset filtered = openWith(sort, c);
            EXPECT_EQ(found, walk(filtered, "Laufendenummer"));
            // Backwards from the end meets the same rows in reverse.
            QList<int> back;
            for (rs.findLast(c); !rs.noMatch(); rs.findPrevious(c))
                back.prepend(rs.value("Laufendenummer").toInt());
            EXPECT_EQ(back, found);
        }
    }
}

TEST_F(LargeSet, RowsReadAtFindHitsAreThePlainRowsInBothDirections) {
    // The hits lie apart in the set's order; steps aside from a hit read its neighbours.
    const QString c = "[Stadt] = 'hamburg'";
    for (const char* sort : {"[Nachname]", "[Telefon] DESC"}) {
        SCOPED_TRACE(sort);
        Recordset rs = openWith(sort, "");
        Recordset filtered = openWith(sort, c);
        const QList<int> expected = walk(filtered, "Laufendenummer");
        // With more than 200 hits, the step aside at every 40th hit happens at least five times.
        ASSERT_GT(expected.size(), 200);
        QList<int> forward, backward;
        for (rs.findFirst(c); !rs.noMatch(); rs.findNext(c)) {
            const int number = rs.value("Laufendenummer").toInt();
            forward << number;
            ASSERT_EQ(layerRow(rs), plainRow(number));
            // The step aside must end on the hit it left, because findNext goes on from the
            // current row. If the hit is the last row of the set, moveNext runs to the end, where
            // there is nothing to read, and movePrevious must come back to the last row.
            if (forward.size() % 40 == 0) {
                ASSERT_TRUE(rs.moveNext());
                if (!rs.eof()) {
                    ASSERT_EQ(layerRow(rs), plainRow(rs.value("Laufendenummer").toInt()));
                }
                ASSERT_TRUE(rs.movePrevious());
                ASSERT_EQ(rs.value("Laufendenummer").toInt(), number);
            }
        }
        EXPECT_EQ(forward, expected);
        for (rs.findLast(c); !rs.noMatch(); rs.findPrevious(c)) {
            const int number = rs.value("Laufendenummer").toInt();
            backward.prepend(number);
            ASSERT_EQ(layerRow(rs), plainRow(number));
        }
        EXPECT_EQ(backward, expected);
    }
}

TEST_F(LargeSet, FindNextSeesRowsChangedSinceTheFirstFind) {
    Recordset rs = openWith("[Nachname]", "");
    ASSERT_TRUE(rs.findFirst("[Stadt] = 'Hamburg'"));
    ASSERT_FALSE(rs.noMatch());
    // Kept to show below that a search without a hit leaves the set where it was.
    const int first = rs.absolutePosition();
    // Another open of the file moves every later Hamburg row away.
    auto other = Database::open(addressPath);
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->execute("UPDATE Adressenstamm SET [Stadt] = 'Bremen' WHERE [Stadt] = 'Hamburg'"));
    // The call itself succeeds; that there is no further hit is told by noMatch alone. The sort is
    // by last name, so the changed cities move no row and the position can be compared.
    ASSERT_TRUE(rs.findNext("[Stadt] = 'Hamburg'"));
    EXPECT_TRUE(rs.noMatch());
    EXPECT_EQ(rs.absolutePosition(), first);
    other->close();
}

TEST_F(LargeSet, FindNextSeesRowsAnotherProgramChanged) {
    // Plain SQL through a handle of its own, as another program writes the file; with a
    // rollback journal and with a write-ahead log, whose commits leave the header be.
    sqlite3* other = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(QFile::encodeName(addressPath).constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
        SQLITE_OK);
    // Each round uses up its city, whose rows all become Bonn, so the second needs another one.
    // The update goes by the first letter because SQLite's LIKE ignores case only for ASCII: 'kö%'
    // would miss "KÖLN", while 'K%' finds it.
    const struct {
        const char* journal;
        const char* start;
        const char* city; // the first letter of every city that starts so
    } cases[] = {{"DELETE", "mü", "M"}, {"WAL", "kö", "K"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.journal);
        const QByteArray journal = QByteArray("PRAGMA journal_mode=") + c.journal;
        ASSERT_EQ(sqlite3_exec(other, journal.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        Recordset rs = openWith("[Nachname]", "");
        const QString criteria = QString("LEFT([Stadt], 2) = '%1'").arg(QString::fromUtf8(c.start));
        ASSERT_TRUE(rs.findFirst(criteria));
        ASSERT_FALSE(rs.noMatch());
        // A second hit before the change, so that the search is already under way when the rows
        // change and anything read ahead for it would be out of date.
        ASSERT_TRUE(rs.findNext(criteria));
        ASSERT_FALSE(rs.noMatch());
        const int second = rs.absolutePosition();
        const QByteArray update =
            QByteArray("UPDATE Adressenstamm SET Stadt = 'Bonn' WHERE Stadt LIKE '") + c.city + "%'";
        // Changes the current row along with all the later hits, so the next search has to come
        // out empty.
        ASSERT_EQ(sqlite3_exec(other, update.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        ASSERT_TRUE(rs.findNext(criteria));
        EXPECT_TRUE(rs.noMatch());
        EXPECT_EQ(rs.absolutePosition(), second);
    }
    sqlite3_close(other);
}

} // namespace
