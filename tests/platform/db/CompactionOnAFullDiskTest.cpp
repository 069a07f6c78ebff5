#include "DbFixture.h"

#include "platform/db/DatabaseCompaction.h"
#include "tests/support/Compaction.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace {

using namespace plat::db;
using suite::test::FileSizeLimit;

class CompactionOnAFullDisk : public suite::test::DbFixture {};

// A file size limit met at each step of a compaction (a backup stick's 4 GiB): the words name
// it, nothing of the compaction stays beside the file (the earlier backup goes once the copy
// is checked), and the file is as it was, every entry in it.
TEST_F(CompactionOnAFullDisk, SaysSoAndLeavesOnlyTheWholeFile) {
    address.close();
    portuguese.close();
    const QString dir = work("voll");
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString path = dir + "/Adressen.mdb";
    const QString pristine = work("unberuehrt.mdb");
    ASSERT_TRUE(QFile::copy(addressPath, pristine));
    ASSERT_TRUE(suite::test::loosen(pristine));
    ASSERT_TRUE(Database::compact(pristine, work("kompakt.mdb")));
    const qint64 whole = QFileInfo(pristine).size();
    const qint64 compacted = QFileInfo(work("kompakt.mdb")).size();
    ASSERT_LT(compacted * 2, whole);
    const struct {
        const char* step;
        rlim_t limit;      // from the start
        rlim_t limitLater; // from the backup on (the write back), 0: none
        const char* says;
        bool oldBackupStays; // it goes once the copy is made and checked
    } cases[] = {
        {"compacted copy", rlim_t(compacted / 2), 0, "die kompaktierte Kopie lässt sich nicht anlegen", true},
        {"backup", rlim_t((compacted + whole) / 2), 0, "die Sicherung", false},
        {"write back", 0, rlim_t(compacted), "die kompaktierte Kopie lässt sich nicht zurückschreiben",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(dir + "/" + name);
        ASSERT_TRUE(QFile::copy(pristine, path));
        QFile old(dir + "/Adressen.bak");
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alte Sicherung");
        old.close();
        const QByteArray before = suite::test::fileDigest(path);

        std::optional<FileSizeLimit> limit;
        DatabaseCompaction::AtStep later([&](DatabaseCompaction::Step step) {
            if (step == DatabaseCompaction::Step::BackupKept && c.limitLater)
                limit.emplace(c.limitLater);
        });
        if (c.limit)
            limit.emplace(c.limit);
        const Status done = DatabaseCompaction::compactInPlace(path, dir + "/Adressen.bak");
        limit.reset();

        EXPECT_EQ(done.code(), ErrorCode::DiskFull) << done.message().toStdString();
        EXPECT_TRUE(done.message().startsWith(QString::fromUtf8(c.says))) << done.message().toStdString();
        EXPECT_TRUE(done.message().endsWith(": die Datei überschreitet die erlaubte Größe."))
            << done.message().toStdString();
        EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden),
                  c.oldBackupStays ? QStringList({"Adressen.bak", "Adressen.mdb"})
                                   : QStringList({"Adressen.mdb"}));
        if (c.oldBackupStays) {
            QFile kept(dir + "/Adressen.bak");
            EXPECT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), "alte Sicherung");
        }
        EXPECT_EQ(suite::test::fileDigest(path), before);
        EXPECT_TRUE(DatabaseCompaction::sameContent(pristine, path));
    }
}

} // namespace
