/*
 * Builds the options window from a design table and connects its buttons to actions on the main
 * window, the settings file and itself. The option boxes need no code here to be saved: the item
 * table finds them by window and control name when settings are written. Colour and font buttons
 * change the main window at once, while the colours of Label34 are chosen here first and its back
 * colour reaches the main window's captions in close. Loading reads a file into Settings and then
 * applies it. One common dialog serves colours, fonts and file names, so its state passes between
 * uses.
 */
#include "velmora/settings/config.h"

#include "platform/forms/Application.h"
#include "platform/forms/FormsControlAccess.h"
#include "platform/system/Folders.h"
#include "velmora/core/Velmora.h"
#include "velmora/settings/AboutBox.h"
#include "velmora/settings/ProgramSettings.h"
#include "velmora/settings/SettingsItems.h"

#include <QFileInfo>

namespace velmora {

using namespace plat::forms;

namespace {

// The item table looks this window up as "config", so the name belongs to the settings format as
// much as to the design; the names of the saved controls below do as well. keyPreview hands keys
// to the window before the focused control, which lets Esc and F1 work from inside a text box.
const FormDesign kForm{.name = "config",
                       .caption = "Einstellungen",
                       .width = 9720,
                       .height = 7560,
                       .borderStyle = 3,
                       .maxButton = false,
                       .keyPreview = true};

// The option column on the left, top to bottom, then the three boxes on the right.
// clang-format off
const ControlDesign kControls[] = {
    {.kind = Kind::Check3D, .name = "SSCheck1", .left = 120, .top = 120, .width = 4200, .height = 255, .caption = "Foto des Eintrags vergrössern"},
    {.kind = Kind::Check3D, .name = "SSCheck9", .left = 120, .top = 420, .width = 4200, .height = 255, .caption = "Bilder zeigen"},
    {.kind = Kind::Check3D, .name = "Check3D5", .left = 120, .top = 720, .width = 4200, .height = 255, .caption = "Verlauf speichern"},
    {.kind = Kind::Check3D, .name = "SSCheck10", .left = 120, .top = 1020, .width = 4200, .height = 255, .caption = "Global Manager OFF"},
    {.kind = Kind::Check3D, .name = "Check3D8", .left = 120, .top = 1320, .width = 4200, .height = 255, .caption = "Bilder anpassen"},
    {.kind = Kind::Check3D, .name = "Check3D10", .left = 120, .top = 1620, .width = 4200, .height = 255, .caption = "Weisse Felder während des bearbeitens"},
    {.kind = Kind::Check3D, .name = "Check3D12", .left = 120, .top = 1920, .width = 4200, .height = 255, .caption = "Cursor am Ende der Texte"},
    {.kind = Kind::Check3D, .name = "Check3D11", .left = 120, .top = 2220, .width = 4200, .height = 255, .caption = "Registiernummer bei Suchergebnissen anzeigen"},
    {.kind = Kind::Check3D, .name = "Check3D13", .left = 120, .top = 2520, .width = 4200, .height = 255, .caption = "Einstellungen speichern"},
    {.kind = Kind::Check3D, .name = "Check3D3", .left = 120, .top = 2820, .width = 4200, .height = 255, .caption = "Geburtstage bei programmstart anzeigen"},
    {.kind = Kind::Check3D, .name = "SSCheck4", .left = 120, .top = 3120, .width = 4200, .height = 255, .caption = "Warnsignal zum bearbeiten"},
    {.kind = Kind::Check3D, .name = "SSCheck5", .left = 120, .top = 3420, .width = 4200, .height = 255, .caption = "Standartknopf Ja beim Löschen"},
    {.kind = Kind::Check3D, .name = "SSCheck6", .left = 120, .top = 3720, .width = 4200, .height = 255, .caption = "Notiz als EMAIL anhang"},
    {.kind = Kind::Check3D, .name = "SSCheck7", .left = 120, .top = 4020, .width = 4200, .height = 255, .caption = "Programmsounds abspielen"},
    {.kind = Kind::Check3D, .name = "SSCheck3", .left = 120, .top = 4320, .width = 4200, .height = 255, .caption = "Sound des Eintrags abspielen"},
    {.kind = Kind::Check3D, .name = "SSCheck8", .left = 120, .top = 4620, .width = 4200, .height = 255, .caption = "Programmschutz aktivieren"},
    {.kind = Kind::Check3D, .name = "SSCheck11", .left = 120, .top = 4920, .width = 4200, .height = 255, .caption = "Gittersuche"},
    {.kind = Kind::Check3D, .name = "Check3D9", .left = 120, .top = 5220, .width = 4200, .height = 255, .caption = "Gittersuch Schluessel Strasse", .visible = false},
    {.kind = Kind::Check3D, .name = "SSCheck2", .left = 7680, .top = 420, .width = 240, .height = 255},
    {.kind = Kind::Label, .name = "Label3", .left = 7950, .top = 450, .width = 1680, .height = 480, .caption = "Keine doppelten Eintäge"},
    {.kind = Kind::Check3D, .name = "Check3D6", .left = 7680, .top = 720, .width = 240, .height = 255},
    {.kind = Kind::Check3D, .name = "Check3D7", .left = 7680, .top = 1020, .width = 240, .height = 255},
    // Defaults for a new entry.
    {.kind = Kind::Label, .name = "Label19", .left = 4440, .top = 120, .width = 3200, .height = 240, .caption = "Voreinstellung für neuen Eintrag", .fontBold = true},
    {.kind = Kind::Label, .name = "Label20", .left = 4440, .top = 420, .width = 1140, .height = 240, .caption = "Schlüssel:", .alignment = 1},
    {.kind = Kind::TextBox, .name = "prefeld", .index = 0, .left = 5640, .top = 390, .width = 1500, .height = 285},
    {.kind = Kind::Label, .name = "Label21", .left = 4440, .top = 720, .width = 1140, .height = 240, .caption = "Titel:", .alignment = 1},
    {.kind = Kind::TextBox, .name = "prefeld", .index = 1, .left = 5640, .top = 690, .width = 1500, .height = 285},
    {.kind = Kind::Label, .name = "Label22", .left = 4440, .top = 1020, .width = 1140, .height = 240, .caption = "Firma:", .alignment = 1},
    {.kind = Kind::TextBox, .name = "prefeld", .index = 2, .left = 5640, .top = 990, .width = 1500, .height = 285},
    {.kind = Kind::Label, .name = "Label23", .left = 4440, .top = 1320, .width = 1140, .height = 240, .caption = "Geburtstag:", .alignment = 1},
    {.kind = Kind::TextBox, .name = "prefeld", .index = 3, .left = 5640, .top = 1290, .width = 1500, .height = 285},
    {.kind = Kind::Label, .name = "Label24", .left = 7200, .top = 1320, .width = 600, .height = 240, .caption = "(Heute)"},
    {.kind = Kind::Label, .name = "Label25", .left = 4440, .top = 1620, .width = 1140, .height = 240, .caption = "Ort:", .alignment = 1},
    {.kind = Kind::TextBox, .name = "Text15", .left = 5640, .top = 1590, .width = 1500, .height = 285},
    {.kind = Kind::Label, .name = "Label26", .left = 4440, .top = 1920, .width = 1140, .height = 240, .caption = "Staat:", .alignment = 1},
    {.kind = Kind::TextBox, .name = "Text16", .left = 5640, .top = 1890, .width = 1500, .height = 285},
    {.kind = Kind::Label, .name = "Label27", .left = 4440, .top = 2220, .width = 1140, .height = 240, .caption = "Land:", .alignment = 1},
    {.kind = Kind::TextBox, .name = "Text17", .left = 5640, .top = 2190, .width = 1500, .height = 285},
    {.kind = Kind::Label, .name = "Label28", .left = 4440, .top = 2520, .width = 1140, .height = 240, .caption = "Strasse:", .alignment = 1},
    {.kind = Kind::TextBox, .name = "Text20", .left = 5640, .top = 2490, .width = 1500, .height = 285},
    {.kind = Kind::Label, .name = "Label29", .left = 4440, .top = 2820, .width = 1140, .height = 240, .caption = "Stadtteil:", .alignment = 1},
    {.kind = Kind::TextBox, .name = "Text21", .left = 5640, .top = 2790, .width = 1500, .height = 285},
    // Columns of the serial-letter lists.
    {.kind = Kind::Label, .name = "Label30", .left = 4440, .top = 3180, .width = 5000, .height = 240, .caption = "Listentrennung", .fontBold = true},
    {.kind = Kind::Label, .name = "Label31", .left = 4440, .top = 3420, .width = 5000, .height = 240, .caption = "Anzahl der Schriftzeichen für die Liste des Serienbriefes"},
    {.kind = Kind::Label, .name = "Label32", .left = 4440, .top = 3720, .width = 840, .height = 240, .caption = "1. Spalte:"},
    {.kind = Kind::TextBox, .name = "Text12", .left = 5280, .top = 3690, .width = 500, .height = 285},
    {.kind = Kind::Label, .name = "Label33", .left = 5880, .top = 3720, .width = 840, .height = 240, .caption = "2. Spalte:"},
    {.kind = Kind::TextBox, .name = "Text13", .left = 6720, .top = 3690, .width = 500, .height = 285},
    {.kind = Kind::Label, .name = "Label35", .left = 7320, .top = 3720, .width = 840, .height = 240, .caption = "3. Spalte:"},
    {.kind = Kind::TextBox, .name = "Text14", .left = 8160, .top = 3690, .width = 500, .height = 285},
    {.kind = Kind::Label, .name = "Label36", .left = 4440, .top = 4020, .width = 840, .height = 240, .caption = "Leerraum:"},
    {.kind = Kind::TextBox, .name = "Text8", .left = 5280, .top = 3990, .width = 500, .height = 285},
    // Other texts.
    {.kind = Kind::Label, .name = "Label37", .left = 4440, .top = 4380, .width = 5000, .height = 240, .caption = "Standart Betreff text für E-MAIL1 + 2"},
    {.kind = Kind::TextBox, .name = "Text9", .left = 4440, .top = 4620, .width = 5040, .height = 285},
    {.kind = Kind::Label, .name = "Label38", .left = 4440, .top = 4980, .width = 1500, .height = 240, .caption = "Standart Eintrag"},
    {.kind = Kind::TextBox, .name = "Text1", .left = 6000, .top = 4950, .width = 900, .height = 285},
    {.kind = Kind::Label, .name = "Label39", .left = 4440, .top = 5280, .width = 1500, .height = 240, .caption = "Standort (Vorwahl)"},
    {.kind = Kind::TextBox, .name = "Text2", .left = 6000, .top = 5250, .width = 900, .height = 285, .caption = "02132"},
    {.kind = Kind::Label, .name = "Label40", .left = 4440, .top = 5580, .width = 1800, .height = 240, .caption = "Verknüpftes Programm:"},
    {.kind = Kind::TextBox, .name = "Text18", .left = 6240, .top = 5550, .width = 3240, .height = 285},
    // Colours and fonts of the main window, settings file, restore, close.
    {.kind = Kind::Label, .name = "Label34", .left = 120, .top = 5580, .width = 2400, .height = 285, .caption = "Benennung Focusfarbe", .foreColor = RGB(255, 0, 0), .backColor = RGB(0, 0, 0), .alignment = 2},
    {.kind = Kind::Label, .name = "Label41", .left = 120, .top = 5940, .width = 4200, .height = 240, .caption = "Schriftart und Farbe der Felder des Hauptfensters"},
    {.kind = Kind::CommandButton, .name = "Command1", .left = 120, .top = 6180, .width = 1300, .height = 330, .caption = "Felder"},
    {.kind = Kind::CommandButton, .name = "Command2", .left = 1500, .top = 6180, .width = 1300, .height = 330, .caption = "Text"},
    {.kind = Kind::CommandButton, .name = "Command3", .left = 2880, .top = 6180, .width = 1300, .height = 330, .caption = "Schrift"},
    {.kind = Kind::Label, .name = "Label42", .left = 4440, .top = 5940, .width = 4200, .height = 240, .caption = "Farbe des Hauptfensters"},
    {.kind = Kind::CommandButton, .name = "Command6", .left = 4440, .top = 6180, .width = 1600, .height = 330, .caption = "Hintergrund"},
    {.kind = Kind::CommandButton, .name = "Command8", .left = 6120, .top = 6180, .width = 1600, .height = 330, .caption = "Standart Grau"},
    {.kind = Kind::CommandButton, .name = "Command9", .left = 7800, .top = 6180, .width = 1600, .height = 330, .caption = "Standart Schwarz"},
    {.kind = Kind::Label, .name = "Label43", .left = 120, .top = 6660, .width = 1300, .height = 240, .caption = "Einstellungen:"},
    {.kind = Kind::CommandButton, .name = "Command4", .left = 1440, .top = 6600, .width = 1300, .height = 330, .caption = "Öffnen"},
    {.kind = Kind::CommandButton, .name = "Command5", .left = 2820, .top = 6600, .width = 1300, .height = 330, .caption = "Sichern"},
    {.kind = Kind::CommandButton, .name = "Command7", .left = 4440, .top = 6600, .width = 3200, .height = 330, .caption = "Gelöschte Einträge wiederherstellen"},
    {.kind = Kind::Command3D, .name = "Command3D1", .left = 7800, .top = 6600, .width = 1600, .height = 330, .caption = "Schliessen"},
    {.kind = Kind::CommonDialog, .name = "CMDialog1"},
};
// clang-format on

constexpr int vbKeyF1 = 112;

// The main window's controls are reached by name, so a control it lacks is skipped.
void mainSet(const char* control, int index, const char* property, const QVariant& value) {
    // An index of -1 stands for a control outside any array, and an empty control name for the
    // main window itself. Nothing is reported back, so a misspelt name shows up only as a colour
    // or font that does not change.
    FormsControlAccess().set(ControlRef{QStringLiteral("Hauptmaske"), QString::fromLatin1(control), index},
                             QString::fromLatin1(property), value);
}

// The last index is included: 22 covers the 23 boxes feld(0) to feld(22), and 24 the 25 captions
// beschreibung(0) to beschreibung(24).
void mainSetRange(const char* control, int last, const char* property, const QVariant& value) {
    for (int i = 0; i <= last; ++i)
        mainSet(control, i, property, value);
}

// A control that cannot be read gives an empty QVariant, which fieldFont turns into an empty name,
// a size of 0 or False.
QVariant mainGet(const char* control, int index, const char* property) {
    return FormsControlAccess()
        .get(ControlRef{QStringLiteral("Hauptmaske"), QString::fromLatin1(control), index},
             QString::fromLatin1(property))
        .value_or(QVariant());
}

// "MS Sans Serif", 8 points, 256 twips high, then the chosen font.
void fieldFontTo(const char* control, int index, const QString& name, double size, bool bold, bool italic) {
    mainSet(control, index, "FontName", QStringLiteral("MS Sans Serif"));
    mainSet(control, index, "FontSize", 8.0);
    // Set while the 8-point font is in force; the lines below change the font and do not set the
    // height again, so moving this to the end would size the box under the chosen font instead.
    mainSet(control, index, "Height", 256);
    mainSet(control, index, "FontName", name);
    mainSet(control, index, "FontSize", size);
    mainSet(control, index, "FontBold", bold);
    mainSet(control, index, "FontItalic", italic);
}

} // namespace

// Colours are given by position, in the order Preset declares its members. Both presets must be
// kept in step with that order: eleven colours each, and two swapped entries would compile without
// complaint.
const config::Preset config::kGrey{RGB(192, 192, 192), RGB(0, 0, 0),       RGB(192, 192, 192), RGB(0, 0, 0),
                                   RGB(255, 0, 0),     RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 0, 128),
                                   RGB(255, 255, 255), RGB(0, 0, 0),       RGB(255, 255, 255)};
const config::Preset config::kBlack{RGB(0, 0, 0),     RGB(0, 255, 255), RGB(24, 24, 24), RGB(178, 178, 178),
                                    RGB(255, 255, 0), RGB(0, 0, 0),     RGB(0, 0, 0),    RGB(0, 255, 0),
                                    RGB(0, 0, 0),     RGB(0, 255, 255), RGB(0, 0, 0)};

config::config() : Form(kForm, kControls) {
    // The flag says whether the notes box Bemerkung takes part: it follows the background colour
    // but is left out when the text colour changes.
    Command1.onClick = [this] { fieldColour("BackColor", true); };
    Command2.onClick = [this] { fieldColour("ForeColor", false); };
    Command3.onClick = [this] { fieldFont(); };
    Command6.onClick = [this] { background(); };
    Command8.onClick = [this] { applyPreset(kGrey); };
    Command9.onClick = [this] { applyPreset(kBlack); };
    Label34.onMouseDown = [this](int Button, int, double, double) { sampleColour(Button); };
    Command3D1.onClick = [this] { close(); };
    closeBy(Command3D1);
    onKeyDown = [this](int& KeyCode, int) { keys(KeyCode); };
    // The caption has to follow the tick; the designed caption is the one for the unticked state.
    Check3D9.onClick = [this] {
        Check3D9.setCaption(Check3D9.value() == vbChecked ? QStringLiteral("Gittersuch Nachname Vorname")
                                                          : QStringLiteral("Gittersuch Schluessel Strasse"));
    };
    // Check3D9 is designed hidden and shows only while SSCheck11 is ticked. Hiding it leaves its
    // tick alone, and it is still written as item 162.
    SSCheck11.onClick = [this] { Check3D9.setVisible(SSCheck11.value() == vbChecked); };
    Text18.onDblClick = [this] { chooseProgram(); };
    Command4.onClick = [this] { loadSettings(); };
    Command5.onClick = [this] { saveSettings(); };
}

// A cancelled dialog leaves everything as it was.
void config::fieldColour(const char* property, bool notes) {
    CMDialog1.state().flags = 64;
    if (!CMDialog1.showColor())
        return;
    const QVariant colour = CMDialog1.color();
    // All 23 boxes get the same colour because the settings file stores only that of feld(0), as
    // items 90 and 91. A box coloured differently could not be restored from the file.
    mainSetRange("feld", 22, property, colour);
    if (notes)
        mainSet("Bemerkung", -1, property, colour);
    mainSet("Partido", -1, property, colour);
    mainSet("Ramal", -1, property, colour);
}

void config::fieldFont() {
    // A reference into the dialog, not a copy: what is filled in below is what the dialog opens
    // with, and after showFont the same fields hold the choice.
    auto& st = CMDialog1.state();
    // feld(0) speaks for the others, since fieldFont and applyPreset give them all one font, and
    // it is also the one saved as items 121 to 124.
    st.fontName = mainGet("feld", 0, "FontName").toString();
    st.fontSize = mainGet("feld", 0, "FontSize").toDouble();
    st.fontBold = mainGet("feld", 0, "FontBold").toBool();
    st.fontItalic = mainGet("feld", 0, "FontItalic").toBool();
    st.flags = 3;
    if (!CMDialog1.showFont())
        return;
    for (int i = 0; i <= 22; ++i)
        fieldFontTo("feld", i, st.fontName, st.fontSize, st.fontBold, st.fontItalic);
    fieldFontTo("Partido", -1, st.fontName, st.fontSize, st.fontBold, st.fontItalic);
    fieldFontTo("Ramal", -1, st.fontName, st.fontSize, st.fontBold, st.fontItalic);
}

// Changes the window and its two panels together, so that they keep one common colour. Only the
// window's own colour has a place in the item table, as item 81; the panels have none.
void config::background() {
    CMDialog1.state().flags = 0;
    if (!CMDialog1.showColor())
        return;
    const QVariant colour = CMDialog1.color();
    mainSet("", -1, "BackColor", colour);
    mainSet("SSPanel2", -1, "BackColor", colour);
    mainSet("Panel3D2", -1, "BackColor", colour);
}

// Sets a complete look without a dialog and replaces the chosen field font too, with bold 8-point
// MS Sans Serif. The main window changes at once, the settings file only when it is next written.
void config::applyPreset(const Preset& p) {
    mainSet("", -1, "BackColor", p.window);
    mainSet("SSPanel2", -1, "BackColor", p.window);
    mainSet("Panel3D2", -1, "BackColor", p.window);
    for (int i = 0; i <= 24; ++i) {
        mainSet("beschreibung", i, "ForeColor", p.fieldCaptionFore);
        mainSet("beschreibung", i, "BackColor", p.fieldCaptionBack);
        // Item 30 is carried, not read from a control, so the array has to be updated here or the
        // next save would write the old caption background. The value goes in as decimal text:
        // RGB(192, 192, 192) becomes "12632256". Each pass of the loop stores the same text.
        vm().Settings[settings::item::FieldCaptionBack] = QString::number(p.fieldCaptionBack);
    }
    // The back colour of Label34 is more than a sample: it is saved as item 82, the text colour of
    // the captions, and close copies it to them. After a preset and a close the captions therefore
    // show sampleBack, whatever fieldCaptionFore gave them above.
    Label34.setBackColor(p.sampleBack);
    Label34.setForeColor(p.sampleFore);
    mainSetRange("feld", 22, "BackColor", p.fieldBack);
    mainSet("Bemerkung", -1, "BackColor", p.notesBack);
    mainSetRange("feld", 22, "ForeColor", p.fieldFore);
    for (int i = 0; i <= 22; ++i)
        fieldFontTo("feld", i, QStringLiteral("MS Sans Serif"), 8, true, false);
    for (const char* box : {"Partido", "Ramal"}) {
        mainSet(box, -1, "BackColor", p.boxBack);
        mainSet(box, -1, "ForeColor", p.boxFore);
        fieldFontTo(box, -1, QStringLiteral("MS Sans Serif"), 8, true, false);
    }
    mainSet("Bildschutz", -1, "BackColor", p.screenBack);
}

// The left button chooses the back colour of Label34, saved as item 82, the right button its text
// colour, saved as item 194. Other buttons open no dialog. Nothing on the main window changes
// here; close passes the back colour on.
void config::sampleColour(int button) {
    if (button != vbLeftButton && button != vbRightButton)
        return;
    if (!CMDialog1.showColor())
        return;
    if (button == vbLeftButton)
        Label34.setBackColor(CMDialog1.color());
    else
        Label34.setForeColor(CMDialog1.color());
}

// Hands the back colour of Label34 to the main window's captions as their text colour, then hides
// the window. Hiding, not unloading, keeps the ticks and texts in the controls, which is where the
// settings writer reads them.
void config::close() {
    mainSetRange("beschreibung", 24, "ForeColor", Label34.backColor());
    hide();
}

void config::keys(int& keyCode) {
    // Esc hides the window without going through close, so the captions of the main window keep
    // their colour while Label34 holds on to a newly chosen one.
    if (keyCode == vbKeyEscape) {
        hide();
    } else if (keyCode == vbKeyF1) {
        MsgBox(QStringLiteral(" \rFunções do teclado \r \rESC = Beenden\r"), vbOKOnly);
    }
}

// Fills Text18 with the path of the chosen program, which is saved as item 156. A cancelled dialog
// leaves the text as it was.
void config::chooseProgram() {
    auto& st = CMDialog1.state();
    // Clears the name left by an earlier load or save, which would otherwise be offered as the
    // program.
    st.fileName.clear();
    st.filter = QStringLiteral("Programme (*.exe)|*.exe|");
    st.filterIndex = 1;
    st.flags = 4;
    st.dialogTitle = QStringLiteral("Programm auswählen ");
    st.initDir = vm().WorkDir;
    if (CMDialog1.showOpen())
        Text18.setText(st.fileName);
}

// Reads the chosen file into Settings, then lets Apply carry it to the windows. The order matters:
// running Apply first would only show the old settings again.
void config::loadSettings() {
    auto& st = CMDialog1.state();
    st.fileName = QStringLiteral("velmora.cfg");
    st.filter = QStringLiteral("Einstellungen (*.cfg)|*.cfg|");
    st.filterIndex = 1;
    st.flags = 4;
    st.dialogTitle = QStringLiteral("Einstellungsdatei öffnen");
    st.initDir = vm().WorkDir;
    if (!CMDialog1.showOpen())
        return;
    // Built in each case but used only for a bare or relative name; an absolute one goes to Read
    // unchanged. The proposed velmora.cfg thus means the one in WorkDir.
    const QString path = plat::sys::Folders::join(vm().WorkDir, st.fileName);
    // A file that cannot be read leaves Settings untouched, so nothing is applied and the windows
    // stay as they are. A short file counts as read and replaces only the items it has.
    if (!settings::ProgramSettings::Read(QFileInfo(st.fileName).isAbsolute() ? st.fileName : path))
        return;
    settings::ProgramSettings::Apply();
    // Applying showed the splash; it has done its work.
    AboutBox::Progress(7000);
    app().unload<AboutBox>();
}

void config::saveSettings() {
    auto& st = CMDialog1.state();
    st.fileName = QStringLiteral("velmora.cfg");
    st.filter = QStringLiteral("Einstellung (*.cfg)|*.cfg|");
    st.filterIndex = 1;
    st.flags = 4;
    st.dialogTitle = QStringLiteral("Einstellungsnamen auswählen zum speichern");
    st.initDir = vm().WorkDir;
    if (!CMDialog1.showSave())
        return;
    // A bare name lands in the working folder.
    const QString path = QFileInfo(st.fileName).isAbsolute()
                             ? st.fileName
                             : plat::sys::Folders::join(vm().WorkDir, st.fileName);
    // The question is asked only when the file exists, and its default button is the second, No,
    // so pressing Enter by habit overwrites nothing. Any answer but Yes ends here with the old
    // file intact.
    if (QFileInfo::exists(path) &&
        MsgBox(QStringLiteral("Bestehende Datei überschreiben ") + st.fileName + QStringLiteral(" ?"),
               vbYesNo + vbDefaultButton2, QStringLiteral("Speichern unter")) != vbYes)
        return;
    // A failure is shown by WriteOrReport itself, so its result is not needed here.
    settings::ProgramSettings::WriteOrReport(path);
}

} // namespace velmora
