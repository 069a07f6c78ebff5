/*
 * Checks how the array of stored settings is carried over to the controls of the program's
 * windows, using fake controls that record what is written to them. Each test starts from the
 * settings file of the test data, changes a few items, calls apply() and compares control values,
 * the list of skipped items and the settings themselves. Applying can also correct the array, so a
 * test that applies several times sets its item anew for each round.
 */
#include "tests/support/TestBase.h"
#include "tests/velmora/settings/FakeControls.h"

#include "velmora/settings/ApplySettings.h"
#include "velmora/settings/SettingsFile.h"

using namespace velmora::settings;
using velmora::settings::test::FakeControls;

namespace {

class ApplySettingsTest : public suite::test::TestBase {
protected:
    void SetUp() override {
        TestBase::SetUp();
        ASSERT_TRUE(SettingsFile::read(QStringLiteral(SETTINGS_TEST_DATA "/velmora.cfg"), settings));
        // A control that is not there yet is created on use, so tests need not set up each window.
        // With false, missing controls are reported as skipped.
        controls.autoCreate = true;
    }
    // Builds a new ApplySettings for each call but keeps the same controls, so values and recorded
    // writes from earlier calls remain.
    ApplySettings::Result apply() { return ApplySettings(controls, settings, typeNames).run(); }
    QVariant v(const char* path) const { return controls.value(QString::fromLatin1(path)); }

    SettingsArray settings;
    std::array<QString, 9> typeNames;
    FakeControls controls;
};

} // namespace

TEST_F(ApplySettingsTest, ProgressClosesWindowsAndSetsTypeNames) {
    const auto r = apply();
    EXPECT_TRUE(r.skipped.isEmpty()) << r.skipped.join(';').toStdString();
    EXPECT_EQ(controls.unloaded,
              QStringList({"Message", "mala", "malasp", "Schnellsuchen", "DIALER", "Form3", "Form3"}));
    QStringList widths;
    // The final value would show only 7000, so the steps of the progress bar are taken from the
    // log of writes. The prefix is 22 characters long, and mid(22) leaves the number.
    for (const QString& w : controls.writes)
        if (w.startsWith("AboutBox.Label5.Width="))
            widths << w.mid(22);
    EXPECT_EQ(widths.join(' '), "1000 2000 3000 4000 5000 6000 6250 6500 6800 7000");
    EXPECT_EQ(v("AboutBox.Label6.Caption").toString(), "Alle Einstellungen sind geladen");
    EXPECT_EQ(typeNames[1], QString::fromUtf8("Geschäftlich"));
    EXPECT_EQ(v("Hauptmaske.Typenliste(1).Caption").toString(), QString::fromUtf8("Geschäftlich"));
    EXPECT_EQ(v("Hauptmaske.progshow.Caption").toString(), "Zusatzprogramm: C:\\Programme\\rechner.exe");
    EXPECT_EQ(v("Hauptmaske.beschreibung(24).BackColor").toInt(), 12632256);
    EXPECT_EQ(v("Hauptmaske.beschreibungnum(2).Caption").toString(), "Homepage:");
    EXPECT_FALSE(v("Hauptmaske.AdresseLoeschen.Enabled").toBool());
    EXPECT_EQ(v("Hauptmaske.feld(22).FontSize").toDouble(), 8.25);
    EXPECT_EQ(v("Hauptmaske.Ramal.Height").toInt(), 256);
    EXPECT_TRUE(v("Hauptmaske.Image2.Visible").toBool());
}

// An empty settings array (no file read yet) no longer stops at the first option: each
// damaged item is skipped and the rest is applied.
TEST_F(ApplySettingsTest, AllItemsEmptySkipsEachDamagedItemAndGoesOn) {
    // Discards what SetUp() read. An empty item is neither a truth value, a colour nor an option
    // number, so such items land in the skipped list.
    settings = {};
    const auto r = apply();
    EXPECT_TRUE(r.skipped.contains("item 69 config.Check3D6.Value"));
    EXPECT_TRUE(r.skipped.contains("item 90 Hauptmaske.feld(0).BackColor"));
    EXPECT_TRUE(r.skipped.contains("item 65 Form3.Option3D1.Value"));
    EXPECT_EQ(v("config.Text12.Text").toString(), "20");
    // The 20 goes to the control alone and the item stays empty, whereas items 12 and 13 below are
    // themselves set to 1.
    EXPECT_TRUE(settings[136].isEmpty());
    EXPECT_EQ(v("Hauptmaske.currentindex.Caption").toString(), "21");
    EXPECT_EQ(v("Hauptmaske.Label5.Caption").toString(), "A - Z");
    EXPECT_EQ(v("Hauptmaske.progshow.Caption").toString(), "Zusatzprogramm: ");
    EXPECT_EQ(v("AboutBox.Label5.Width").toInt(), 7000);
    EXPECT_EQ(settings[12], "1");
    EXPECT_EQ(settings[13], "1");
}

TEST_F(ApplySettingsTest, DamagedItemKeepsItsControlAndTheNextOneIsApplied) {
    // A known value beforehand shows that the damaged item leaves the control untouched instead of
    // writing a default.
    controls.put("etiquet.Infoforecolor.BackColor", 42);
    settings[75] = "rot";
    settings[33] = "vielleicht";
    const auto r = apply();
    // Comparing the whole joined text also proves that no other item was skipped.
    EXPECT_EQ(r.skipped.join(';'), "item 33 config.SSCheck5.Value;item 75 etiquet.Infoforecolor.BackColor");
    EXPECT_EQ(v("etiquet.Infoforecolor.BackColor").toInt(), 42);
    EXPECT_TRUE(v("config.SSCheck6.Value").toBool());
    EXPECT_EQ(v("etiquet.Campoforecolor.BackColor").toInt(), 8421504);
}

TEST_F(ApplySettingsTest, LabelCountFallsBackToOne) {
    // The text box shows the item as it was, while the stored item and the scroll bar are
    // corrected. For "0" the box shows 0, but 1 is stored and scrolled to; "2.5" stays stored and
    // gives the scroll bar 2.
    struct {
        const char* item;
        const char* stored;
        int scroll;
    } cases[] = {{"0", "1", 1}, {"", "1", 1}, {"abc", "1", 1}, {"2.5", "2.5", 2}, {"3", "3", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        settings[12] = c.item;
        apply();
        EXPECT_EQ(v("etiquet.Quantidade.Text").toString(), c.item);
        EXPECT_EQ(settings[12], c.stored);
        EXPECT_EQ(v("etiquet.HScroll2.Value").toInt(), c.scroll);
    }
}

TEST_F(ApplySettingsTest, SortIndexAndDirection) {
    // Label and option fall back separately: "0" shows 21 yet chooses option 0, an empty item
    // shows 21 and chooses none, and "30" is shown although no such option exists.
    struct {
        const char* item65;
        const char* caption;
        int option; // -1: no option element chosen
    } cases[] = {{"7", "7", 7}, {"0", "21", 0}, {"", "21", -1}, {"30", "30", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item65);
        // The writes of the round before would otherwise be counted as a choice of this one.
        controls.writes.clear();
        controls.refused << "Form3.Option3D1(30).Value"; // the array ends at 22
        settings[65] = c.item65;
        apply();
        EXPECT_EQ(v("Hauptmaske.currentindex.Caption").toString(), c.caption);
        const bool chosen = controls.writes.filter("Form3.Option3D1(").size() == 1;
        EXPECT_EQ(chosen, c.option >= 0);
        if (c.option >= 0) {
            EXPECT_TRUE(
                controls.writes.contains(QStringLiteral("Form3.Option3D1(%1).Value=true").arg(c.option)));
        }
    }
    // The comparison is exact, so "true" in small letters counts as A - Z. The first pair fixes
    // the element type for the others.
    for (auto [item, caption] :
         {std::pair{"True", "Z - A"}, {"true", "A - Z"}, {"False", "A - Z"}, {"", "A - Z"}}) {
        SCOPED_TRACE(item);
        settings[66] = item;
        apply();
        EXPECT_EQ(v("Hauptmaske.Label5.Caption").toString(), caption);
    }
}

TEST_F(ApplySettingsTest, EqualFieldColoursFallBackToBlackOnWhite) {
    // Text and background in the same colour would be unreadable, so the fields get white,
    // 16777215, behind black, 0.
    settings[90] = settings[91] = "255";
    apply();
    EXPECT_EQ(v("Hauptmaske.feld(5).BackColor").toInt(), 16777215);
    EXPECT_EQ(v("Hauptmaske.feld(5).ForeColor").toInt(), 0);
    // Partido and Ramal get the item colours again with their fonts.
    EXPECT_EQ(v("Hauptmaske.Partido.BackColor").toInt(), 255);
    EXPECT_EQ(v("Hauptmaske.Ramal.ForeColor").toInt(), 255);
    EXPECT_EQ(v("Hauptmaske.Bildschutz.BackColor").toInt(), 255);
}

TEST_F(ApplySettingsTest, FontSizeTextColumnsAndGridOption) {
    // A point is the decimal sign when reading and a comma when showing, so "8.5" becomes 8,5
    // while "8,5" ends at the comma and gives 8. Blanks are passed over: " 1 2" gives 12.
    struct {
        const char* item74;
        const char* shown;
    } sizes[] = {{"8.5", "8,5"}, {"8,5", "8"}, {"", "0"}, {" 1 2", "12"}};
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.item74);
        settings[74] = c.item74;
        apply();
        EXPECT_EQ(v("etiquet.InfoFontsize.Text").toString(), c.shown);
    }
    // A single blank is not empty, so the default of 20 does not replace it.
    settings[136] = " ";
    // Items 175 and 162 hold opposite values in both rounds, and the visibility agrees with item
    // 175 each time.
    settings[175] = "False";
    settings[162] = "True";
    apply();
    EXPECT_EQ(v("config.Text12.Text").toString(), " ");
    EXPECT_FALSE(v("config.Check3D9.Visible").toBool());
    settings[175] = "True";
    settings[162] = "False";
    apply();
    EXPECT_TRUE(v("config.Check3D9.Visible").toBool());
}

TEST_F(ApplySettingsTest, UnreadablePictureIsSkippedAndTheImageStillShown) {
    controls.unreadablePictures << settings[125];
    const auto r = apply();
    // One item feeds two pictures, so the same number is reported once for each control.
    EXPECT_EQ(r.skipped.join(';'), "item 125 AboutBox.Image3.Picture;item 125 Hauptmaske.Image2.Picture");
    // Failed attempts are recorded too, which shows that the second picture was still tried after
    // the first had failed.
    EXPECT_EQ(controls.pictures.size(), 2);
    EXPECT_TRUE(v("Hauptmaske.Image2.Visible").toBool());
    EXPECT_FALSE(v("AboutBox.Image3.Stretch").toBool());
}

TEST_F(ApplySettingsTest, PicturesLoadOnlyWithAPathAndMissingWindowsAreReported) {
    settings[125] = "";
    controls.autoCreate = false;
    // The one control that exists. It starts as false, so the true below must come from the
    // settings, and it accounts for the single applied item.
    controls.put("config.SSCheck4.Value", false);
    const auto r = apply();
    // Without a path the picture in AboutBox is not touched, while Image2 is given an empty one.
    EXPECT_EQ(controls.pictures, QStringList({"Hauptmaske.Image2="}));
    EXPECT_TRUE(v("config.SSCheck4.Value").toBool());
    EXPECT_TRUE(r.skipped.contains("item 1 etiquet.Text5.Text"));
    EXPECT_EQ(r.applied, 1);
}
