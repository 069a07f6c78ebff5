/*
 * Pins the text formats of the phone code: numbers without the own area code, modem command lines,
 * call log lines and the dialer's settings file. The first three are checked as plain functions
 * from input to string. The settings file goes through the working folder, with a golden file as
 * the reference for every byte.
 */
#include "platform/system/Folders.h"
#include "tests/support/TestBase.h"
#include "velmora/phone/DialerSettingsFile.h"
#include "velmora/phone/ModemCommands.h"
#include "velmora/phone/PhoneLog.h"
#include "velmora/phone/PhoneNumbers.h"

#include <QFile>

namespace velmora::test {

namespace {

// A file that cannot be opened gives a marker text, so one that was never written does not pass as
// empty.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class PhoneFormatsTest : public suite::test::TestBase {};

TEST(PhoneNumbersTest, OwnAreaCodeAndOneSeparatorGo) {
    struct Case {
        const char* number;
        const char* code;
        const char* local;
    };
    const Case cases[] = {
        {"02132 987", "02132", "987"},
        {"02132/987", "02132", "987"},
        {"02132-98 76 54", "02132", "98 76 54"},
        {"02132987", "02132", "987"}, // a digit after the code is part of the number
        {"02132", "02132", ""},
        {"0213", "02132", "0213"},
        {"+49 2132 987", "02132", "+49 2132 987"},
        {"0211 987", "02132", "0211 987"},
        {"02132 123456789012345678901234", "02132", "123456789012345678901234"}, // never cut
        {"02132 987", "", "02132 987"},                                          // no own code
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(PhoneNumbers::StripOwnAreaCode(QString::fromUtf8(c.number), QString::fromUtf8(c.code)),
                  QString::fromUtf8(c.local));
    }
}

TEST(ModemCommandsTest, LinesFollowTheSettings) {
    ModemSettings s;
    // The line is AT, the speaker part M0, DT for tone dialling, the number as given and a
    // semicolon, which brings the modem back to command mode after dialling.
    EXPECT_EQ(ModemCommands::dialLine(s, "0211 55"), "ATM0DT0211 55;\r");
    EXPECT_EQ(ModemCommands::dialLine(s, ""), "ATM0DT;\r");
    EXPECT_EQ(ModemCommands::toneLine(s, "5"), "ATDT5;\r"); // no speaker part without a volume button
    EXPECT_EQ(ModemCommands::hangUpLine(s, false), "ATH;\r");
    EXPECT_EQ(ModemCommands::hangUpLine(s, true), "ATATZ;\r");
    EXPECT_EQ(ModemCommands::dialResetLine(s), "ATATZ\r");
    EXPECT_EQ(ModemCommands::resetLine(s), "ATZ\r");
    EXPECT_EQ(ModemCommands::lineSettings(s), "9600,N,8,1");
    s.low = s.mid = true; // the higher volume wins
    // Without tone the dial command changes from DT to DP, pulse dialling.
    s.tone = false;
    EXPECT_EQ(ModemCommands::dialLine(s, "1"), "ATL2DP1;\r");
    EXPECT_EQ(ModemCommands::toneLine(s, "#"), "ATL2DP#;\r");
    EXPECT_EQ(ModemCommands::speakerLine(s), "ATL2\r");
}

TEST(PhoneLogLineTest, NameTabNumberOrSeparator) {
    EXPECT_EQ(PhoneLog::line("Anna Meier", "0211 55", false), "Anna Meier\t0211 55");
    EXPECT_EQ(PhoneLog::line("", "0211", false), "\t0211");
    // The separator flag outweighs the name: Anna does not appear in the line.
    EXPECT_EQ(PhoneLog::line("Anna", "", true), "------------------------");
    const QString longer(45, QLatin1Char('x'));
    // Name and number are cut separately, 45 characters to 40 each, so the tab between them
    // survives.
    EXPECT_EQ(PhoneLog::line(longer, longer, false), QString(40, 'x') + "\t" + QString(40, 'x'));
}

TEST_F(PhoneFormatsTest, DefaultsWriteTheGoldenFileAndReadBack) {
    const QString golden = copyFixture("phone/dialer-defaults.cfg", "golden.cfg");
    DialerSettingsFile::Values read;
    // The return value is the number of items read: 46 for a whole file, 0 for one that does not
    // exist.
    ASSERT_EQ(DialerSettingsFile::read(golden, read), 46);
    EXPECT_EQ(read[2], "9600");
    EXPECT_EQ(read[10], "True");
    EXPECT_EQ(read[32], "AT");
    EXPECT_EQ(read[41], "3000");
    const QString out = work("dialer.cfg");
    // Writing back what was just read must give the same bytes, which pins order, quoting and line
    // ends along with the values.
    ASSERT_TRUE(DialerSettingsFile::write(out, read));
    EXPECT_EQ(contents(out), contents(golden));
}

TEST_F(PhoneFormatsTest, ShortDamagedAndQuotedFiles) {
    DialerSettingsFile::Values v;
    // This value shows that items the file does not reach are left as they were.
    v[20] = "kept";
    EXPECT_EQ(DialerSettingsFile::read(work("none.cfg"), v), 0);
    EXPECT_EQ(v[20], "kept");

    QFile shortFile(work("short.cfg"));
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    // Items count from 1, so 19200 on the second line lands in v[2]. The file breaks off inside
    // the third item, which still counts, hence 3.
    shortFile.write("\"\"\r\n\"19200\"\r\n\"E");
    shortFile.close();
    EXPECT_EQ(DialerSettingsFile::read(work("short.cfg"), v), 3);
    EXPECT_EQ(v[2], "19200");
    EXPECT_EQ(v[20], "kept");

    // Names with commas and quotes survive; the file never gets an unbalanced quote.
    DialerSettingsFile::Values w;
    w[38] = "Meier, \"Anna\"";
    w[19] = "reserved items are written empty";
    ASSERT_TRUE(DialerSettingsFile::write(work("q.cfg"), w));
    DialerSettingsFile::Values back;
    ASSERT_EQ(DialerSettingsFile::read(work("q.cfg"), back), 46);
    EXPECT_TRUE(back[38].startsWith("Meier, "));
    // The inner quotes may come back as another character, but one for one, so the length stays
    // the same.
    EXPECT_EQ(back[38].size(), w[38].size());
    EXPECT_EQ(back[19], "");
    EXPECT_EQ(contents(work("q.cfg")).count('"') % 2, 0);

    QString error;
    // The folder does not exist, so the write must fail and give its reason in error.
    EXPECT_FALSE(DialerSettingsFile::write(work("missing-folder/dialer.cfg"), w, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
} // namespace velmora::test
