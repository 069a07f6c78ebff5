#include "DbFixture.h"

#include "platform/db/DatabaseCompaction.h"
#include "platform/db/WholeCopy.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/support/HeldElsewhere.h"

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <memory>

namespace {

using namespace plat::db;

// Overwrites the table list's page header on the first page; the file's own header stays,
// so it is still a database by its first bytes, one the engine cannot read.
bool damageFirstPage(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite) || !f.seek(100))
        return false;
    return f.write(QByteArray(12, '\xA5')) == 12;
}

struct Seen {
    const char* name;
    // Leaves the file as the case says; what it keeps alive lives as long as the case.
    std::function<std::shared_ptr<void>(const QString& path)> make;
    ErrorCode compaction;       // None: compacted
    const char* compactionSays; // part of the words of a refusal
    ErrorCode copy;
    const char* copySays;
    bool copyByteForByte;
};

class CompactionWords : public suite::test::DbFixture {};

// Each refusal of a compaction or a whole copy names what it saw, never "in use" or "not
// valid" for something else; a damaged file is still copied byte for byte, and a write cut
// off is rolled back before a compaction, which then goes ahead.
TEST_F(CompactionWords, ARefusalNamesWhatWasSeen) {
    address.close();
    portuguese.close();
    const QString pristine = work("unberuehrt.mdb");
    ASSERT_TRUE(QFile::copy(addressPath, pristine));
    const Seen cases[] = {
        {"held in WAL mode by another program",
         [](const QString& path) -> std::shared_ptr<void> {
             auto other = std::make_shared<suite::test::PlainSqlProgram>(path);
             EXPECT_EQ(other->run("PRAGMA journal_mode=WAL"), "ok");
             EXPECT_EQ(other->run("UPDATE Adressenstamm SET Vorname = 'Im Protokoll'"), "ok");
             return other;
         },
         ErrorCode::HeldInWalMode, "WAL-Modus", ErrorCode::None, "", false},
        {"in WAL mode, no other program holding it",
         [](const QString& path) -> std::shared_ptr<void> {
             suite::test::PlainSqlProgram other(path);
             EXPECT_EQ(other.run("PRAGMA journal_mode=WAL"), "ok");
             EXPECT_EQ(other.run("DELETE FROM Adressenstamm WHERE Laufendenummer = 13"), "ok");
             return nullptr;
         },
         ErrorCode::None, "", ErrorCode::None, "", false},
        {"damaged first page",
         [](const QString& path) -> std::shared_ptr<void> {
             EXPECT_TRUE(damageFirstPage(path));
             return nullptr;
         },
         ErrorCode::Damaged, "beschädigt", ErrorCode::None, "", true},
        {"journal of a write cut off",
         [](const QString& path) -> std::shared_ptr<void> {
             suite::test::PlainSqlProgram other(path);
             // A small page cache writes changed pages into the file before the commit.
             EXPECT_EQ(other.run("PRAGMA cache_size=1"), "ok");
             EXPECT_EQ(other.run("BEGIN"), "ok");
             EXPECT_EQ(other.run("UPDATE Adressenstamm SET Nachname = 'Halb' || printf('%.500c', 'x')"),
                       "ok");
             other.cutOff();
             EXPECT_TRUE(QFileInfo::exists(path + "-journal"));
             return nullptr;
         },
         ErrorCode::None, "", ErrorCode::CutOffWrite, "unterbrochen", false},
    };
    for (const Seen& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& f : {addressPath, addressPath + "-journal", addressPath + "-wal",
                                 addressPath + "-shm", work("velmora.bak"), work("kopie.mdb")})
            QFile::remove(f);
        ASSERT_TRUE(QFile::copy(pristine, addressPath));
        QFile::setPermissions(addressPath, QFile::ReadOwner | QFile::WriteOwner);
        const auto kept = c.make(addressPath);

        const QByteArray before = suite::test::fileDigest(addressPath);
        const Status copied = WholeCopy::copy(addressPath, work("kopie.mdb"));
        EXPECT_EQ(copied.code(), c.copy) << copied.message().toStdString();
        EXPECT_TRUE(copied.message().contains(QString::fromUtf8(c.copySays)))
            << copied.message().toStdString();
        if (c.copyByteForByte) {
            EXPECT_EQ(suite::test::fileDigest(work("kopie.mdb")), before);
        }
        if (!copied) {
            EXPECT_FALSE(QFileInfo::exists(work("kopie.mdb")));
        } else if (!c.copyByteForByte) {
            // One state of a file in WAL mode, what its log holds with it.
            auto copy = Database::open(work("kopie.mdb"));
            ASSERT_TRUE(copy) << copy.message().toStdString();
            auto rs = copy->openRecordset("SELECT * FROM Adressenstamm WHERE Laufendenummer = 12");
            ASSERT_TRUE(rs);
            EXPECT_EQ(rs->value("Vorname").toString(), kept ? "Im Protokoll" : "Hans");
            copy->close();
        }

        const Status done = DatabaseCompaction::compactInPlace(addressPath, work("velmora.bak"));
        EXPECT_EQ(done.code(), c.compaction) << done.message().toStdString();
        EXPECT_TRUE(done.message().contains(QString::fromUtf8(c.compactionSays)))
            << done.message().toStdString();
        for (const char* wrong : {"gültige", "benutzt", "schreibt gerade"})
            EXPECT_FALSE(done.message().contains(QString::fromLatin1(wrong))) << done.message().toStdString();
        if (done) {
            // The write cut off was taken back: the file and its backup as they were before it.
            auto db = Database::open(addressPath);
            ASSERT_TRUE(db) << db.message().toStdString();
            auto rs = db->openRecordset("SELECT * FROM Adressenstamm WHERE Laufendenummer = 12");
            ASSERT_TRUE(rs);
            EXPECT_EQ(rs->value("Nachname").toString(), "Müller");
            auto backup = Database::open(work("velmora.bak"));
            ASSERT_TRUE(backup) << backup.message().toStdString();
            EXPECT_EQ(backup->tableNames(), db->tableNames());
            backup->close();
            db->close();
        } else {
            EXPECT_FALSE(QFileInfo::exists(work("velmora.bak")));
        }
    }
}

} // namespace
