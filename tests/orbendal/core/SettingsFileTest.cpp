/*
 * Tests Plenvo.CFG, the file of 106 settings, one to a line, that the planner reads at start and
 * writes when it is left. Some tests run the planner, leave it, set everything up again and
 * compare the next run with the first. Others write a short, outsized or differently named file by
 * hand before start(). Item numbers count from 1, as in PlannerSettings, while lists read from or
 * written to the file count from 0, so item 95 is items[94].
 */
#include "tests/orbendal/core/PlannerFixture.h"

#include "orbendal/core/Orbendal.h"
#include "orbendal/core/PlannerSettingsFile.h"
#include "orbendal/settings/Styles.h"
#include "platform/forms/ScriptedDialogs.h"
#include "platform/system/SeqFileReader.h"
#include "tests/support/OnScreen.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QPalette>
#include <QWidget>

namespace orbendal::test {

namespace {

QByteArray readBytes(const QString& path) {
    QFile f(path);
    // A file that cannot be opened looks like an empty one, so a caller has to rule out an empty
    // result before comparing two reads.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Adds whole program runs to the planner fixture, so that one test can write the settings file and
// read it back in a later run.
class SettingsFileTest : public PlannerTest {
protected:
    // One run of the program: start, then leave through the immediate exit.
    void runAndLeave(const std::function<void()>& between = {}) {
        ASSERT_EQ(start(), StartupResult::Running);
        if (between)
            between();
        // Leaving is what writes the settings file, so changes made in between reach it only
        // through this click.
        clickOn(hm().SSCommand1);
        ASSERT_TRUE(forms().ended());
    }
    // Gives the next run fresh forms and settings in memory. The tests count on the working folder
    // keeping its files, since the day table is not made again and the settings file is what they
    // compare.
    void restartRuntime() {
        TearDown();
        SetUp();
    }
};

TEST_F(SettingsFileTest, WhatOneRunWritesTheNextRunWritesAgainByteForByte) {
    makeDays({{"14.03.2026", "Heute"}});
    runAndLeave([this] {
        auto& w = hm();
        w.Text1.setText("Arbeit");
        w.Text7.setText("Privat \"zuhause\"");
        auto& st = forms().get<Styles>();
        st.Text1(0).setText("Büro");
        st.Text1(11).setText("Schlüssel");
        st.Check3d2.setValue(1);
        st.Bemerkung.setText("00:00\n14:00 \"Termin\"");
        // These two go straight into the settings array, not through a control, and must still
        // reach the file.
        om().PlannerSettings[95] = "3";
        om().PlannerSettings[100] = "aufbewahrt";
    });
    const QByteArray first = readBytes(work("Plenvo.CFG"));
    ASSERT_FALSE(first.isEmpty());

    QStringList items;
    ASSERT_TRUE(plat::sys::SeqFileReader::readAll(work("Plenvo.CFG"), items));
    ASSERT_EQ(items.size(), 106);
    EXPECT_EQ(items[0], "Arbeit");
    EXPECT_EQ(items[19], "") << "item 20 is always empty";
    EXPECT_EQ(items[38], "Büro");
    // A bare quote would end the quoted item early. In RTF it can be written as \'22, hexadecimal
    // 22 being the quote's character code.
    EXPECT_TRUE(items[48].contains("\\'22")) << "a quote in the note template survives as its RTF escape";
    EXPECT_EQ(items[94], "3");
    EXPECT_EQ(items[99], "aufbewahrt");
    EXPECT_EQ(items[13], "True");

    restartRuntime();
    runAndLeave([this] {
        EXPECT_EQ(hm().Typenliste(0).caption(), "Arbeit");
        EXPECT_EQ(forms().get<Styles>().Text1(11).text(), "Schlüssel");
        EXPECT_TRUE(forms().get<Styles>().Bemerkung.text().contains("14:00 \"Termin\""));
    });
    // Comparing bytes also catches a value that reads back correctly but is written in another
    // form the second time.
    EXPECT_EQ(readBytes(work("Plenvo.CFG")), first);
}

TEST_F(SettingsFileTest, TheExtraFieldsOpenAtStartWhenTheyWereOpenBefore) {
    makeDays({{"14.03.2026", "Heute"}});
    runAndLeave([this] {
        // The button's caption tells the state: "V" while the extra fields are hidden, "E" once
        // they are open.
        EXPECT_EQ(hm().Command1.caption(), "V");
        EXPECT_FALSE(hm().Feld(0).visible());
        clickOn(hm().Command1);
        EXPECT_EQ(forms().get<Styles>().Check3d1.value(), 1);
    });
    restartRuntime();
    runAndLeave([this] {
        EXPECT_EQ(hm().Command1.caption(), "E");
        EXPECT_TRUE(hm().Feld(0).visible());
        // Being visible is not enough: the field must also lie below the note box, not on top of
        // it.
        EXPECT_GE(hm().Feld(5).top(), hm().Bemerkung.top() + hm().Bemerkung.height());
    });
}

// The clock display is written from one of its labels and applied to all of them: a restart
// shows it as the run before it did, in the same drawn font and colours.
TEST_F(SettingsFileTest, TheClockDisplayLooksAfterARestartAsItDidBefore) {
    makeDays({{"14.03.2026", "Heute"}});
    // Describes each control of the clock in one line of text, so that two runs can be compared as
    // lists and a failure names the control that differs.
    const auto look = [this] {
        QStringList out;
        for (const char* name :
             {"Panel3D2", "Label14", "dia", "Label4", "Label15", "ano", "Label20", "label1"}) {
            plat::forms::Control& c = *hm().control(QString::fromLatin1(name));
            const QWidget& w = *c.widget();
            // QFontInfo gives the font actually used for drawing, which can differ from the one
            // requested.
            const QFontInfo drawn(w.font());
            out << QStringLiteral("%1: %2 %3px bold %4 italic %5, %6 on %7")
                       .arg(QString::fromLatin1(name), drawn.family())
                       .arg(drawn.pixelSize())
                       .arg(drawn.bold())
                       .arg(drawn.italic())
                       .arg(w.palette().color(QPalette::WindowText).name(),
                            w.autoFillBackground() ? w.palette().color(QPalette::Window).name()
                                                   : QStringLiteral("its panel"));
        }
        return out;
    };
    QStringList first;
    runAndLeave([&] { first = look(); });
    restartRuntime();
    QStringList second;
    runAndLeave([&] { second = look(); });
    EXPECT_EQ(second, first);
    // The second run started from the first one's file and wrote its own. A third run, again
    // compared with the first, shows a change that only builds up by rewriting.
    restartRuntime();
    QStringList third;
    runAndLeave([&] { third = look(); });
    EXPECT_EQ(third, first);
}

TEST_F(SettingsFileTest, AShortOrDamagedFileKeepsTheDesignedValuesOfWhatItLacks) {
    makeDays({{"14.03.2026", "Heute"}});
    QFile f(work("Plenvo.CFG"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The third item lacks its closing quote and line end, as if writing had stopped in the
    // middle; the items after it are missing altogether.
    f.write("\"Arbeit\"\r\n\"Sport\"\r\n\"unterbrochen");
    f.close();
    ASSERT_EQ(start(), StartupResult::Running);
    auto& w = hm();
    EXPECT_EQ(w.Typenliste(0).caption(), "Arbeit");
    EXPECT_EQ(w.Typenliste(1).caption(), "Sport");
    EXPECT_EQ(w.Typenliste(3).caption(), "") << "a missing text item becomes empty";
    // The day itself comes from the table, so it must show however little the settings file holds.
    EXPECT_EQ(w.Feld(1).text(), "Heute");
    EXPECT_EQ(w.Label17.caption(), "");
}

// Sizes, places and font sizes no window can take are held to what it can: a window of
// 1E30 twips made the planner allocate without end.
TEST_F(SettingsFileTest, OutsizedPlacesSizesAndFontsAreHeldAndThePlannerStarts) {
    makeDays({{"14.03.2026", "Heute"}});
    const struct {
        int item;
        const char* value;
    } items[] = {{84, "1E30"},  {85, "99999999999999999999"},
                 {12, "-1E30"}, {8, "1E30"}, // a type caption, also the size of the day list
                 {35, "1E30"},  {93, "3E38"}};
    // Every item starts as an empty quoted text; the chosen ones are then replaced by bare
    // numbers. Item 84 goes to lines[83].
    QByteArrayList lines(106, "\"\"");
    for (const auto& it : items)
        lines[it.item - 1] = it.value;
    QFile f(work("Plenvo.CFG"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // join() only puts line ends between the items, so the last one gets its own here.
    f.write(lines.join("\r\n") + "\r\n");
    f.close();
    ASSERT_EQ(start(), StartupResult::Running);
    auto& w = hm();
    EXPECT_TRUE(w.isShown());
    // At 15 twips to the pixel, 150000 twips are 10,000 pixels.
    EXPECT_LE(w.width(), 150000);
    EXPECT_LE(w.height(), 150000);
    EXPECT_GE(w.top(), -150000);
    EXPECT_LE(w.Label14.fontSize(), 2048);
    // The held value also replaces the outsized one in the settings array, even for item 8, which
    // doubles as a caption.
    EXPECT_EQ(om().PlannerSettings[84], "150000");
    EXPECT_EQ(om().PlannerSettings[8], "150000");
}

// The largest places and sizes a damaged file keeps (a window of 10,000 pixels held 430 MB
// of drawing memory): every window the file places or sizes opens inside the screen, as
// the designed windows of a first start do.
TEST_F(SettingsFileTest, EveryWindowTheFilePlacesOrSizesFitsTheScreen) {
    makeDays({{"14.03.2026", "Heute"}});
    // For each window, the numbers of the items that place it and of those that size it.
    const struct {
        const char* window;
        std::initializer_list<int> places, sizes;
    } windows[] = {{"Hauptmaske", {12, 13}, {84, 85}},
                   {"search", {16, 17}, {}},
                   {"malasp", {24, 25}, {8, 26}},
                   {"Form2", {15, 21, 67, 68}, {64, 93, 94}},
                   {"mesviewer", {91, 92}, {}}};
    QByteArrayList lines(106, "\"\"");
    // Flips with each place item and carries on from window to window: item 12 gets 1E30, item 13
    // gets -1E30, item 16 gets 1E30 again.
    bool far = false;
    for (const auto& w : windows) {
        // Some far before the screen, some far beyond it.
        for (int item : w.places)
            lines[item - 1] = (far = !far) ? "1E30" : "-1E30";
        for (int item : w.sizes)
            lines[item - 1] = "1E30";
    }
    QFile f(work("Plenvo.CFG"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(lines.join("\r\n") + "\r\n");
    f.close();
    ASSERT_EQ(start(), StartupResult::Running);
    ASSERT_TRUE(hm().isShown());
    for (const auto& w : windows) {
        const plat::forms::Form* form = forms().loadedByName(QString::fromLatin1(w.window));
        // All five windows must be loaded once the planner has started; otherwise there would be
        // no position to check.
        ASSERT_NE(form, nullptr) << w.window;
        // An empty text means that no part of the window lies off the screen.
        EXPECT_EQ(suite::test::offScreen(*form), QString());
    }
}

TEST_F(SettingsFileTest, TheFileIsOneWhateverTheCaseOfItsName) {
    makeDays({{"14.03.2026", "Heute"}});
    // Only the extension's case differs from the name used in the other tests.
    QFile f(work("Plenvo.cfg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\"Klein\"\r\n");
    f.close();
    runAndLeave([this] { EXPECT_EQ(hm().Typenliste(0).caption(), "Klein"); });
    const QStringList files = QDir(workDir()).entryList({"*.cfg", "*.CFG"}, QDir::Files);
    // A single entry shows that leaving the planner rewrote the existing file and did not put a
    // Plenvo.CFG beside it.
    EXPECT_EQ(files, QStringList({"Plenvo.cfg"}));
    QStringList items;
    ASSERT_TRUE(plat::sys::SeqFileReader::readAll(work("Plenvo.cfg"), items));
    // One item was written by hand, so 106 proves that the planner has saved the file since.
    EXPECT_EQ(items.size(), 106);
}

TEST_F(SettingsFileTest, AFailedWriteIsReportedAndTheProgramStillEnds) {
    makeDays({{"14.03.2026", "Heute"}});
    // A folder in the file's place cannot be replaced by the new file.
    ASSERT_TRUE(QDir().mkpath(work("Plenvo.CFG")));
    // Scripted before the run, because the message appears while the planner is being left.
    dialogs().answerMsgBox(plat::forms::vbOK, "Die Einstellungen konnten nicht gespeichert werden");
    // runAndLeave() itself asserts that the program has ended, which is the second half of this
    // test.
    runAndLeave();
    EXPECT_TRUE(QFileInfo(work("Plenvo.CFG")).isDir());
}

} // namespace orbendal::test
