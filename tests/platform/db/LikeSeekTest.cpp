// Patterns that start with "?" and then plain characters, on a text column with an index:
// the rows are found by seeks in the index, and every way a criterion is used gives the
// same rows in the same order as the reading of the whole table without the index.
#include "DbFixture.h"

#include "platform/db/CriteriaParser.h"

#include <sqlite3.h>

using namespace plat::db;
using suite::test::DbFixture;

namespace {

const char* const kCriteria[] = {
    "[Datum] like '???03?2026'",
    "[Datum] like '???03*'",
    "[datum] LIKE '??.03.*'",
    "[Datum] like '?2*'",
    "[Datum] like '??03*'",
    "[Datum] like '?.*'",
    "[Datum] like '???.*'",
    "[Datum] like '???0#*'",
    "[Datum] like '?? 03*'",
    "[Datum] like '??-03*' OR [Datum] like '??/03*'",
    "[Datum] like '???03*' AND [Notiz] like '*x*'",
    "[Notiz] IS NULL OR [Datum] like '???03?2026'",
    "NOT [Datum] like '???03*'",
    "[Datum] like '???0*' AND NOT [Datum] like '???03*'",
    "[Datum] like '???ab*'",
};

struct Value {
    QByteArray bytes;
    enum { Text, Blob, Number, Null } kind = Text;
};

class LikeSeek : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        TableDef days;
        days.name = "Tage";
        days.fields << FieldDef{.name = "Nr", .type = FieldType::AutoNumber}
                    << FieldDef{.name = "Datum", .type = FieldType::Text, .size = 50}
                    << FieldDef{.name = "Notiz", .type = FieldType::Memo};
        auto created = Database::create(work("tage.mdb"), {days});
        ASSERT_TRUE(created) << created.message().toStdString();
        db = created.value();
        sqlite3_exec(db.rawHandle(), "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);

        QList<Value> values;
        for (int year : {2025, 2026})
            for (int month = 1; month <= 12; ++month)
                for (int day = 1; day <= 28; day += 3)
                    values << Value{QStringLiteral("%1.%2.%3")
                                        .arg(day, 2, 10, QChar(u'0'))
                                        .arg(month, 2, 10, QChar(u'0'))
                                        .arg(year)
                                        .toUtf8()};
        // Shorter, longer and otherwise written dates, numbers kept as text, broken bytes.
        const char* const texts[] = {"1.3.2026",
                                     "12-03-2026",
                                     "12/03/2026 Nachtrag",
                                     "12 03 2026",
                                     "12.03",
                                     "12.",
                                     "12",
                                     "1",
                                     "",
                                     "   03",
                                     "ab.03.2026",
                                     "AB.03.2026",
                                     "ä1.03.2026",
                                     "12.ä3.2026",
                                     "12.\xef\xbc\x90"
                                     "3.2026",
                                     "12.\xc0\xb0"
                                     "3.2026",
                                     "\x80"
                                     "abc1203.2026",
                                     "1\xff\x80\x80\x80.03.2026",
                                     "12.\xff"
                                     "03",
                                     "12.\xff\xff",
                                     "12.03\xff"};
        for (const char* t : texts)
            values << Value{QByteArray(t)};
        values << Value{QByteArray("1\0.03.2026", 10)}
               << Value{QByteArray("\0\0\0"
                                   "03",
                                   5)}
               << Value{QByteArray("12.03.2026"), Value::Blob} << Value{QByteArray("x"), Value::Blob}
               << Value{QByteArray("12032026"), Value::Number} << Value{{}, Value::Null}
               << Value{{}, Value::Null};

        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db.rawHandle(), "INSERT INTO Tage (Datum, Notiz) VALUES (?, ?)", -1, &st,
                                     nullptr),
                  SQLITE_OK);
        int n = 0;
        for (const Value& v : values) {
            switch (v.kind) {
            case Value::Text:
                sqlite3_bind_text(st, 1, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT);
                break;
            case Value::Blob:
                sqlite3_bind_blob(st, 1, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT);
                break;
            case Value::Number:
                sqlite3_bind_int64(st, 1, v.bytes.toLongLong());
                break;
            case Value::Null:
                sqlite3_bind_null(st, 1);
                break;
            }
            // Every seventh row without a note, every fifth with an x in it.
            if (++n % 7 == 0)
                sqlite3_bind_null(st, 2);
            else
                sqlite3_bind_text(st, 2, n % 5 == 0 ? "mit x" : "ohne", -1, SQLITE_STATIC);
            ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    }
    void TearDown() override {
        db.close();
        DbFixture::TearDown();
    }

    // The rows a criterion gives: as the WHERE of a snapshot, as a dynaset's filter, and as
    // a find walk, each in its order; and how many an UPDATE with it changes.
    QList<QList<int>> rowsOf(const QString& criteria) {
        QList<QList<int>> out;
        auto snap = db.openRecordset("SELECT * FROM Tage WHERE " + criteria, RecordsetType::Snapshot);
        EXPECT_TRUE(snap) << snap.message().toStdString();
        out << (snap ? walk(*snap, "Nr") : QList<int>{});
        auto all = db.openRecordset("Tage", RecordsetType::Dynaset);
        EXPECT_TRUE(all) << all.message().toStdString();
        if (!all)
            return out;
        all->setFilter(criteria);
        auto filtered = all->openRecordset(RecordsetType::Dynaset);
        EXPECT_TRUE(filtered) << filtered.message().toStdString();
        out << (filtered ? walk(*filtered, "Nr") : QList<int>{});
        Status error;
        out << findAll(*all, criteria, "Nr", &error);
        EXPECT_TRUE(error) << error.message().toStdString();
        auto changed = db.execute("UPDATE Tage SET Notiz = Notiz WHERE " + criteria);
        EXPECT_TRUE(changed) << changed.message().toStdString();
        out << QList<int>{changed ? changed.value() : -1};
        return out;
    }

    QString planOf(const QString& criteria) {
        auto def = db.tableDef("Tage");
        auto frag = CriteriaParser::translateCriteria(criteria, def.value());
        EXPECT_TRUE(frag) << frag.message().toStdString();
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = ("EXPLAIN QUERY PLAN SELECT rowid FROM Tage WHERE " + frag->sql).toUtf8();
        EXPECT_EQ(sqlite3_prepare_v2(db.rawHandle(), sql.constData(), -1, &st, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db.rawHandle());
        for (int i = 0; i < frag->params.size(); ++i) {
            const QByteArray p = frag->params[i].toString().toUtf8();
            sqlite3_bind_text(st, i + 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
        }
        QString out;
        while (sqlite3_step(st) == SQLITE_ROW)
            out += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))) + u'\n';
        sqlite3_finalize(st);
        return out;
    }

    Database db;
};

TEST_F(LikeSeek, EveryUseOfACriterionGivesTheRowsItGivesWithoutTheIndex) {
    QList<QList<QList<int>>> without;
    for (const char* c : kCriteria)
        without << rowsOf(QString::fromUtf8(c));
    ASSERT_TRUE(db.ensureOrderIndex("Tage", "Datum"));
    ASSERT_TRUE(db.tableDef("Tage")->indexed.contains("Datum"));
    for (size_t i = 0; i < std::size(kCriteria); ++i) {
        SCOPED_TRACE(kCriteria[i]);
        const QList<QList<int>> with = rowsOf(QString::fromUtf8(kCriteria[i]));
        EXPECT_EQ(with, without[qsizetype(i)]);
        EXPECT_EQ(with[0], with[1]);
        EXPECT_EQ(with[0], with[2]);
        EXPECT_EQ(with[3], QList<int>{int(with[0].size())});
    }
    // The month of the planner, written every way that still matches.
    const QList<int> march = rowsOf("[Datum] like '???03*'")[0];
    // After the twenty dates: other separators, a short text, blanks, letters, broken and
    // zero bytes (a lone byte that takes the next three, an overlong "0"), and the blob.
    EXPECT_EQ(march.mid(20),
              QList<int>({242, 243, 244, 245, 250, 251, 252, 253, 256, 257, 258, 261, 262, 263, 264}));
}

// Waits for the frozen copy to forget the table's indexes as it forgets its text index:
// until then a find in the copy takes its candidates from the table.
TEST_F(LikeSeek, ASnapshotFindsInItsOwnCopyOfTheRows) {
    ASSERT_TRUE(db.ensureOrderIndex("Tage", "Datum"));
    auto snap = db.openRecordset("SELECT * FROM Tage WHERE [Datum] like '???03*'", RecordsetType::Snapshot);
    ASSERT_TRUE(snap) << snap.message().toStdString();
    // The table changes after the copy: the copy keeps what it held.
    ASSERT_EQ(sqlite3_exec(db.rawHandle(), "UPDATE Tage SET Datum = 'fort' WHERE Nr = 23", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    EXPECT_EQ(findAll(*snap, "[Datum] like '???03?2025'", "Nr"),
              QList<int>({21, 22, 23, 24, 25, 26, 27, 28, 29, 30}));
}

TEST_F(LikeSeek, TheMonthIsFoundBySeeksInTheIndexAlone) {
    const QString month = "[Datum] like '???03?2026'";
    EXPECT_TRUE(planOf(month).contains("SCAN Tage")) << planOf(month).toStdString();
    ASSERT_TRUE(db.ensureOrderIndex("Tage", "Datum"));
    const QString plan = planOf(month);
    EXPECT_TRUE(plan.contains("SEARCH _t USING COVERING INDEX _order_Tage_Datum")) << plan.toStdString();
    // Scans are of the few starts and ranges only, never of the table or its index.
    for (const QString& line : plan.split(u'\n'))
        EXPECT_FALSE(line.trimmed().startsWith("SCAN") && (line.contains("Tage") || line.contains("SCAN _t")))
            << plan.toStdString();
}

} // namespace
