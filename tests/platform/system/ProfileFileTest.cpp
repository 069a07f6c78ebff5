/*
 * Checks reading and writing of INI files and the WIN.INI settings built on them. The tests put
 * raw bytes into the test's Windows folder, call ProfileFile or WinIni, and compare either the
 * value returned or the whole file, so that comments, order, line ends and the Windows-1252
 * encoding are covered as well. Names of files, sections and keys are matched without regard to
 * case.
 */
#include "platform/system/ProfileFile.h"
#include "platform/system/Texts.h"
#include "platform/system/WinIni.h"
#include "tests/support/TestBase.h"

#include <QFile>

using namespace plat::sys;

namespace {
QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

class ProfileFileTest : public suite::test::TestBase {
protected:
    // Written in capitals on purpose: the tests also ask for velmora.ini and must reach this same
    // file.
    QString ini() const { return windowsDir() + "/VELMORA.INI"; }
};

TEST_F(ProfileFileTest, ReadsWithTheOldRules) {
    writeBytes(ini(), "; comment\r\n[Databases]\r\nFilename = adr.mdb \r\nWorkdir=\r\nQuoted=\"  x  \"\r\n"
                      "Umlaut=M\xfcller\r\n\r\n[Other]\r\nFilename=other.mdb\r\n");
    struct Case {
        const char* section;
        const char* key;
        QString expected;
    } cases[] = {
        {"Databases", "Filename", "adr.mdb"}, // blanks around the value dropped
        {"DATABASES", "filename", "adr.mdb"}, // case-insensitive section and key
        {"Databases", "Workdir", ""},         // present and empty: "", not the default
        {"Databases", "Dbvelmora", "DEF"},    // missing key: default
        {"Nowhere", "Filename", "DEF"},       // missing section: default
        {"Databases", "Quoted", "  x  "},     // matching quotes removed
        {"Databases", "Umlaut", "Müller"},    // Windows-1252
        {"Other", "Filename", "other.mdb"},   // keys belong to their section
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ProfileFile::getString("velmora.ini", c.section, c.key, "DEF"), c.expected);
    }
    EXPECT_EQ(ProfileFile::getString("missing.ini", "Databases", "Filename", "DEF"), "DEF");
    // The limit of 4 counts a closing zero as a C buffer would, so three characters of adr.mdb
    // remain.
    EXPECT_EQ(ProfileFile::getString("VELMORA.INI", "Databases", "Filename", "", 4), "adr");
    // Keys come in file order with their stored spelling, including Workdir, whose value is empty.
    EXPECT_EQ(ProfileFile::keys("VELMORA.INI", "databases"),
              QStringList({"Filename", "Workdir", "Quoted", "Umlaut"}));
}

TEST_F(ProfileFileTest, WritingKeepsEverythingElse) {
    writeBytes(ini(), "; keep me\r\n[Databases]\r\nFilename=a.mdb\r\nWorkdir=/x\r\n\r\n[Tail]\r\nk=v\r\n");
    // An existing key is changed in place and keeps its spelling, so the file still says Filename
    // and not FILENAME.
    ASSERT_TRUE(ProfileFile::writeString("VELMORA.INI", "databases", "FILENAME", "b.mdb"));
    // A new key goes after the section's last entry and before the blank line that separates it
    // from the next section.
    ASSERT_TRUE(ProfileFile::writeString("VELMORA.INI", "Databases", "ReadOnly", "1"));
    ASSERT_TRUE(ProfileFile::writeString("VELMORA.INI", "New", "Key", "Grüße"));
    // The literal is split after \xdf because the e that follows is a hex digit and would be read
    // as part of the escape.
    EXPECT_EQ(readBytes(ini()), "; keep me\r\n[Databases]\r\nFilename=b.mdb\r\nWorkdir=/x\r\nReadOnly=1\r\n"
                                "\r\n[Tail]\r\nk=v\r\n\r\n[New]\r\nKey=Gr\xfc\xdf"
                                "e\r\n");

    ASSERT_TRUE(ProfileFile::deleteKey("VELMORA.INI", "DATABASES", "workdir"));
    ASSERT_TRUE(ProfileFile::deleteSection("VELMORA.INI", "tail"));
    // Deleting from a section that does not exist counts as success and changes nothing.
    ASSERT_TRUE(ProfileFile::deleteKey("VELMORA.INI", "Nowhere", "x"));
    EXPECT_EQ(readBytes(ini()),
              "; keep me\r\n[Databases]\r\nFilename=b.mdb\r\nReadOnly=1\r\n\r\n[New]\r\nKey=Gr\xfc\xdf"
              "e\r\n");
}

TEST_F(ProfileFileTest, CreatesFileAndResolvesNames) {
    ASSERT_TRUE(ProfileFile::writeString("Plenvo.INI", "Databases", "Filename", "Plenvo.mdb"));
    EXPECT_EQ(readBytes(windowsDir() + "/Plenvo.INI"), "[Databases]\r\nFilename=Plenvo.mdb\r\n");
    // A relative name means the Windows folder, whatever the case of the file's name.
    EXPECT_EQ(ProfileFile::resolve("plenvo.ini"), windowsDir() + "/Plenvo.INI");
    // A full path is taken as it is and not placed under the Windows folder.
    EXPECT_EQ(ProfileFile::resolve(work("x.ini")), work("x.ini"));
    ASSERT_TRUE(ProfileFile::writeString(work("x.ini"), "S", "k", "v"));
    EXPECT_EQ(ProfileFile::getString(work("X.INI"), "s", "K"), "v");
    // Missing folders are not created; the write reports failure instead.
    EXPECT_FALSE(ProfileFile::writeString(workDir() + "/no/such/dir/x.ini", "S", "k", "v"));
}

TEST_F(ProfileFileTest, UserTextCannotAddKeysOrSections) {
    ASSERT_TRUE(
        ProfileFile::writeString("VELMORA.INI", "Databases", "Workdir", "/a\r\n[Databases]\r\nReadOnly=1"));
    // The line breaks are dropped and the rest stays on one line, so the text is a single value
    // and ReadOnly below still gives its default.
    EXPECT_EQ(ProfileFile::getString("VELMORA.INI", "Databases", "Workdir"), "/a[Databases]ReadOnly=1");
    EXPECT_EQ(ProfileFile::getString("VELMORA.INI", "Databases", "ReadOnly", "0"), "0");
    // Names are refused rather than cleaned: an equals sign or line break in a key, or a closing
    // bracket in a section, would change how the line is read back. An empty section name is
    // refused too.
    EXPECT_FALSE(ProfileFile::writeString("VELMORA.INI", "Databases", "a=b", "v"));
    EXPECT_FALSE(ProfileFile::writeString("VELMORA.INI", "Databases", "x\ny", "v"));
    EXPECT_FALSE(ProfileFile::writeString("VELMORA.INI", "Data]bases", "k", "v"));
    EXPECT_FALSE(ProfileFile::writeString("VELMORA.INI", "", "k", "v"));
    EXPECT_EQ(ProfileFile::keys("VELMORA.INI", "Databases"), QStringList({"Workdir"}));
}

TEST_F(ProfileFileTest, WinIniDefaultsAndExtensions) {
    // Nothing is set yet, so the German signs apply, while printer and program have no default.
    EXPECT_EQ(WinIni::decimalSign(), ",");
    EXPECT_EQ(WinIni::dateSeparator(), ".");
    EXPECT_EQ(WinIni::printerDevice(), "");
    EXPECT_EQ(WinIni::registeredProgram("txt"), "");

    writeBytes(windowsDir() + "/WIN.INI", "[intl]\r\nsDecimal=.\r\nsDate=/\r\n[windows]\r\n"
                                          "device=HP,winspool,LPT1:\r\n[Extensions]\r\n"
                                          "txt=C:\\WINDOWS\\NOTEPAD.EXE ^.txt\r\nbmp=/usr/bin/gimp\r\n");
    // The settings were already asked for above, so this also shows that a changed file takes
    // effect within the same run.
    EXPECT_EQ(WinIni::decimalSign(), ".");
    EXPECT_EQ(WinIni::dateSeparator(), "/");
    EXPECT_EQ(WinIni::printerDevice(), "HP,winspool,LPT1:");
    // The stored value ends in a blank and ^.txt, which is cut off to leave the program's path.
    EXPECT_EQ(WinIni::registeredProgram("TXT"), "C:\\WINDOWS\\NOTEPAD.EXE");
    EXPECT_EQ(WinIni::registeredProgram("bmp"), "/usr/bin/gimp"); // no tail: the whole value

    // The last three characters count, not the part after the dot, so html becomes tml.
    EXPECT_EQ(WinIni::extensionKey("/home/a/Seite.html"), "tml");
    ASSERT_TRUE(WinIni::registerProgram("htm", "/usr/bin/firefox"));
    // Finds the existing txt entry despite the capitals and replaces its value; the tail keeps the
    // caller's spelling, as the last value check shows.
    ASSERT_TRUE(WinIni::registerProgram("TXT", "/usr/bin/gedit"));
    EXPECT_EQ(WinIni::registeredProgram("htm"), "/usr/bin/firefox");
    EXPECT_EQ(WinIni::registeredProgram("txt"), "/usr/bin/gedit");
    EXPECT_EQ(WinIni::value("Extensions", "htm"), "/usr/bin/firefox ^.htm");
    EXPECT_EQ(WinIni::value("Extensions", "txt"), "/usr/bin/gedit ^.TXT");
    EXPECT_EQ(WinIni::decimalSign(), "."); // other sections untouched
}
