/*
 * Checks password hashing, file copying and the cleaning of file names, each through its static
 * functions. Hashes are compared by verify(), which also accepts old clear values and reports them
 * through wasClear, so that a caller can store them anew. The copy test works on real files and
 * looks at the folder afterwards.
 */
#include "platform/system/Files.h"
#include "platform/system/PasswordHash.h"
#include "tests/support/TestBase.h"

#include <QDir>
#include <QFile>

using namespace plat::sys;

TEST(PasswordHashTest, SaltedHashesVerifyAndOldClearValuesAreFlagged) {
    const QString h1 = PasswordHash::hash("Geheim\"ü");
    const QString h2 = PasswordHash::hash("Geheim\"ü");
    ASSERT_FALSE(h1.isEmpty());
    EXPECT_NE(h1, h2); // salted
    EXPECT_TRUE(PasswordHash::isHash(h1));
    // Without quotes and commas a hash can stand inside a quoted, comma-separated value.
    EXPECT_FALSE(h1.contains('"'));
    EXPECT_FALSE(h1.contains(','));

    auto v = PasswordHash::verify("Geheim\"ü", h1);
    EXPECT_TRUE(v.matches);
    EXPECT_FALSE(v.wasClear);
    EXPECT_FALSE(PasswordHash::verify("geheim\"ü", h1).matches);
    EXPECT_FALSE(PasswordHash::verify("", h1).matches);

    v = PasswordHash::verify("alt", "alt");
    EXPECT_TRUE(v.matches);
    EXPECT_TRUE(v.wasClear);
    v = PasswordHash::verify("Alt", "alt");
    EXPECT_FALSE(v.matches);
    // wasClear describes the stored value and not the outcome, so it is set for a wrong entry too.
    EXPECT_TRUE(v.wasClear);
    EXPECT_TRUE(PasswordHash::verify("", "").matches);
    // A damaged hash never matches.
    EXPECT_FALSE(PasswordHash::verify("x", "$y$broken$").matches);
}

class FilesTest : public suite::test::TestBase {};

TEST_F(FilesTest, CopyReplacesWholeOrNotAtAll) {
    QFile src(work("a.mdb"));
    ASSERT_TRUE(src.open(QIODevice::WriteOnly));
    const QByteArray content(200000, 'x');
    src.write(content);
    src.close();
    QFile old(work("b.mdb"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    EXPECT_TRUE(Files::exists(work("a.mdb")));
    EXPECT_FALSE(Files::exists(workDir()));
    EXPECT_FALSE(Files::exists(""));
    ASSERT_TRUE(Files::copy(work("a.mdb"), work("b.mdb")));
    QFile b(work("b.mdb"));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), content);

    EXPECT_FALSE(Files::copy(work("missing.mdb"), work("b.mdb")));
    EXPECT_FALSE(Files::copy(work("a.mdb"), work("no/dir/c.mdb")));
    EXPECT_FALSE(Files::copy(work("a.mdb"), work("a.mdb")));
    // The three refused copies, including the one onto itself, must leave the earlier good copy at
    // its full 200000 bytes.
    EXPECT_EQ(QFileInfo(work("b.mdb")).size(), content.size());
    // The exact list also shows that no temporary file was left over.
    EXPECT_EQ(QDir(workDir()).entryList(QDir::Files), QStringList({"a.mdb", "b.mdb"}));
}

// Separators and control characters go, and so do leading dots: ../../etc/passwd loses its slashes
// and then the four dots in front, giving etcpasswd. Dots inside a name stay, and a name of dots
// alone ends up empty.
TEST_F(FilesTest, PlainFileNamesCannotLeaveTheirFolder) {
    const std::pair<const char*, const char*> cases[] = {
        {"Firma", "Firma"},
        {"../../etc/passwd", "etcpasswd"},
        {"a\\b/c", "abc"},
        {"..", ""},
        {".", ""},
        {"  Müller  ", "Müller"},
        {"x\ty\n", "xy"},
        {"....txt", "txt"},
        {"v1.2.txt", "v1.2.txt"},
    };
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(Files::plainFileName(QString::fromUtf8(in)), QString::fromUtf8(out));
    }
}
