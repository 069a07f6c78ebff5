/*
 * Runs the serial-letter list window: it builds the controls, restores and stores place, sort key
 * and look, and passes clicks and keys to the shared list actions and the list filler. The caption
 * of Label14 steers the filling: "FIRST" holds back the type and sort choices until activate has
 * filled the list once, and "NOT UPDATED" makes the next activation fill it again. Label9 carries
 * the print marker, while Label7 and Label11 hold the sort key and font name until close writes
 * them to the settings. During a label run the keys and the sort choice are ignored.
 */
#include "velmora/letters/mala.h"

#include "platform/forms/Application.h"
#include "velmora/core/Velmora.h"
#include "velmora/letters/ListWindowActions.h"
#include "velmora/letters/MailMergeKeys.h"
#include "velmora/letters/MailMergeList.h"
#include "velmora/letters/malaview.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/search/ResultListPrinter.h"
#include "velmora/selection/RecordToMask.h"
#include "velmora/settings/SettingsItems.h"

#include <vector>

namespace velmora {

using namespace plat::forms;

namespace {
// keyPreview hands keys to the window first, so the function keys work while the list has the
// focus.
const FormDesign MalaForm{.name = "mala",
                          .caption = "Serienbrief Liste",
                          .left = 3660,
                          .top = 1710,
                          .width = 5670,
                          .height = 6795,
                          .backColor = RGB(192, 192, 192),
                          .fontName = "Small Fonts",
                          .keyPreview = true};

// clang-format off
const ControlDesign MalaControls[] = {
    {.kind = Kind::Frame3D, .name = "Frame3D2", .left = 45, .top = 30, .width = 5565, .height = 5940, .caption = "Typ auswählen:                                   Sortierung"},
    {.kind = Kind::ComboBox, .name = "ComboTypenliste", .container = "Frame3D2", .left = 120, .top = 240, .width = 2964, .height = 315, .style = 2},
    {.kind = Kind::Label, .name = "Label12", .container = "Frame3D2", .left = 96, .top = 240, .width = 2964, .height = 372},
    {.kind = Kind::CommandButton, .name = "Command2", .container = "Frame3D2", .left = 3072, .top = 240, .width = 1700, .height = 288},
    {.kind = Kind::Ribbon, .name = "AZCHECK", .container = "Frame3D2", .left = 4776, .top = 240, .width = 684, .height = 288, .caption = "A-Z"},
    {.kind = Kind::CommandButton, .name = "Command1", .container = "Frame3D2", .left = 120, .top = 510, .width = 980, .height = 252, .caption = "Schrift", .visible = false},
    {.kind = Kind::CommandButton, .name = "Command3", .container = "Frame3D2", .left = 1095, .top = 510, .width = 980, .height = 252, .caption = "Back", .visible = false},
    {.kind = Kind::CommandButton, .name = "Command4", .container = "Frame3D2", .left = 2070, .top = 510, .width = 980, .height = 252, .caption = "Text", .visible = false},
    {.kind = Kind::CheckBox, .name = "Check1", .container = "Frame3D2", .left = 3050, .top = 552, .width = 2515, .height = 225, .caption = "Drucken in der Farbe der Liste", .visible = false},
    {.kind = Kind::Label, .name = "Label21", .container = "Frame3D2", .left = 120, .top = 552, .width = 900, .height = 192, .caption = "Listindex:", .alignment = 1},
    {.kind = Kind::Label, .name = "Label4", .container = "Frame3D2", .left = 1056, .top = 552, .width = 108, .height = 192, .caption = "0", .foreColor = RGB(0, 0, 255), .extra = "AutoSize=1"},
    {.kind = Kind::Label, .name = "Label13", .container = "Frame3D2", .left = 1392, .top = 552, .width = 1260, .height = 192, .caption = "Laufende-Nr.:"},
    {.kind = Kind::Label, .name = "noat1", .container = "Frame3D2", .left = 2688, .top = 552, .width = 60, .height = 192, .caption = " ", .extra = "AutoSize=1"},
    {.kind = Kind::Label, .name = "Label3", .container = "Frame3D2", .left = 96, .top = 792, .width = 816, .height = 228, .caption = "0", .foreColor = RGB(255, 255, 255), .backColor = RGB(0, 0, 0), .alignment = 1, .borderStyle = 1},
    {.kind = Kind::Label, .name = "Label1", .container = "Frame3D2", .left = 960, .top = 816, .width = 1044, .height = 192, .caption = "Einträge"},
    {.kind = Kind::Label, .name = "Label20", .container = "Frame3D2", .left = 2040, .top = 816, .width = 2292, .height = 192, .caption = "Nome / Sobrenome / Firma"},
    {.kind = Kind::ListBox, .name = "Schnelleauswahlliste", .container = "Frame3D2", .left = 96, .top = 1032, .width = 5400, .height = 4515, .backColor = RGB(0, 255, 255)},
    {.kind = Kind::Panel3D, .name = "Panel3D1", .container = "Frame3D2", .left = 90, .top = 1035, .width = 3615, .height = 3030, .visible = false},
    {.kind = Kind::Command3D, .name = "SSCommand1", .left = 60, .top = 6030, .width = 855, .height = 690, .caption = "Liste"},
    {.kind = Kind::Command3D, .name = "Command3d4", .left = 3000, .top = 6030, .width = 855, .height = 690, .caption = "Drucken"},
    {.kind = Kind::Command3D, .name = "Command3D3", .left = 3870, .top = 6030, .width = 855, .height = 690, .caption = "Etiketten"},
    {.kind = Kind::Command3D, .name = "Command3D1", .left = 4740, .top = 6030, .width = 855, .height = 690, .caption = "Schliessen"},
    {.kind = Kind::Command3D, .name = "Command3D2", .left = 5670, .top = 6030, .width = 2565, .height = 690, .caption = "Druck Abbrechen", .visible = false},
    {.kind = Kind::Label, .name = "Label18", .left = 1620, .top = 6030, .width = 795, .height = 210, .caption = "Colunas:", .visible = false},
    {.kind = Kind::Label, .name = "Label5", .left = 2445, .top = 6030, .width = 495, .height = 210, .caption = "0", .visible = false, .borderStyle = 1},
    {.kind = Kind::Label, .name = "Label19", .left = 1830, .top = 6270, .width = 585, .height = 210, .caption = "Item:", .alignment = 1, .visible = false},
    {.kind = Kind::Label, .name = "Label17", .left = 2445, .top = 6255, .width = 495, .height = 210, .caption = "0", .visible = false, .borderStyle = 1},
    {.kind = Kind::Label, .name = "Label16", .left = 1620, .top = 6480, .width = 810, .height = 210, .caption = "Paginas:", .alignment = 1, .visible = false},
    {.kind = Kind::Label, .name = "Label15", .left = 2445, .top = 6480, .width = 495, .height = 210, .caption = "0", .visible = false, .borderStyle = 1},
    {.kind = Kind::Label, .name = "Label7", .left = 3240, .top = 144, .width = 204, .height = 192, .caption = "21", .visible = false},
    {.kind = Kind::Label, .name = "Label9", .left = 5760, .top = 840, .width = 1668, .height = 192, .visible = false},
    {.kind = Kind::Label, .name = "Label11", .left = 5760, .top = 1320, .width = 1332, .height = 204, .visible = false},
    {.kind = Kind::Label, .name = "Label14", .left = 5760, .top = 1080, .width = 1668, .height = 192, .caption = "FIRST", .visible = false},
    {.kind = Kind::CommonDialog, .name = "CMDialog1"},
};
// clang-format on

// The window's rows plus the sort buttons, two columns inside the sort panel.
const std::vector<ControlDesign>& design() {
    // Built once at the first call and kept for the life of the program, so the reference handed
    // to the form stays valid.
    static const std::vector<ControlDesign> rows = [] {
        std::vector<ControlDesign> r(std::begin(MalaControls), std::end(MalaControls));
        for (int k = 0; k < MailMergeKeys::Count; ++k) {
            const MailMergeKey& key = *MailMergeKeys::row(k);
            if (!*key.option)
                continue;
            // Closes the gap that key 19 leaves. Key 13 is slot 13, the last of the left column at
            // top 2660; key 14 starts the right column at top 60; key 20 becomes slot 19, at 60 +
            // 5 * 200 = 1060. The 28 buttons fill two columns of 14. Key 18 is hidden but still
            // takes its slot.
            const int slot = k < 19 ? k : k - 1; // 19 has no button
            r.push_back({.kind = Kind::Option3D,
                         .name = "Option3D1",
                         .index = k,
                         .container = "Panel3D1",
                         .left = slot < 14 ? 60.0 : 1830.0,
                         .top = 60.0 + (slot % 14) * 200,
                         .width = 1740,
                         .height = 195,
                         .caption = key.option,
                         .visible = k != 18});
        }
        return r;
    }();
    return rows;
}

constexpr const char* KeyList[] = {" ",
                                   "Tastaturbelegung",
                                   " ",
                                   "F2 = Schrift und Farbe der Liste wählen ",
                                   "F3 = Serienbrief drucken ",
                                   "F4 = Etiketten Einstellung ",
                                   "F6 = Mala de imagens ",
                                   "F7 = Dialer ",
                                   "F9 = Atualizar lista ",
                                   "F5 = SerienListe schliessen"};

// Accepts a decimal comma as well as a point: "12,5" gives 12.5, while "1.234,5" turns into
// "1.234.5" and fails. The empty result lets a caller tell an unreadable setting from a stored 0
// and keep the designed value.
std::optional<double> number(const QString& text) {
    bool ok = false;
    const double v = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// Writes exactly the two words load accepts for bold and italic.
QString boolText(bool on) {
    return on ? QStringLiteral("True") : QStringLiteral("False");
}
} // namespace

// One name for the whole program, held outside the window, so it outlives any single window
// object.
QString& mala::sortName() {
    static QString name;
    return name;
}

mala::mala() : Form(MalaForm, design()) {
    onLoad = [this] { load(); };
    onActivate = [this] { activate(); };
    onResize = [this] { layout(); };
    onKeyDown = [this](int& key, int) { keyDown(key); };
    Schnelleauswahlliste.onClick = [this] { lineClicked(); };
    Schnelleauswahlliste.onDblClick = [this] { lineDoubleClicked(); };
    Schnelleauswahlliste.onMouseMove = [](int, int, double, double) { ListWindowActions::mouseOverList(); };
    Label4.onClick = [this] { ListWindowActions::positionClicked(Label4); };
    // load selects the stored type while Label14 still reads "FIRST"; the guard leaves the first
    // fill to activate, which runs when the window is ready.
    ComboTypenliste.onClick = [this] {
        if (Label14.caption() != QLatin1String("FIRST"))
            MailMergeList::FillMailMergeList();
    };
    AZCHECK.onClick = [] { MailMergeList::FillMailMergeList(); };
    // Each button passes its index, which is the sort key, so one handler serves the whole group.
    Option3D1.setAll(&Control::onClick, [this](int k) { sortChosen(k); });
    // A double-click on a sort button closes the panel as well.
    Option3D1.setAll(&Control::onDblClick, [this](int) { Panel3D1.setVisible(false); });
    Command2.onClick = [this] { Panel3D1.setVisible(!Panel3D1.visible()); };
    Panel3D1.onClick = [this] { Panel3D1.setVisible(false); };
    Frame3D2.onClick = [this] { toggleTools(); };
    Command1.onClick = [this] { chooseFont(); };
    Command3.onClick = [this] { chooseColour(false); };
    Command4.onClick = [this] { chooseColour(true); };
    Command3d4.onClick = [this] { openPrintWindow(); };
    Command3D3.onClick = [this] { openLabelSettings(); };
    Command3D2.onClick = [] { ListWindowActions::requestStop(); };
    Command3D1.onClick = [this] { close(); };
    closeBy(Command3D1);
    SSCommand1.onClick = [this] { printList(); };
}

// Takes each setting on its own: one that is unreadable or out of range is passed over and does
// not stop the rest. The indexes must match those written in close.
void mala::load() {
    const auto& s = vm().Settings;
    if (auto v = number(s[52]))
        setTop(*v);
    if (auto v = number(s[53]))
        setLeft(*v);
    if (auto v = number(s[54]))
        setHeight(*v);
    if (auto v = number(s[55]))
        setWidth(*v);
    // Comes after the four stored values, which may stem from a larger screen.
    fitToScreen();
    const auto key = number(s[83]);
    // An unreadable key counts as 0, the first row of the key table.
    const int k = key ? int(std::lround(*key)) : 0;
    // A valid key need not have a button: 19 has a row but none, and asking for it by index
    // without this check would reach for a missing control.
    if (key && MailMergeKeys::row(k) && control(QStringLiteral("Option3D1"), k))
        Option3D1(k).setValue(true);
    // Holds the key as text until close stores it; sortChosen replaces it when the user picks
    // another.
    Label7.setCaption(s[83]);
    vm().MailMergeKeyField = k;
    // A key outside the table leaves the name from earlier in place.
    if (const MailMergeKey* row = MailMergeKeys::row(k))
        sortName() = QString::fromLatin1(row->loadName);
    Command2.setCaption(sortName());

    // Damaged look values keep the designed ones.
    if (auto v = number(s[84]); v && *v >= 0 && *v <= 0xFFFFFF)
        Schnelleauswahlliste.setBackColor(OleColor(*v));
    if (auto v = number(s[85]); v && *v >= 0 && *v <= 0xFFFFFF)
        Schnelleauswahlliste.setForeColor(OleColor(*v));
    if (!s[86].trimmed().isEmpty())
        Schnelleauswahlliste.setFontName(s[86]);
    if (auto v = number(s[87]); v && *v >= 1 && *v <= 200)
        Schnelleauswahlliste.setFontSize(*v);
    // Keeps the stored font name for close, which writes this caption back and does not ask the
    // list.
    Label11.setCaption(s[86]);
    if (s[88] == QLatin1String("True") || s[88] == QLatin1String("False"))
        Schnelleauswahlliste.setFontBold(s[88] == QLatin1String("True"));
    if (s[89] == QLatin1String("True") || s[89] == QLatin1String("False"))
        Schnelleauswahlliste.setFontItalic(s[89] == QLatin1String("True"));

    // Must stand before the combo is filled and its entry chosen, so that the combo's handler
    // holds back.
    Label14.setCaption(QStringLiteral("FIRST"));
    ComboTypenliste.clear();
    // The positions are a contract with the list filler: 0 to 6 are the single types, 7 is every
    // type and 8 the personal definition. Another order here would select the wrong criterion.
    for (int i = 0; i <= 6; ++i)
        ComboTypenliste.addItem(vm().TypeNames[i]);
    ComboTypenliste.addItem(QStringLiteral("Alle Einträge"));
    ComboTypenliste.addItem(QStringLiteral("Persönliche Definition"));
    // close stores -1 when nothing was chosen; the range check then leaves the combo without a
    // choice.
    if (auto v = number(s[settings::item::TypeFilter]); v && *v >= 0 && *v <= 8)
        ComboTypenliste.setListIndex(int(*v));
}

void mala::activate() {
    ListWindowActions::activationGuard(*this, Schnelleauswahlliste);
    // A successful fill sets "UPDATED", so returning to the window does not walk the addresses
    // again. After a failed fill the caption stays, and the next activation tries once more.
    if (Label14.caption() == QLatin1String("NOT UPDATED") || Label14.caption() == QLatin1String("FIRST"))
        MailMergeList::FillMailMergeList();
    // While the label window is shown, taking the focus to the list would pull it away from there.
    Form* labels = app().loadedByName(QStringLiteral("etiquet"));
    if (!labels || !labels->isShown())
        Schnelleauswahlliste.setFocus();
}

void mala::layout() {
    // A minimised or maximised window keeps its arrangement.
    if (windowState() != vbNormal)
        return;
    const double fw = width() - 250, fh = height() - 1300;
    // At the designed size of 5670 by 6795 the frame becomes 5420 by 5495. A window too small for
    // a positive size leaves the frame as it was.
    if (fw > 0 && fh > 0)
        Frame3D2.move(Frame3D2.left(), Frame3D2.top(), fw, fh);
    // Uses the frame's new size, so it has to follow the move above: 5420 - 150 = 5270 wide and
    // 5495 - 1116 = 4379 high.
    if (Frame3D2.width() - 150 > 0 && Frame3D2.height() - 1116 > 0)
        Schnelleauswahlliste.move(Schnelleauswahlliste.left(), Schnelleauswahlliste.top(),
                                  Frame3D2.width() - 150, Frame3D2.height() - 1116);
    // The buttons are lined up from the right edge of the frame. At the designed size r is 45 +
    // 5420 - 100 = 5365, so the close button starts at 5365 - 855 = 4510 and the label button at
    // 3655.
    const double r = Frame3D2.left() + Frame3D2.width() - 100;
    const double row = Frame3D2.height() + 15;
    Command3D1.move(r - Command3D1.width(), row);
    Command3D3.move(r - SSCommand1.width() - Command3D3.width(), row);
    // The stop button and the print button share one place. ListRunMode shows the first during a
    // run and the second otherwise, so they do not cover each other.
    Command3D2.move(r - SSCommand1.width() - 2 * Command3D3.width(), row);
    Command3d4.move(r - SSCommand1.width() - 2 * Command3D3.width(), row);
    SSCommand1.setTop(row);
    Label18.setTop(row);
    Label5.setTop(row);
    Label19.setTop(Frame3D2.height() + 300);
    Label17.setTop(Frame3D2.height() + 300);
    Label15.setTop(Frame3D2.height() + 550);
    Label16.setTop(Frame3D2.height() + 550);
}

void mala::keyDown(int key) {
    // During a label run only the stop button acts.
    if (malaview::isRunning())
        return;
    // The function key codes follow one another, so vbKeyF1 + 1 is F2, + 4 is F5 and + 8 is F9.
    switch (key) {
    case vbKeyF1:
        ListWindowActions::showKeyList(KeyList);
        break;
    case vbKeyF1 + 1:
        toggleTools();
        break;
    case vbKeyF1 + 2:
        openPrintWindow();
        break;
    case vbKeyF1 + 3:
        openLabelSettings();
        break;
    case vbKeyF1 + 4:
    case vbKeyEscape:
        close();
        break;
    case vbKeyF1 + 8:
        // Before the first fill F9 does nothing, since activate does that fill.
        if (Label14.caption() != QLatin1String("FIRST"))
            MailMergeList::FillMailMergeList();
        break;
    default:
        break;
    }
}

void mala::lineClicked() {
    // The shared part comes first and brings up the entry; what follows shows just its running
    // number in this window.
    ListWindowActions::lineClicked(Schnelleauswahlliste, Label4, Label9);
    const int p = Schnelleauswahlliste.listIndex();
    if (p < 0)
        return;
    const qint64 d = Schnelleauswahlliste.itemData(p);
    // Sign position: a blank where a minus would stand.
    noat1.setCaption(d < 0 ? QString::number(d) : QLatin1Char(' ') + QString::number(d));
}

void mala::lineDoubleClicked() {
    ListWindowActions::lineDoubleClicked(
        Schnelleauswahlliste, QStringLiteral("Der Anfang der zu druckenden Liste wurde definiert\rKlicken "
                                             "Sie auf den letzten zu druckenden Eintrag"));
}

void mala::sortChosen(int key) {
    // Before the first fill a choice would start a walk too early, and during a run it would
    // change the list the run works through.
    if (Label14.caption() == QLatin1String("FIRST") || malaview::isRunning())
        return;
    const MailMergeKey* row = MailMergeKeys::row(key);
    if (!row)
        return;
    sortName() = QString::fromLatin1(row->clickName);
    Command2.setCaption(sortName());
    // The key is kept twice: the caption for close to store, MailMergeKeyField for the filler to
    // read. Both must change together, or the next start would show another sort than the last one
    // used.
    Label7.setCaption(QString::number(key));
    vm().MailMergeKeyField = key;
    // In a hidden window the choice is noted, but no list is filled.
    if (isShown())
        MailMergeList::FillMailMergeList();
}

void mala::toggleTools() {
    // The state of Command1 decides for all four controls, so they come and go together whatever
    // the others were.
    const bool show = !Command1.visible();
    for (Control* c : std::initializer_list<Control*>{&Command1, &Command3, &Command4, &Check1})
        c->setVisible(show);
}

void mala::chooseFont() {
    auto& st = CMDialog1.state();
    // Puts the list's present font into the dialog, so that confirming it unchanged changes
    // nothing.
    st.fontName = Schnelleauswahlliste.fontName();
    st.fontSize = Schnelleauswahlliste.fontSize();
    st.fontBold = Schnelleauswahlliste.fontBold();
    st.fontItalic = Schnelleauswahlliste.fontItalic();
    st.flags = 3;
    // Cancelling leaves the list's font as it is and the tool buttons open for another try.
    if (!CMDialog1.showFont())
        return;
    Schnelleauswahlliste.setFontName(st.fontName);
    Schnelleauswahlliste.setFontSize(st.fontSize);
    // Has to follow the font, because close stores the name from this caption.
    Label11.setCaption(st.fontName);
    Schnelleauswahlliste.setFontBold(st.fontBold);
    Schnelleauswahlliste.setFontItalic(st.fontItalic);
    toggleTools();
}

// One dialog for both colours: true sets the text colour, false the background. Cancelling changes
// neither and leaves the tool buttons open.
void mala::chooseColour(bool text) {
    CMDialog1.state().flags = 64;
    if (!CMDialog1.showColor())
        return;
    if (text)
        Schnelleauswahlliste.setForeColor(CMDialog1.state().color);
    else
        Schnelleauswahlliste.setBackColor(CMDialog1.state().color);
    toggleTools();
}

void mala::openPrintWindow() {
    // Label9 is the marker handed over here and in lineClicked; both must pass the same label for
    // the print mode to be recognised.
    ListWindowActions::openPrintWindow(Label9);
}

void mala::openLabelSettings() {
    app().unload<malaview>();
    // Anything other than "DRUCK" ends the print mode, so the next clicked line goes to the main
    // window again.
    Label9.setCaption(QStringLiteral(" "));
    RecordToMask();
    for (const char* name : {"form4", "etiquet"})
        if (Form* w = app().byName(QString::fromLatin1(name)))
            w->show();
}

// Ends the print mode, stores the settings and gives the screen back to the main window. The
// window is hidden, not unloaded, so its list and the state in Label14 remain for the next time it
// is shown.
void mala::close() {
    for (Control* c : std::initializer_list<Control*>{&Label18, &Label5, &Label19, &Label17, &Command1,
                                                      &Command3, &Command4})
        c->setVisible(false);
    // The print window goes first, since it works on this list.
    app().unload<malaview>();
    Label9.setCaption(QString(22, QLatin1Char(' ')));
    auto& s = vm().Settings;
    // Place and size are written in the order 52 to 55 as top, left, height and width, which load
    // reads back the same way.
    s[52] = QString::number(top());
    s[53] = QString::number(left());
    s[54] = QString::number(height());
    s[55] = QString::number(width());
    // Taken from the caption, so a key the user did not change is stored again just as it was
    // read.
    s[83] = Label7.caption();
    s[84] = QString::number(Schnelleauswahlliste.backColor());
    s[85] = QString::number(Schnelleauswahlliste.foreColor());
    s[86] = Label11.caption();
    s[87] = QString::number(Schnelleauswahlliste.fontSize());
    s[88] = boolText(Schnelleauswahlliste.fontBold());
    s[89] = boolText(Schnelleauswahlliste.fontItalic());
    s[settings::item::TypeFilter] = QString::number(ComboTypenliste.listIndex());
    hide();
    // The main window gets its entry before it appears, so it does not come up with old contents.
    RecordToMask();
    if (Hauptmaske* hm = app().peek<Hauptmaske>())
        hm->show();
}

void mala::printList() {
    // The function at the end lets the printer select a line of this list by its index, without
    // knowing the window.
    ResultListPrinter::print(Schnelleauswahlliste,
                             {QStringLiteral("Sollen "), QStringLiteral(" Eintrage gedruckt werden ?"),
                              QStringLiteral("Aktuelle Liste drucken"), QStringLiteral("Liste")},
                             [this](int i) { Schnelleauswahlliste.setListIndex(i); });
}

} // namespace velmora
