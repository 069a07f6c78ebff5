#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The engine linked is the one whose header the layer was compiled against, the suite's
// own release or a later one, and no library of the system's is loaded beside it.
TEST(Engine, IsTheSuitesOwnRelease) {
    EXPECT_EQ(sqlite3_libversion_number(), SQLITE_VERSION_NUMBER);
    EXPECT_STREQ(sqlite3_sourceid(), SQLITE_SOURCE_ID);
    EXPECT_GE(sqlite3_libversion_number(), SUITE_SQLITE_VERSION_NUMBER);
    // Connections on several threads, each used by one at a time.
    EXPECT_EQ(sqlite3_threadsafe(), 1);
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_FALSE(maps.readAll().contains("libsqlite3")) << "a libsqlite3 is loaded";
}

} // namespace
