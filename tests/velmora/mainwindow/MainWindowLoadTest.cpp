/*
 * Checks what the main window takes over while it loads: settings items, decimal separator, sort
 * order, title and size. kItems goes into the settings file, the first hm() loads the window, and
 * kTargets lists properties where the values must turn up afterwards. A second test loads without
 * a settings file and expects the designed values; the last one calls the rules for sort fields
 * and titles directly, with no window.
 */
#include "tests/support/AddressDatabase.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/velmora/mainwindow/MainWindowFixture.h"

#include "platform/db/OrderIndex.h"
#include "platform/system/ProfileFile.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/MainWindowLoad.h"
#include "velmora/selection/replay.h"
#include "velmora/settings/config.h"

namespace velmora::test {

namespace {

// The fixture settings file: one distinct value per item the load applies.
const QMap<int, QString> kItems = {
    {21, "Kunde"},     {27, "Privat"},  {29, "2"},        {30, "255"},
    {31, "Zuletzt"},   {32, "True"},    {36, "False"},    {56, "600"},
    {57, "900"},       {65, "5"},       {66, "True"},     {79, "Vorlage"},
    {81, "12632256"},  {82, "8421504"}, {90, "16777215"}, {91, "128"},
    {106, "11000"},    {107, "14000"},  {114, "300"},     {115, "400"},
    {116, "5200"},     {117, "6000"},   {121, "Arial"},   {122, "10"},
    {123, "True"},     {124, "False"},  {136, "30"},      {156, "/usr/bin/true"},
    {169, "KFZ-Nr.:"}, {194, "255"},
};

// The type held by expected also picks the comparison: text, truth value or number.
struct Target {
    const char* path;
    const char* property;
    QVariant expected;
};

// One item may reach several controls: 16777215 from item 90 must arrive at boxes, notes, privacy
// panel and program list alike. Other rows expect a converted value: "True" becomes 1 in a check
// box, sort position "5" becomes "Nachname". beschreibungnum(0) expects "" because the settings
// file holds only empty text for items that kItems leaves out.
const Target kTargets[] = {
    {"Hauptmaske.Typenliste(0)", "Caption", "Kunde"},
    {"Hauptmaske.Typenliste(6)", "Caption", "Privat"},
    {"Hauptmaske.Text2", "Text", "Kunde"},
    {"Hauptmaske.Text8", "Text", "Privat"},
    {"Hauptmaske.Label36", "Caption", "2"},
    {"Hauptmaske.beschreibung(3)", "BackColor", 255},
    {"Hauptmaske.dataold", "Caption", "Zuletzt"},
    {"config.SSCheck4", "Value", 1},
    {"config.SSCheck8", "Value", 0},
    {"Hauptmaske", "Top", 600},
    {"Hauptmaske", "Left", 900},
    {"Hauptmaske.currentindex", "Caption", "5"},
    {"Hauptmaske.SortiertNach", "Caption", "Nachname"},
    {"config.Text20", "Text", "Vorlage"},
    {"Hauptmaske", "BackColor", 12632256},
    {"Hauptmaske.SSPanel2", "BackColor", 12632256},
    {"Hauptmaske.beschreibung(24)", "ForeColor", 8421504},
    {"config.Label34", "BackColor", 8421504},
    {"config.Label34", "ForeColor", 255},
    {"Hauptmaske.feld(22)", "BackColor", 16777215},
    {"Hauptmaske.Bemerkung", "BackColor", 16777215},
    {"Hauptmaske.Bildschutz", "BackColor", 16777215},
    {"Hauptmaske.prog(20)", "BackColor", 16777215},
    {"Hauptmaske.feld(0)", "ForeColor", 128},
    {"Hauptmaske.Partido", "ForeColor", 128},
    {"Hauptmaske.Ramal", "ForeColor", 128},
    {"Hauptmaske", "Height", 11000},
    {"Hauptmaske", "Width", 14000},
    {"Hauptmaske.feld(5)", "FontName", "Arial"},
    {"Hauptmaske.Partido", "FontSize", 10},
    {"Hauptmaske.prog(1)", "FontBold", true},
    {"Hauptmaske.Ramal", "Height", 256},
    {"config.Text12", "Text", "30"},
    {"config.Text13", "Text", "20"},
    {"config.Text18", "Text", "/usr/bin/true"},
    {"Hauptmaske.progshow", "Caption", "Zusatzprogramm: /usr/bin/true"},
    {"Hauptmaske.beschreibungnum(3)", "Caption", "KFZ-Nr.:"},
    {"Hauptmaske.beschreibungnum(0)", "Caption", ""},
    {"Hauptmaske.Label6", "Caption", ","},
    {"replay", "Top", 300},
    {"replay", "Left", 400},
    {"replay", "Height", 5200},
    {"replay", "Width", 6000},
    {"replay", "Visible", false},
    {"Hauptmaske.beschreibung(0)", "Caption", "Schluessel:"},
    {"Hauptmaske.beschreibung(15)", "Caption", "Telefax:"},
};

class MainWindowLoadTest : public MainWindowTest {
protected:
};

} // namespace

TEST_F(MainWindowLoadTest, AppliesEverySettingsItemToItsWindow) {
    // Must be in place before the window loads, since the load takes the decimal sign from here
    // into DecimalSeparator and Label6.
    plat::sys::ProfileFile::writeString(QStringLiteral("win.ini"), QStringLiteral("Intl"),
                                        QStringLiteral("sDecimal"), QStringLiteral(","));
    // Zander is stored first, so a window that opens on Adler has really sorted by name and not
    // kept the row order.
    openAddresses({{{"Nachname", "Zander"}}, {{"Nachname", "Adler"}}});
    writeSettings(kItems);
    // This first use loads the window, so nothing the load reads may be written after it.
    hm();
    for (const Target& t : kTargets) {
        SCOPED_TRACE(std::string(t.path) + "." + t.property);
        const QVariant v = prop(QString::fromLatin1(t.path), QString::fromLatin1(t.property));
        // Converting by the expected type lets a property hold its number or truth value in
        // another variant type and still match.
        if (t.expected.typeId() == QMetaType::QString)
            EXPECT_EQ(v.toString(), t.expected.toString());
        else if (t.expected.typeId() == QMetaType::Bool)
            EXPECT_EQ(v.toBool(), t.expected.toBool());
        else
            EXPECT_DOUBLE_EQ(v.toDouble(), t.expected.toDouble());
    }
    Velmora& s = vm();
    EXPECT_EQ(s.TypeNames[0], "Kunde");
    EXPECT_EQ(s.DecimalSeparator, ",");
    EXPECT_EQ(s.SortField, "Nachname");
    // A file sorted so before the indexes gets its sort column's at this start.
    EXPECT_TRUE(suite::test::indexesOf(s.AddressDb, s.AddressTableName)
                    .contains(plat::db::OrderIndex::nameOf(s.AddressTableName, "Nachname")));
    // Sorted ascending by the saved field although the direction item says Z to A.
    EXPECT_EQ(hm().feld(4).text(), "Adler");
    // The title is built from the working folder, which differs from run to run, so the
    // expectation goes through the same function; its format is checked with fixed paths in the
    // last test.
    EXPECT_EQ(hm().caption(), MainWindowLoad::windowTitle(s.WorkDir, "velmora.mdb", "Adressenstamm"));
}

// Only the database is prepared here. With no saved sort field the rows keep their stored order,
// so Zander comes first, the sort caption stays empty and editing is not enabled yet.
TEST_F(MainWindowLoadTest, WithoutSettingsFileTheDesignedValuesStayAndTheTypesAreUnnamed) {
    openAddresses({{{"Nachname", "Zander"}}, {{"Nachname", "Adler"}}});
    hm();
    Velmora& s = vm();
    EXPECT_EQ(hm().Typenliste(0).caption(), "");
    EXPECT_EQ(hm().currentindex.caption(), "21");
    // These two items hold a default even though no file was read.
    EXPECT_EQ(s.Settings[12], "1");
    EXPECT_EQ(s.Settings[13], "1");
    EXPECT_EQ(prop("config.Text14", "Text").toString(), "20");
    EXPECT_EQ(hm().feld(4).text(), "Zander"); // start-up order kept
    EXPECT_EQ(hm().ctl<plat::forms::Label>("SortiertNach").caption(), "");
    EXPECT_FALSE(hm().AdresseAendern.enabled());
    // The designed client area, and the outer size with frame, title bar and menu bar.
    EXPECT_DOUBLE_EQ(hm().scaleWidth(), 16200);
    EXPECT_DOUBLE_EQ(hm().scaleHeight(), 11895);
    // At 15 twips a pixel, a frame of 4 pixels on both sides adds 120 twips, so the outer width is
    // 16320.
    EXPECT_DOUBLE_EQ(hm().width(), 16200 + 2 * 4 * 15);
    // Two frame edges of 4 pixels and two bars of 19 make 46 pixels or 690 twips, so the outer
    // height is 12585.
    EXPECT_DOUBLE_EQ(hm().height(), 11895 + (2 * 4 + 19 + 19) * 15);
}

TEST(MainWindowLoadRules, SortPositionsAndTitle) {
    // The positions have gaps: 18 and 19 name no field although 17 and 20 do, and 26 lies past the
    // last one. Zero, text that is no number and empty text give no field either.
    const std::pair<const char*, const char*> cases[] = {{"1", "Schluessel"},
                                                         {"5", "Nachname"},
                                                         {"17", "Celphone"},
                                                         {"18", ""},
                                                         {"19", ""},
                                                         {"20", "Typ"},
                                                         {"21", "Laufendenummer"},
                                                         {"25", "Telex"},
                                                         {"26", ""},
                                                         {"0", ""},
                                                         {"abc", ""},
                                                         {"", ""}};
    for (const auto& [item, field] : cases) {
        SCOPED_TRACE(item);
        EXPECT_EQ(MainWindowLoad::sortFieldFor(QString::fromLatin1(item)), QString::fromLatin1(field));
    }
    // The drive letter stands alone, and the colon and backslash after it are dropped.
    EXPECT_EQ(MainWindowLoad::windowTitle("C:\\Daten\\Velmora", "velmora.mdb", "Adressenstamm"),
              "C  -  Daten\\Velmora  -  velmora.mdb  -  Adressenstamm");
    // At the root of a drive nothing is left for the folder part, yet both separators stay, hence
    // the four blanks between the dashes.
    EXPECT_EQ(MainWindowLoad::windowTitle("C:\\", "a.mdb", "T"), "C  -    -  a.mdb  -  T");
    // Without a drive letter the leading slash takes the first place and the rest of the path
    // follows.
    EXPECT_EQ(MainWindowLoad::windowTitle("/home/anna/daten", "a.mdb", "T"),
              "/  -  home/anna/daten  -  a.mdb  -  T");
}

} // namespace velmora::test
