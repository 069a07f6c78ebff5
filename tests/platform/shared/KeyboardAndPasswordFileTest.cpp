/*
 * Checks the on-screen keyboard's tables without a window, and the password file's reading,
 * checking and saving on real files in the test's work folder. The password tests follow one path:
 * a file is prepared, read() turns it into a content value, and check() compares an entry with
 * that value and may rewrite the file. bytes() and writeRaw() go to the disk directly, so what was
 * stored is judged apart from the class that stored it.
 */
#include "tests/support/TestBase.h"

#include "platform/shared/OnScreenKeyboard.h"
#include "platform/shared/PasswordFile.h"

#include <QDir>
#include <QFile>

using plat::shared::OnScreenKeyboard;
using plat::shared::PasswordFile;

// Caps turns key 26 from a comma into <, but leaves key 54 a 7. Hint and caption agree except for
// the comma, the full stop and the space bar, which are named in words.
TEST(OnScreenKeyboardTest, CaptionsAndHints) {
    struct {
        int key;
        bool caps;
        const char* caption;
        const char* hint;
    } cases[] = {
        {0, false, "a", "a"},           {25, true, "Z", "Z"},          {26, false, ",", "Komma"},
        {26, true, "<", "<"},           {33, false, ".", "Punkt"},     {33, true, ">", ">"},
        {47, false, " ", "Freistelle"}, {47, true, " ", "Freistelle"}, {49, true, "@", "@"},
        {54, false, "7", "7"},          {54, true, "7", "7"},          {60, false, "\\", "\\"},
        {60, true, "|", "|"},           {64, false, "'", "'"},         {64, true, "\"", "\""},
        {58, false, "`", "`"},          {45, true, "Ç", "Ç"},          {27, false, "á", "á"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(OnScreenKeyboard::caption(c.key, c.caps), QString::fromUtf8(c.caption));
        EXPECT_EQ(OnScreenKeyboard::hint(c.key, c.caps, "Freistelle"), QString::fromUtf8(c.hint));
    }
    EXPECT_EQ(OnScreenKeyboard::hint(47, false, "Leerstelle"), "Leerstelle");
    EXPECT_EQ(OnScreenKeyboard::caption(66, false), "");
}

TEST(OnScreenKeyboardTest, LayoutPlacesEveryKeyOnce) {
    QList<int> seen;
    for (const auto& row : OnScreenKeyboard::rows())
        for (int k : row)
            seen << k;
    // Once sorted, a doubled or missing index shows up as seen[i] != i. The size is asserted first
    // because the loop indexes seen up to KeyCount.
    std::sort(seen.begin(), seen.end());
    ASSERT_EQ(seen.size(), OnScreenKeyboard::KeyCount);
    for (int i = 0; i < OnScreenKeyboard::KeyCount; ++i)
        EXPECT_EQ(seen[i], i);

    EXPECT_EQ(OnScreenKeyboard::place(58).left, -216); // row 1 starts a pitch further left
    EXPECT_EQ(OnScreenKeyboard::place(0).left, 0);
    EXPECT_EQ(OnScreenKeyboard::place(0).top, 264);
    // Keys lie 216 apart across and 264 down, so the space bar starts at 1728, 1056.
    EXPECT_EQ(OnScreenKeyboard::place(47).left, 8 * 216);
    EXPECT_EQ(OnScreenKeyboard::place(47).top, 4 * 264);
    EXPECT_EQ(OnScreenKeyboard::place(47).width, 1068);
    EXPECT_EQ(OnScreenKeyboard::backspacePlace().left, 13 * 216);
    EXPECT_EQ(OnScreenKeyboard::backspace(""), "");
    EXPECT_EQ(OnScreenKeyboard::backspace("ab"), "a");
}

namespace {

class PasswordFileTest : public suite::test::TestBase {
protected:
    // A file that cannot be opened gives an empty array too, so a test that some text is absent
    // also needs proof that the file is there.
    QByteArray bytes() const {
        QFile f(work("lumet.pwd"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeRaw(const QByteArray& b) const {
        QFile f(work("lumet.pwd"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    PasswordFile file() const { return PasswordFile(workDir(), "lumet.pwd"); }
};

} // namespace

TEST_F(PasswordFileTest, SavedPasswordIsAHashInOneQuotedValue) {
    PasswordFile f = file();
    EXPECT_EQ(f.read().state, PasswordFile::State::Missing);
    ASSERT_TRUE(f.save(QString::fromUtf8("Grüße 7")));
    const QByteArray b = bytes();
    EXPECT_TRUE(b.startsWith("\"$"));
    EXPECT_TRUE(b.endsWith("\"\r\n"));
    EXPECT_EQ(b.count('\n'), 1);
    EXPECT_FALSE(b.contains("Gr\xfc\xdf"));
    const auto c = f.read();
    ASSERT_EQ(c.state, PasswordFile::State::Present);
    EXPECT_EQ(f.check(QString::fromUtf8("Grüße 7"), c), PasswordFile::Check::Right);
    EXPECT_EQ(f.check(QString::fromUtf8("grüße 7"), c), PasswordFile::Check::Wrong);
    EXPECT_EQ(f.check(QString::fromUtf8("Grüße"), c), PasswordFile::Check::Wrong);
}

TEST_F(PasswordFileTest, OldClearTextFileOpensAndIsRewrittenHashed) {
    writeRaw("\"geheim\"\r\n");
    PasswordFile f = file();
    auto c = f.read();
    EXPECT_EQ(f.check("falsch", c), PasswordFile::Check::Wrong);
    EXPECT_EQ(bytes(), "\"geheim\"\r\n");
    EXPECT_EQ(f.check("geheim", c), PasswordFile::Check::RightAndUpgraded);
    EXPECT_FALSE(bytes().contains("geheim"));
    // c still holds what was read before the rewrite, so the file is read again to check against
    // the hash.
    c = f.read();
    EXPECT_EQ(f.check("geheim", c), PasswordFile::Check::Right);
}

// An empty file counts as present with an empty password, not as missing, and is upgraded like
// other clear text.
TEST_F(PasswordFileTest, EmptyOldFileIsTheEmptyPassword) {
    writeRaw("");
    PasswordFile f = file();
    const auto c = f.read();
    ASSERT_EQ(c.state, PasswordFile::State::Present);
    EXPECT_EQ(f.check("x", c), PasswordFile::Check::Wrong);
    EXPECT_EQ(f.check("", c), PasswordFile::Check::RightAndUpgraded);
}

TEST_F(PasswordFileTest, UnreadableFileNeverUnlocks) {
    ASSERT_TRUE(QDir().mkpath(work("lumet.pwd"))); // present, but no file to read
    PasswordFile f = file();
    const auto c = f.read();
    EXPECT_EQ(c.state, PasswordFile::State::Unreadable);
    // Unlike the empty file above, a file that cannot be read must not pass for the empty
    // password.
    EXPECT_EQ(f.check("", c), PasswordFile::Check::Wrong);
    EXPECT_FALSE(f.save("neu"));
    EXPECT_FALSE(f.errorString().isEmpty());
}

TEST_F(PasswordFileTest, QuoteIsRefused) {
    // The file keeps its value between straight double quotes, so that one character is refused;
    // typographic quotes and apostrophes pass.
    EXPECT_FALSE(PasswordFile::acceptable("a\"b"));
    EXPECT_TRUE(PasswordFile::acceptable(QString::fromUtf8("a”b'c")));
}
