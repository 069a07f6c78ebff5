/*
 * Pins the two rich-text hour tables and checks the template form that uses them. The tables are
 * compared first as raw markup, then as the lines a reader sees. For the form tests the fixture
 * makes two days, starts the planner and opens the form from the main window, so the tests can
 * work its buttons. One applies the colour schemes and sends the last through the settings file;
 * the other copies a day into the template and pastes it back over emptied fields.
 */
#include "tests/orbendal/views/ViewsFixture.h"

#include "orbendal/core/PlannerSettingsFile.h"
#include "orbendal/settings/Styles.h"
#include "orbendal/styles/HourTables.h"
#include "platform/forms/Application.h"
#include "platform/system/Rtf.h"

#include <QTextDocument>

namespace orbendal::test {

using namespace plat::forms;

namespace {

// Loads the markup into a document and reads it back, so comparisons see only the shown text.
// Paragraphs come back separated by a line feed, which the split into hours relies on.
QString plain(const QString& rtf) {
    QTextDocument doc;
    plat::sys::Rtf::toDocument(rtf, doc);
    return doc.toPlainText();
}

} // namespace

// The two hour tables as text, and as what they show: 24 hours, the light one with a
// blank after every time, the dark one only after 05:00 and 23:00.
TEST(HourTablesTest, TheTablesAreExactlyTheseTexts) {
    const QString light = HourTables::LightHourTable();
    EXPECT_TRUE(light.startsWith(QStringLiteral(
        "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}{\\f1\\froman\\fcharset2 "
        "Symbol;}"
        "{\\f2\\fswiss MS Sans Serif;}}{\\colortbl\\red0\\green0\\blue0;\\red255\\green255\\blue255;"
        "\\red0\\green0\\blue255;\\red255\\green128\\blue255;}\\deflang1033\\pard\\plain\\f2\\fs16\\cf0\\b "
        "00:00 \r"
        "\\par 01:00 \r")));
    // Colours count from 0 in the light table, so \cf2 is its third entry, blue: 06:00 to 18:00
    // are blue, and \cf0 returns to black at 19:00.
    EXPECT_TRUE(light.contains(
        QStringLiteral("\\par 05:00 \r\\par \\plain\\f2\\fs16\\cf2\\b 06:00 \r\\par 07:00 \r")));
    EXPECT_TRUE(
        light.endsWith(QStringLiteral("\\par 18:00 \r\\par \\plain\\f2\\fs16\\cf0\\b 19:00 \r\\par 20:00 "
                                      "\r\\par 21:00 \r\\par 22:00 \r\\par 23:00 \r\\par }")));
    // The three pieces above skip 02:00 to 04:00 and 08:00 to 17:00; one carriage return per hour
    // shows that none is missing or doubled there.
    EXPECT_EQ(light.count(QLatin1Char('\r')), 24);

    const QString dark = HourTables::DarkHourTable();
    // The blank in "05:00 \cf2" is text and is shown, while the one in "\cf3 06:00" only ends the
    // control word and is not.
    EXPECT_EQ(dark,
              QStringLiteral("{\\rtf1\\ansi\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss MS Sans Serif;}}"
                             "{\\colortbl ;\\red192\\green192\\blue192;\\red255\\green128\\blue255;"
                             "\\red0\\green255\\blue255;}\\viewkind4\\uc1\\pard\\cf1\\b\\f0\\fs16 00:00"
                             "\\par 01:00\\par 02:00\\par 03:00\\par 04:00\\par 05:00 \\cf2\\par \\cf3 06:00"
                             "\\par 07:00\\par 08:00\\par 09:00\\par 10:00\\par 11:00\\par 12:00\\par 13:00"
                             "\\par 14:00\\par 15:00\\par 16:00\\par 17:00\\par 18:00\\par \\cf1 19:00"
                             "\\par 20:00\\par 21:00\\par 22:00\\par 23:00 \\cf2\\par }"));

    const QStringList lightLines = plain(light).split(QLatin1Char('\n'));
    const QStringList darkLines = plain(dark).split(QLatin1Char('\n'));
    // Must stop the test when short, since the loop indexes up to 23. More lines are allowed
    // because both tables end with a \par after 23:00.
    ASSERT_GE(lightLines.size(), 24);
    ASSERT_GE(darkLines.size(), 24);
    for (int h = 0; h < 24; ++h) {
        const QString time = QStringLiteral("%1:00").arg(h, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(lightLines[h], time + QLatin1Char(' '));
        EXPECT_EQ(darkLines[h], h == 5 || h == 23 ? time + QLatin1Char(' ') : time);
    }
}

class DayTemplateTest : public ViewsTest {
protected:
    // The days must exist before the planner starts, and the click needs its main window.
    void SetUp() override {
        ViewsTest::SetUp();
        makeRows({{"10.03.2026", "Zehnter", "1000000", ""}, {"11.03.2026", "Elfter", "1000000", ""}});
        startPlanner();
        clickOn(hm().menubotao(1));
    }
    Styles& styles() { return forms().get<Styles>(); }
};

// The schemes colour all twelve boxes and the note and load their hour table; the
// template survives the settings file.
TEST_F(DayTemplateTest, StandardSchemesColourTheTemplateAndLoadTheirTable) {
    auto& s = styles();
    // The dark scheme has to stay last: the settings checks after the loop expect its colours and
    // table.
    const struct {
        Styles::Button* button;
        OleColor back, fore;
        QString table;
    } cases[] = {{&s.Command19, 0xFFFFFF, 0x000000, HourTables::LightHourTable()},
                 {&s.Command6, 0xC0C0C0, 0x000000, HourTables::LightHourTable()},
                 {&s.Command5, 0x000000, 0xFFFFFF, HourTables::DarkHourTable()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button->name().toStdString());
        retype(s.Text1(2), QStringLiteral("bleibt"));
        clickOn(*c.button);
        for (int k = 0; k <= 11; ++k) {
            EXPECT_EQ(s.Text1(k).backColor(), c.back);
            EXPECT_EQ(s.Text1(k).foreColor(), c.fore);
        }
        EXPECT_EQ(s.Bemerkung.backColor(), c.back);
        EXPECT_EQ(s.TemplateText, c.table);
        EXPECT_EQ(plain(s.Bemerkung.textRTF()), plain(c.table));
        EXPECT_EQ(s.Text1(2).text(), QStringLiteral("bleibt"));
    }
    // The settings file carries the texts and the colours of Text1(1) for all twelve.
    PlannerSettingsArray items;
    ASSERT_TRUE(PlannerSettingsFile::write(work(QStringLiteral("probe.cfg")), forms(), items).ok);
    ASSERT_TRUE(PlannerSettingsFile::read(work(QStringLiteral("probe.cfg")), items));
    EXPECT_EQ(items[41], QStringLiteral("bleibt"));
    // Black is 0; the scheme's white text colour would be 16777215.
    EXPECT_EQ(items[65], QStringLiteral("0"));
    EXPECT_EQ(plain(items[49]), plain(HourTables::DarkHourTable()));
}

// "Copy" takes the day's twelve fields and note; "Paste" on another day gives it the same,
// its title and date staying its own.
TEST_F(DayTemplateTest, CopyAndPasteCarryFieldsAndNoteOnly) {
    auto& s = styles();
    auto& w = hm();
    // Not in box order: 6 stands sixth here but lands in Text1(10). Title 1 and date 13 are left
    // out.
    const int fields[] = {5, 4, 14, 15, 16, 6, 8, 9, 10, 7, 12, 0};
    for (int f : fields)
        w.Feld(f).setText(QStringLiteral("F%1").arg(f));
    w.Bemerkung.setText(QStringLiteral("Notiz des Tages"));
    clickOn(s.Command23);
    EXPECT_EQ(s.Text1(0).text(), QStringLiteral("F5"));
    EXPECT_EQ(s.Text1(10).text(), QStringLiteral("F6"));
    EXPECT_EQ(s.Text1(11).text(), QStringLiteral("F0"));
    EXPECT_EQ(s.Bemerkung.text().trimmed(), QStringLiteral("Notiz des Tages"));

    // Emptied so that whatever is found after the paste can only come from the template.
    for (int f : fields)
        w.Feld(f).setText(QString());
    w.Bemerkung.setText(QString());
    const QString title = w.Feld(1).text(), date = w.Feld(13).text();
    clickOn(s.Command20);
    for (int f : fields)
        EXPECT_EQ(w.Feld(f).text(), QStringLiteral("F%1").arg(f)) << f;
    EXPECT_EQ(w.Bemerkung.text().trimmed(), QStringLiteral("Notiz des Tages"));
    EXPECT_EQ(w.Feld(1).text(), title);
    EXPECT_EQ(w.Feld(13).text(), date);
}

} // namespace orbendal::test
