/*
 * Checks sequential settings files from both ends: the exact bytes SeqFileWriter puts down, and
 * the values SeqFileReader takes from them or from files laid out differently. A writer gets its
 * target path, then the values in file order, and is finished with commit(), whose result tells
 * whether the file was written. The last test covers the range and length limits
 * SettingsConversion puts on values.
 */
#include "platform/system/SeqFileReader.h"
#include "platform/system/SeqFileWriter.h"
#include "platform/system/SettingsConversion.h"
#include "tests/support/TestBase.h"

#include <QDir>
#include <QFile>

using namespace plat::sys;

class SeqFileTest : public suite::test::TestBase {
protected:
    // A file that cannot be opened gives the same empty array as an empty one, so only a
    // comparison with non-empty content proves that it exists.
    QByteArray bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(SeqFileTest, WritesTheOldFormatByteForByte) {
    SeqFileWriter w(work("velmora.cfg"));
    w.writeText("Müller & Söhne");
    w.writeText("");
    w.writeBool(true);
    w.writeBool(false);
    w.writeInt(-2147483647);
    w.writeInt(1230);
    w.writeSingle(1230);
    w.writeSingle(-60);
    // Singles carry no zero before the point and at most seven digits: 0.5 gives .5 and a third
    // gives .3333333.
    w.writeSingle(8.25);
    w.writeSingle(0.5);
    w.writeSingle(1.0 / 3.0);
    w.writeText("zwei\r\nZeilen");
    w.printLine(" 8 ");
    ASSERT_TRUE(w.commit());
    // A line break inside a text goes out raw between the quotes, while printLine adds no quotes.
    // A hex escape takes in every hex digit after it; \xfc and \xf6 end in time because l and h
    // are none.
    EXPECT_EQ(bytes(work("velmora.cfg")),
              QByteArray("\"M\xfcller & S\xf6hne\"\r\n\"\"\r\n#TRUE#\r\n#FALSE#\r\n"
                         "-2147483647\r\n1230\r\n1230\r\n-60\r\n8.25\r\n.5\r\n"
                         ".3333333\r\n\"zwei\r\nZeilen\"\r\n 8 \r\n"));
}

TEST_F(SeqFileTest, SinglesKeepSevenDigitsAndThePoint) {
    // Eight digits are too many, so 12345678 is rounded to 1.234568E+07. 0.1f widened to double is
    // about 0.1000000015, which seven digits bring back to .1.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {-0.25, "-.25"},
        {1234567, "1234567"},
        {12345678, "1.234568E+07"},
        {2.5e-8, "2.5E-08"},
        {100.125, "100.125"},
        {0.1f, ".1"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(SeqFileWriter::formatSingle(value), text);
    }
}

TEST_F(SeqFileTest, ReadsValuesBackOneByOne) {
    SeqFileWriter w(work("a.dat"));
    w.writeText("Grüße, \"Welt\"");
    w.writeText("über\r\ndrei\r\nZeilen");
    w.writeBool(true);
    w.writeBool(false);
    w.writeInt(-17);
    w.writeSingle(8.25);
    w.writeText("");
    ASSERT_TRUE(w.commit());
    QStringList values;
    // All values arrive as text: booleans as True and False, numbers as written, and a quoted text
    // over three lines as one value.
    ASSERT_TRUE(SeqFileReader::readAll(work("a.dat"), values));
    // A quote inside a text comes back as the closing typographic quote, the rest intact.
    EXPECT_EQ(values, QStringList({"Grüße, \u201DWelt\u201D", "über\r\ndrei\r\nZeilen", "True", "False",
                                   "-17", "8.25", ""}));
}

TEST_F(SeqFileTest, InputRulesForForeignFiles) {
    // Leading blanks are skipped, a comma inside quotes belongs to the text, and what follows the
    // closing quote up to the next comma (tail) is dropped. Unquoted values are trimmed, an empty
    // line is an empty value, and a quote in mid-value is an ordinary character.
    SeqFileReader r(QByteArray("   \"quoted, with comma\"  tail,next , 12 \r\n\r\nplain text\nlast\"x"));
    QString v;
    const char* expected[] = {"quoted, with comma", "next", "12", "", "plain text", "last\"x"};
    for (const char* e : expected) {
        SCOPED_TRACE(e);
        ASSERT_TRUE(r.readValue(v));
        EXPECT_EQ(v, QString::fromUtf8(e));
    }
    EXPECT_FALSE(r.readValue(v));
    EXPECT_TRUE(r.atEnd());

    // readLine splits at line ends alone and keeps commas and quotes; the final line break opens
    // no further line.
    SeqFileReader lines(QByteArray("eins, zwei\r\n\"drei\"\r\n"));
    ASSERT_TRUE(lines.readLine(v));
    EXPECT_EQ(v, "eins, zwei");
    ASSERT_TRUE(lines.readLine(v));
    EXPECT_EQ(v, "\"drei\"");
    EXPECT_FALSE(lines.readLine(v));
}

TEST_F(SeqFileTest, PasswordFileFirstValue) {
    // The preset content shows that a failed read clears the value.
    QString v = "old";
    EXPECT_FALSE(SeqFileReader::readFirstValue(work("lumet.pwd"), v)); // missing file: failure
    EXPECT_EQ(v, "");

    QFile f(work("lumet.pwd"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(SeqFileReader::readFirstValue(work("lumet.pwd"), v)); // empty file: empty password
    EXPECT_EQ(v, "");

    SeqFileWriter w(work("lumet.pwd"));
    w.writeText("Geheim 1");
    w.writeText("ignored");
    ASSERT_TRUE(w.commit());
    EXPECT_TRUE(SeqFileReader::readFirstValue(work("lumet.pwd"), v));
    EXPECT_EQ(v, "Geheim 1");
}

TEST_F(SeqFileTest, FailedWriteLeavesTheOldFile) {
    SeqFileWriter first(work("keep.cfg"));
    first.writeText("alt");
    ASSERT_TRUE(first.commit());

    SeqFileWriter bad(work("missing-folder/keep.cfg"));
    bad.writeText("neu");
    EXPECT_FALSE(bad.commit());
    EXPECT_FALSE(bad.errorString().isEmpty());

    // A target that cannot be replaced (a folder of that name) fails and leaves no temp files.
    QDir().mkpath(work("dir.cfg"));
    SeqFileWriter onDir(work("dir.cfg"));
    onDir.writeText("neu");
    EXPECT_FALSE(onDir.commit());
    EXPECT_EQ(bytes(work("keep.cfg")), "\"alt\"\r\n");
    EXPECT_EQ(QDir(workDir()).entryList(QDir::Files), QStringList({"keep.cfg"}));
}

// What a settings or layout file's reader holds a value to before a control takes it: a
// count, a size or a text no control takes would drive a loop or an allocation.
TEST(SettingsBounds, ValuesBeyondWhatTheControlTakesBecomeItsNearerEnd) {
    using Range = SettingsConversion::Range;
    const Range count{1, 999};
    // Digits too many for a 64-bit integer must still reach the nearer end instead of wrapping
    // round, and 99999abc is judged by its leading number.
    const struct {
        QString value;
        std::optional<Range> range;
        QString held;
    } cases[] = {
        {"99999999999999999999", count, "999"},
        {"-99999999999999999999", count, "1"},
        {"0", count, "1"},
        {"99999abc", count, "999"},
        {"  500 ", count, "  500 "}, // in range: kept as the file had it
        {"1.000", count, "1.000"},   // "." is the file's decimal point: one
        {"abc", count, "abc"},       // no number: the reader's conversion decides
        {"", count, ""},             // an empty item stays empty
        {"1E30", SettingsConversion::rangeOf("Width"), "150000"},
        {"-3E38", SettingsConversion::rangeOf("top"), "-150000"},
        {"1E30", SettingsConversion::rangeOf("FontSize"), "2048"},
        {"1E30", SettingsConversion::rangeOf("Caption"), "1E30"}, // a caption takes any text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        EXPECT_EQ(SettingsConversion::bounded(c.value, c.range), c.held);
    }
    // With no range given, the length is still limited: 70000 characters come back as
    // MaxTextLength.
    EXPECT_EQ(SettingsConversion::bounded(QString(70000, QChar('x'))).size(),
              SettingsConversion::MaxTextLength);
}
