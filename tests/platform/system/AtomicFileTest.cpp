#include "platform/system/AtomicFile.h"
#include "platform/system/Files.h"
#include "platform/system/ProfileFile.h"
#include "platform/system/SeqFileWriter.h"
#include "platform/system/TemporaryNames.h"
#include "tests/support/SmallFileSystem.h"
#include "tests/support/TestBase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <unistd.h>
#include <utime.h>

using namespace plat::sys;

namespace {

QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void put(const QString& path, const QByteArray& data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Each way the programs write a file: false means "not written".
struct Writer {
    const char* name;
    std::function<bool(const QString& dir, const QString& target)> write;
};

const Writer kWriters[] = {
    {"sequential file",
     [](const QString&, const QString& target) {
         SeqFileWriter w(target);
         w.writeText(QString(5000, QLatin1Char('x')));
         return w.commit();
     }},
    {"profile file",
     [](const QString&, const QString& target) {
         return ProfileFile::writeString(target, "Databases", "Filename", QString(5000, QLatin1Char('y')));
     }},
    {"copy",
     [](const QString& dir, const QString& target) {
         // The source lies outside the full file system.
         return Files::copy(dir + "/source.bin", target);
     }},
    {"whole content",
     [](const QString&, const QString& target) {
         return AtomicFile::writeAll(target, QByteArray(5000, 'z'));
     }},
};

class AtomicFileTest : public suite::test::TestBase {
protected:
    void TearDown() override {
        AtomicFile::failFlushForTesting(false);
        TestBase::TearDown();
    }

    // Every writer fails, keeps the old file and leaves no temporary file behind.
    void expectEveryWriterKeepsTheOldFile(const QString& dir) {
        put(workDir() + "/source.bin", QByteArray(5000, 's'));
        const QByteArray old = "[Databases]\r\nFilename=velmora.mdb\r\n";
        for (const Writer& w : kWriters) {
            SCOPED_TRACE(w.name);
            const QString target = dir + "/velmora.cfg";
            put(target, old);
            const int before = int(QDir(dir).entryList(QDir::Files).size());
            EXPECT_FALSE(w.write(workDir(), target));
            EXPECT_EQ(bytes(target), old);
            EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), before);
        }
    }
};

} // namespace

TEST_F(AtomicFileTest, AFailedFlushKeepsTheOldFileAndIsReported) {
    AtomicFile::failFlushForTesting(true);
    expectEveryWriterKeepsTheOldFile(workDir());
    AtomicFile f(work("a.txt"));
    ASSERT_TRUE(f.open());
    ASSERT_TRUE(f.write("neu"));
    EXPECT_FALSE(f.commit());
    EXPECT_TRUE(f.errorString().contains("Datenträger ist voll")) << f.errorString().toStdString();

    AtomicFile::failFlushForTesting(false);
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.name);
        EXPECT_TRUE(w.write(workDir(), work("velmora.cfg")));
    }
}

TEST_F(AtomicFileTest, AFullFileSystemKeepsTheOldFileAndIsReported) {
    // A real full disk where this test may mount one; elsewhere the seam above covers it.
    const QString mnt = workDir() + "/klein";
    suite::test::SmallFileSystem disk(mnt, "16k");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small file system here";
    put(mnt + "/velmora.cfg", "alt");
    disk.fill("filler");
    expectEveryWriterKeepsTheOldFile(mnt);
}

// A save's temporary file carries the programs' marker, so the clean-up at start finds
// it once the save was cut off, and leaves it while the save runs.
TEST_F(AtomicFileTest, TheTemporaryFileOfAnInterruptedSaveIsMarkedAndRemovedWhenStale) {
    put(work("velmora.cfg"), "gut");
    put(work("velmora.cfg.Ab3dE9"), "x"); // a name without the marker is never ours
    AtomicFile f(work("velmora.cfg"));
    ASSERT_TRUE(f.open());
    ASSERT_TRUE(f.write("neu"));
    QStringList temps = QDir(workDir()).entryList({"velmora.cfg.*"}, QDir::Files);
    temps.removeOne("velmora.cfg.Ab3dE9");
    ASSERT_EQ(temps.size(), 1);
    EXPECT_TRUE(TemporaryNames::isOwn(temps[0])) << temps[0].toStdString();
    EXPECT_EQ(TemporaryNames::removeStaleIn(workDir()), 0);
    // Left as a crash leaves it: nobody writes it any more.
    for (const QString& n : {temps[0], QStringLiteral("velmora.cfg.Ab3dE9")}) {
        struct utimbuf t {
            1000000000, 1000000000
        };
        ASSERT_EQ(utime(QFile::encodeName(work(n)).constData(), &t), 0);
    }
    EXPECT_EQ(TemporaryNames::removeStaleIn(workDir()), 1);
    EXPECT_FALSE(QFile::exists(work(temps[0])));
    EXPECT_TRUE(QFile::exists(work("velmora.cfg.Ab3dE9")));
    EXPECT_EQ(bytes(work("velmora.cfg")), "gut");
}
