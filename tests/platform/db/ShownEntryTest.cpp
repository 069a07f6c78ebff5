#include "platform/db/ShownEntry.h"
#include "DbFixture.h"
#include "platform/db/BeforeRead.h"
#include "platform/db/Connection.h"
#include "platform/system/UserAction.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/support/OtherProgram.h"

#include <QFile>
#include <sqlite3.h>

using namespace plat::db;
using suite::test::DbFixture;

namespace {

// Another program's write through a plain engine handle of its own: nothing of this
// process's own bookkeeping hears of it, only the file does.
void elsewhere(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 2000);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

class ShownEntryTest : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        path = work(QStringLiteral("shown.mdb"));
        ASSERT_TRUE(suite::test::makeGeneratedAddressDb(path, 200));
        auto opened = Database::open(path);
        ASSERT_TRUE(opened) << opened.message().toStdString();
        db = *opened;
        auto rs = db.openRecordset(QStringLiteral("Adressenstamm"));
        ASSERT_TRUE(rs) << rs.message().toStdString();
        set = *rs;
    }
    void TearDown() override {
        set.close();
        db.close();
        DbFixture::TearDown();
    }
    QString nachname() {
        auto row = set.row();
        return row ? row->text(QStringLiteral("Nachname")) : QStringLiteral("<%1>").arg(row.message());
    }

    QString path;
    Database db;
    Recordset set;
};

// Rows read ahead with the one shown serve a step only while the file is unchanged since.
TEST_F(ShownEntryTest, AStepShowsTheRowAsTheFileHoldsItNow) {
    ASSERT_TRUE(set.setAbsolutePosition(59));
    ASSERT_EQ(nachname(), "Name 60");
    ASSERT_TRUE(set.moveNext()); // a walk: the rows after are read in one block
    ASSERT_TRUE(set.movePrevious());

    elsewhere(path,
              "UPDATE Adressenstamm SET Nachname = 'Neu 61', Stadt = 'Anderswo' WHERE Nachname = 'Name 61'");
    {
        // The user's step, a stretch of the window's work of its own.
        const plat::sys::UserAction::Scope click;
        ASSERT_TRUE(set.moveNext());
        EXPECT_EQ(nachname(), "Neu 61");
        EXPECT_EQ(set.text(QStringLiteral("Stadt")), "Anderswo");
    }

    // A row another program deleted is told as gone, never shown as an empty entry; the list
    // read again stands on the entry now at its place, and the count is right.
    elsewhere(path, "DELETE FROM Adressenstamm WHERE Nachname = 'Name 62'");
    {
        const plat::sys::UserAction::Scope click;
        ASSERT_TRUE(set.moveNext());
        EXPECT_EQ(set.row().code(), ErrorCode::Gone);
    }
    ASSERT_TRUE(ShownEntry::readListAgain(set));
    EXPECT_EQ(nachname(), "Name 63");
    EXPECT_EQ(set.recordCount(), 199);

    // The first and the last entry deleted: after the list is read again, the ends are the
    // real ones.
    elsewhere(path, "DELETE FROM Adressenstamm WHERE Nachname IN ('Name 1', 'Name 200')");
    const struct {
        const char* way;
        Status (Recordset::*move)();
        const char* lands;
    } ends[] = {{"|<", &Recordset::moveFirst, "Name 2"}, {">|", &Recordset::moveLast, "Name 199"}};
    for (const auto& e : ends) {
        SCOPED_TRACE(e.way);
        ASSERT_TRUE((set.*e.move)());
        if (set.row().code() == ErrorCode::Gone) {
            ASSERT_TRUE(ShownEntry::readListAgain(set));
        }
        EXPECT_EQ(nachname(), QString::fromLatin1(e.lands));
    }
    EXPECT_EQ(set.recordCount(), 197);
}

// A walk beside the window, outside every stretch, looks whether the file changed once per
// block of rows it reads, never at every row: the look costs more than the step. The rows of
// a block are the file's as at the block's read; a later block reads what the file holds then.
TEST_F(ShownEntryTest, AWalkOutsideTheWindowsWorkLooksAtTheFileOncePerBlock) {
    ASSERT_TRUE(set.moveFirst());
    const quint64 before = Connection::dataVersionLooks();
    int rows = 1;
    while (set.moveNext() && !set.eof()) {
        ASSERT_TRUE(set.row());
        ++rows;
    }
    ASSERT_EQ(rows, 200);
    // 200 rows are one block, or two with the first's few.
    EXPECT_LE(Connection::dataVersionLooks() - before, 4u);

    elsewhere(path, "UPDATE Adressenstamm SET Nachname = 'Neu 1' WHERE Nachname = 'Name 1'");
    ASSERT_TRUE(set.moveFirst());
    EXPECT_EQ(nachname(), "Neu 1");
}

// A command on the entry shown goes back to it and reads it as the file holds it now,
// wherever the set was moved meanwhile; it never acts on the set's row on trust.
TEST_F(ShownEntryTest, ACommandGoesBackToTheEntryShownAndReadsItNow) {
    ASSERT_TRUE(set.setAbsolutePosition(2));
    auto read = ShownEntry::read(set);
    ASSERT_TRUE(read) << read.message().toStdString();
    ShownEntry shown = *read;
    EXPECT_EQ(shown.text(QStringLiteral("Nachname")), "Name 3");
    EXPECT_EQ(shown.place(), 2);

    // Something moved the set to another entry, and another program changed the one shown.
    ASSERT_TRUE(set.findFirst(QStringLiteral("[Nachname] = 'Name 167'")));
    elsewhere(path, "UPDATE Adressenstamm SET Vorname = 'Geändert' WHERE Nachname = 'Name 3'");
    auto now = shown.now(set);
    ASSERT_TRUE(now) << now.message().toStdString();
    EXPECT_EQ(now->text(QStringLiteral("Vorname")), QString::fromUtf8("Geändert"));
    EXPECT_EQ(shown.text(QStringLiteral("Vorname")), QString::fromUtf8("Geändert"));
    EXPECT_EQ(nachname(), "Name 3");

    // While another program holds the file: in use, and the set stays where it was.
    ASSERT_TRUE(set.findFirst(QStringLiteral("[Nachname] = 'Name 167'")));
    {
        const BeforeRead briefWaits([](const QString&, BeforeRead::Read) {});
        suite::test::OtherWriter writer(path);
        EXPECT_EQ(shown.now(set).code(), ErrorCode::InUse);
    }
    EXPECT_EQ(nachname(), "Name 167");

    // Deleted by another program: gone, and the list read again stands at its place.
    elsewhere(path, "DELETE FROM Adressenstamm WHERE Nachname = 'Name 3'");
    EXPECT_EQ(shown.now(set).code(), ErrorCode::Gone);
    ASSERT_TRUE(ShownEntry::readListAgain(set));
    EXPECT_EQ(nachname(), "Name 4");
    EXPECT_EQ(set.absolutePosition(), 2);

    // A set rebuilt without it: its bookmark is no longer there, which is gone too.
    ASSERT_TRUE(set.requery());
    EXPECT_EQ(shown.now(set).code(), ErrorCode::Gone);
}

} // namespace
