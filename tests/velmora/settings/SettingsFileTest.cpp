/*
 * Checks the settings file of 196 items in both directions: reading it into an array, applying the
 * array to the windows, and writing the windows' values out again. An item table decides where
 * each value comes from and how it is encoded. FakeControls takes the place of the windows, so a
 * test decides which control properties exist and can see what happens when one is missing. Items
 * are numbered from 1, and their order in the file is their number, so a lost or added item would
 * shift the ones after it.
 */
#include "tests/support/TestBase.h"
#include "tests/velmora/settings/FakeControls.h"

#include "velmora/settings/ApplySettings.h"
#include "velmora/settings/SettingsFile.h"
#include "velmora/settings/SettingsItems.h"

#include <QFile>

using namespace velmora::settings;
using velmora::settings::test::FakeControls;

namespace {

// A file that cannot be opened reads as empty, so the tests first assert that the write succeeded
// before they look at the bytes.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The text after the last LF is empty and is dropped, or it would count as one more item:
// "a\r\nb\r\n" splits into "a\r", "b\r" and "", and comes back as "a" and "b". The last byte of
// each line is cut without looking at it, so the input must use CRLF throughout.
QList<QByteArray> lines(const QByteArray& bytes) {
    QList<QByteArray> l = bytes.split('\n');
    if (!l.isEmpty() && l.back().isEmpty())
        l.removeLast();
    for (auto& line : l)
        line.chop(1); // the CR
    return l;
}

QString dataFile(const QString& name) {
    return QStringLiteral(SETTINGS_TEST_DATA "/") + name;
}

class SettingsFileTest : public suite::test::TestBase {};

} // namespace

TEST(SettingsItemsTest, TableHasTheCountsOfEachEncodingAndSource) {
    const auto& items = settingsItems();
    int text = 0, boolean = 0, integer = 0, longs = 0, single = 0, carried = 0, empty = 0, literal = 0;
    // The item number is also the index, so counting starts at 1. A misplaced item stops the test,
    // because the counts and lookups below would then mean little.
    for (int n = 1; n <= SettingsItemCount; ++n) {
        ASSERT_EQ(items[n].number, n);
        switch (items[n].encoding) {
        case Encoding::Text:
            ++text;
            break;
        case Encoding::Boolean:
            ++boolean;
            break;
        case Encoding::Integer:
            ++integer;
            break;
        case Encoding::Long:
            ++longs;
            break;
        case Encoding::Single:
            ++single;
            break;
        }
        // A comparison adds 1 or 0, so this counts the items of that source.
        carried += items[n].source == Source::Carried;
        empty += items[n].source == Source::Empty;
        literal += items[n].source == Source::Literal;
    }
    // The five encodings add up to all items: 151 + 23 + 9 + 8 + 5 = 196. The three sources
    // counted below make 84, which leaves 112 items with some other source.
    EXPECT_EQ(text, 151);
    EXPECT_EQ(boolean, 23);
    EXPECT_EQ(integer, 9);
    EXPECT_EQ(longs, 8);
    EXPECT_EQ(single, 5);
    EXPECT_EQ(carried, 68);
    EXPECT_EQ(empty, 13);
    EXPECT_EQ(literal, 3);
    EXPECT_EQ(items[132].control.path(), "config.prefeld(0)");
    EXPECT_EQ(items[194].property, "ForeColor");
}

// The fixture read, applied to the windows and written again gives the same bytes.
TEST_F(SettingsFileTest, FixtureReadAppliedAndWrittenBackIsUnchanged) {
    const QString fixture = dataFile("velmora.cfg");
    SettingsArray settings;
    ASSERT_TRUE(SettingsFile::read(fixture, settings));
    EXPECT_EQ(settings[22], QString::fromUtf8("Geschäftlich"));
    // The array holds booleans as True and False, while the file spells them #TRUE# and #FALSE#.
    EXPECT_EQ(settings[32], "True");
    EXPECT_EQ(settings[57], "-60");
    EXPECT_EQ(settings[122], "8.25");
    EXPECT_EQ(settings[194], "-2147483633");

    FakeControls controls;
    // Each control that is written to comes into being, so nothing is skipped as missing and the
    // writer later finds the values that were applied.
    controls.autoCreate = true;
    std::array<QString, 9> typeNames;
    const auto applied = ApplySettings(controls, settings, typeNames).run();
    EXPECT_TRUE(applied.skipped.isEmpty()) << applied.skipped.join('\n').toStdString();
    // What the main window's load and the serial-letter window put back themselves.
    controls.put("config.Text20.Text", settings[79]);
    controls.put("config.Text21.Text", settings[80]);
    controls.put("mala.Label7.Caption", settings[83]);

    const QString out = work("velmora.cfg");
    const auto written = SettingsFile::write(out, controls, settings);
    ASSERT_TRUE(written.ok) << written.error.toStdString();
    EXPECT_TRUE(written.missing.isEmpty()) << written.missing.join('\n').toStdString();
    // Comparing bytes covers the order, quoting, text encoding, number format and line ends of all
    // items in one step.
    EXPECT_EQ(readBytes(out), readBytes(fixture));
}

TEST_F(SettingsFileTest, WriterEncodesEachKindOfValue) {
    FakeControls controls;
    controls.put("Hauptmaske.Top", 0.0);
    // The controls hold positions as doubles, but the file gets -60 without a decimal part. The
    // font size below keeps its fraction, 8.25.
    controls.put("Hauptmaske.Left", -60.0);
    controls.put("Hauptmaske.Height", 8640.0);
    controls.put("Hauptmaske.Width", 11520.0);
    controls.put("Hauptmaske.feld(0).FontSize", 8.25);
    controls.put("Hauptmaske.feld(0).FontBold", true);
    controls.put("config.SSCheck4.Value", true);
    controls.put("config.SSCheck5.Value", false);
    controls.put("config.Text1.Text", QString::fromUtf8("Er sagte \"Grüß Gott\", dann"));
    controls.put("config.Label34.ForeColor", -2147483633);
    controls.put("etiquet.Check3.Value", 2);
    controls.put("Hauptmaske.beschreibungnum(0).Caption", "Privat-Mail");
    SettingsArray settings;
    // Item 14 is written from the array, with its leading space kept inside the quotes. The
    // "stale" of item 178 must not reach the file, where that line is an empty string.
    settings[14] = " 1, 2";
    settings[178] = "stale";

    const QString out = work("x.cfg");
    const auto result = SettingsFile::write(out, controls, settings);
    ASSERT_TRUE(result.ok);
    const auto l = lines(readBytes(out));
    // An item whose control is missing still gets its line; without it the reader would assign the
    // later values to the wrong items.
    ASSERT_EQ(l.size(), 196);
    // Quotes inside a text are written as byte \x94, the closing curly quote of Windows-1252, so
    // that they cannot end the string early. Letters such as ü take one byte there, \xfc, and not
    // the two of UTF-8.
    struct {
        int item;
        QByteArray line;
    } cases[] = {
        {56, "0"},
        {57, "-60"},
        {106, "8640"},
        {107, "11520"},
        {122, "8.25"},
        {123, "#TRUE#"},
        {32, "#TRUE#"},
        {33, "#FALSE#"},
        {45, "\"Er sagte \x94Gr\xfc\xdf Gott\x94, dann\""},
        {194, "-2147483633"},
        {38, "2"},
        {14, "\" 1, 2\""},
        {166, "\"E-Mail 1:\""},
        {168, "\"Homepage:\""},
        {178, "\"\""},
        {189, "\"\""},
        {1, "\"\""}, // missing control, empty element
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(l[c.item - 1], c.line);
    }
    // A missing control is reported with its item number and path but does not make the write
    // fail.
    EXPECT_TRUE(result.missing.contains("1 etiquet.Text5.Text"));
    EXPECT_FALSE(result.missing.join(' ').contains("Hauptmaske.Left"));
}

TEST_F(SettingsFileTest, ShortFileFillsWhatItHasAndMissingFileChangesNothing) {
    QFile f(work("short.cfg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // These are four items on five lines: the comma does not split the first one, and the line
    // break inside the quotes belongs to item 4.
    f.write("\"a, b\"\r\n#FALSE#\r\n-12\r\n\"multi\r\nline\"\r\n");
    f.close();
    SettingsArray settings;
    // The file ends before item 5, and the reader must leave elements it does not reach as they
    // are.
    settings[5] = "kept";
    ASSERT_TRUE(SettingsFile::read(work("short.cfg"), settings));
    EXPECT_EQ(settings[1], "a, b");
    EXPECT_EQ(settings[2], "False");
    EXPECT_EQ(settings[3], "-12");
    EXPECT_EQ(settings[4], "multi\r\nline");
    EXPECT_EQ(settings[5], "kept");

    EXPECT_FALSE(SettingsFile::read(work("none.cfg"), settings));
    EXPECT_EQ(settings[1], "a, b");
}

TEST_F(SettingsFileTest, WriteIntoAFolderThatCannotBeMadeIsReported) {
    // A plain file takes the name that the path needs as a folder, so the folder cannot be created
    // whatever rights the test runs with.
    QFile blocker(work("notafolder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    FakeControls controls;
    SettingsArray settings;
    const auto result = SettingsFile::write(work("notafolder/velmora.cfg"), controls, settings);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
}
