/*
 * Opens and closes the pages beside the entry: three overlay pages, the linked documents and the
 * separate window Aform. The overlay buttons share one routine, which takes everything that
 * differs between them from a constant record. Whether a page is open is read from the control
 * itself, so a second click closes it. Each button does nothing while the privacy picture is
 * shown. Opening a page takes position and size from the notes box and colours from the entry
 * boxes at that moment, so it follows the current layout and settings.
 */
#include "velmora/mainwindow/SidePages.h"

#include "platform/forms/Application.h"
#include "platform/system/SettingsConversion.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowMode.h"
#include "velmora/mainwindow/RecordPosition.h"
#include "velmora/settings/SettingsItems.h"

namespace velmora {

using namespace plat::forms;

namespace {

constexpr OleColor kBlack = Rgb(0, 0, 0);
constexpr OleColor kRed = Rgb(255, 0, 0);

// One overlay page: its panel, button, the other pages it closes, the word of the notes
// caption, whether it closes the dialer, how its controls are restyled and its focus box.
struct OverlayPage {
    // The names are looked up on the window when the button is clicked, so they must match its
    // control names exactly, with the index in brackets for an array element.
    const char* panel;
    const char* button;
    const char* others[3];
    const char* otherButtons[2];
    const char* word;
    bool hidesDialer;
    const char* captionArray; // takes the text colour of beschreibung(0)
    int captionCount;
    // Four places are fixed; an unused one holds an empty string, which toggle skips.
    const char* boxes[4]; // take the font of feld(0)
    // Only the colours come from this box. The font is taken from feld(0) for each page.
    int colourSource;     // feld(i) whose colours the boxes take
    const char* focusBox; // while an entry is open for input
};

// The bank page has three boxes, so its fourth place is empty. Its colours come from feld(2),
// where the other two pages use feld(0).
const OverlayPage kBank{"Bankverbindung",
                        "Command1",
                        {"Numbers", "Morephones", "Conexted"},
                        {"Command3d4", "Command4"},
                        "Bankverbindung",
                        true,
                        "beschreibungbank",
                        3,
                        {"feldbank(0)", "feldbank(1)", "feldbank(2)", ""},
                        2,
                        "feldbank(2)"};
const OverlayPage kNumbers{"Numbers",
                           "Command4",
                           {"Morephones", "Bankverbindung", "Conexted"},
                           {"Command3d4", "Command1"},
                           "E-Mail",
                           true,
                           "beschreibungnum",
                           4,
                           {"feldnum(0)", "feldnum(1)", "feldnum(2)", "feldnum(3)"},
                           0,
                           "feldnum(2)"};
// The one page that leaves the dialer open. It has five captions but four boxes to restyle.
const OverlayPage kPhones{"Morephones",
                          "Command3d4",
                          {"Numbers", "Bankverbindung", "Conexted"},
                          {"Command1", "Command4"},
                          "Phones",
                          false,
                          "TEL_LBL",
                          5,
                          {"tel1", "tel2", "tel3", "tel4"},
                          0,
                          "tel1"};

Control& c(const Hauptmaske& hm, const QString& name) {
    return hm.ctl<Control>(name);
}
Control& c(const Hauptmaske& hm, const char* name) {
    return c(hm, QString::fromLatin1(name));
}

void hideDialer(Hauptmaske& hm) {
    if (Form* dialer = hm.app().loadedByName(QStringLiteral("DIALER")); dialer && dialer->isShown())
        dialer->setShown(false);
}

void copyFont(const Control& from, Control& to) {
    to.setFontName(from.fontName());
    to.setFontSize(from.fontSize());
    to.setFontBold(from.fontBold());
    to.setFontItalic(from.fontItalic());
}

// The other pages are closed before the page's own state is tested, so they go away whether this
// click opens or closes the page.
void toggle(Hauptmaske& hm, const OverlayPage& p) {
    if (MainWindowMode::privacyShown(hm))
        return;
    Control& button = c(hm, p.button);
    // Both ways out below set the arrow again; a new early return after this line has to do the
    // same.
    button.setMousePointer(vbHourglass);
    for (const char* other : p.others)
        if (c(hm, other).visible())
            c(hm, other).setVisible(false);
    if (p.hidesDialer)
        hideDialer(hm);
    for (const char* b : p.otherButtons)
        c(hm, b).setForeColor(kBlack);
    Control& page = c(hm, p.panel);
    // Closing ends here: the caption of the notes box goes back to its usual word and the button
    // to black.
    if (page.visible()) {
        page.setVisible(false);
        button.setForeColor(kBlack);
        hm.beschreibung(16).setCaption(QStringLiteral("Notizen"));
        button.setMousePointer(vbArrow);
        return;
    }
    hm.beschreibung(16).setCaption(QString::fromLatin1(p.word));
    // The page lies in the window, the notes box in SSPanel2 at the window's top edge:
    // the notes box's values place the page without conversion.
    Control& panel2 = c(hm, "SSPanel2");
    page.setBackColor(panel2.backColor());
    // The 120 and 50 are the same allowances that the layout pass in MainWindowResize uses for
    // these pages. Changing them in one place only would make a page jump at the next resize.
    page.setHeight(hm.Bemerkung.height() - 120);
    page.setTop(hm.Bemerkung.top());
    page.setLeft(panel2.left());
    page.setWidth(hm.Bemerkung.width() + 50);
    const OleColor captionColour = hm.beschreibung(0).foreColor();
    for (int i = 0; i < p.captionCount; ++i)
        hm.ctl<Control>(QString::fromLatin1(p.captionArray), i).setForeColor(captionColour);
    // Read on each opening, so colours and fonts changed since the last one reach the page without
    // further calls.
    const Control& source = hm.feld(p.colourSource);
    for (const char* name : p.boxes) {
        if (!*name)
            continue;
        Control& box = c(hm, name);
        copyFont(hm.feld(0), box);
        box.setBackColor(source.backColor());
        box.setForeColor(source.foreColor());
    }
    // Outside edit mode the focus stays where it is, since the boxes are not open for input.
    if (vm().EditMode)
        c(hm, p.focusBox).setFocus();
    page.setVisible(true);
    button.setForeColor(kRed);
    button.setMousePointer(vbArrow);
}

// The text is passed as a function and asked for on each mouse move, so a hint can follow captions
// that change later. The handler keeps a reference to the window, which must outlive it.
void pageHint(Hauptmaske& hm, const char* button, std::function<QString()> text) {
    c(hm, button).onMouseMove = [&hm, text](int, int, double, double) {
        MainWindowMode::setStatus(hm, text());
    };
}

} // namespace

void SidePages::install(Hauptmaske& hm) {
    hm.Command1.onClick = [&hm] { bankButton(hm); };
    c(hm, "Command4").onClick = [&hm] { numbersButton(hm); };
    c(hm, "Command3d4").onClick = [&hm] { phonesButton(hm); };
    hm.Command3D2.onClick = [&hm] { documentsButton(hm); };
    c(hm, "Command3").onClick = [&hm] { addressesButton(hm); };
    // The label passes its click to the button, so both take the same path through
    // documentsButton.
    hm.Label12.onClick = [&hm] { hm.Command3D2.click(); };
    pageHint(hm, "Command1", [] { return QStringLiteral("Informationen zur Bankverbindung"); });
    pageHint(hm, "Command3", [] { return QStringLiteral("Verknüpfte Adressen"); });
    pageHint(hm, "Command3D2", [] { return QStringLiteral("Verknüpfte Dokumente"); });
    pageHint(hm, "Command3d4", [] { return QStringLiteral("zusätzliche Telefone"); });
    // Built from the current captions of the four number fields, because these can differ from one
    // moment to the next.
    pageHint(hm, "Command4", [&hm] {
        QStringList captions;
        for (int i = 0; i <= 3; ++i)
            captions << hm.beschreibungnum(i).caption();
        return QStringLiteral("Felder: ") + captions.join(QStringLiteral("   "));
    });
}

void SidePages::bankButton(Hauptmaske& hm) {
    toggle(hm, kBank);
}

void SidePages::numbersButton(Hauptmaske& hm) {
    toggle(hm, kNumbers);
}

void SidePages::phonesButton(Hauptmaske& hm) {
    toggle(hm, kPhones);
}

// Works like toggle but has its own code: this page sits at the bottom of the window, keeps its
// height and shows its state by a picture instead of a text colour.
void SidePages::documentsButton(Hauptmaske& hm) {
    if (MainWindowMode::privacyShown(hm))
        return;
    hm.Command3D2.setMousePointer(vbHourglass);
    for (Control* page : {&c(hm, "Morephones"), &c(hm, "Bankverbindung"), &c(hm, "Numbers")})
        if (page->visible())
            page->setVisible(false);
    hm.beschreibung(16).setCaption(QStringLiteral("Notizen"));
    Control& page = hm.Conexted;
    if (page.visible()) {
        page.setVisible(false);
    } else {
        for (const char* b : {"Command4", "Command3d4", "Command1"})
            c(hm, b).setForeColor(kBlack);
        page.setBackColor(c(hm, "SSPanel2").backColor());
        // The same formula as in the layout pass. With a window height of 10700, a status line of
        // 300 and a page of 2000, the top is 10700 - (300 + 2000 + 800) = 7600.
        page.setTop(hm.height() - (c(hm, "Panel3D3").height() + page.height() + 800));
        page.setLeft(c(hm, "SSPanel2").left());
        page.setWidth(hm.Bemerkung.width() + 30);
        // Each box ends 100 before the page's right edge, so the page width has to be set first.
        for (int i = 1; i <= 20; ++i)
            hm.prog(i).setWidth(page.width() - hm.prog(i).left() - 100);
        if (vm().EditMode)
            hm.prog(1).setFocus();
        page.setVisible(true);
    }
    // Chosen after the switch above, from the state the page now has: Image7 for open, Image6 for
    // closed.
    hm.Command3D2.setPicture((page.visible() ? hm.Image7 : hm.Image6).picture());
    hm.Command3D2.setMousePointer(vbArrow);
}

// Unlike the other pages this one is a window of its own, so it is placed from stored settings and
// not from the notes box.
void SidePages::addressesButton(Hauptmaske& hm) {
    if (MainWindowMode::privacyShown(hm))
        return;
    Control& button = c(hm, "Command3");
    Form* navigator = hm.app().byName(QStringLiteral("Aform"));
    if (!navigator)
        return;
    if (navigator->isShown()) {
        navigator->hide();
        button.setForeColor(kBlack);
        return;
    }
    button.setMousePointer(vbHourglass);
    const auto& s = vm().Settings;
    // A stored position that is no number leaves the window where it is.
    if (auto top = plat::sys::SettingsConversion::toSingle(s[settings::item::NavigatorTop]))
        navigator->setTop(*top);
    if (auto left = plat::sys::SettingsConversion::toSingle(s[settings::item::NavigatorLeft]))
        navigator->setLeft(*left);
    // Comes after both moves, since it has to work on the restored position.
    navigator->fitToScreen();
    const Control& model = hm.feld(0);
    // An index without a matching box is passed over.
    for (int i = 1; i <= 10; ++i)
        for (const char* array : {"FeldA", "feldB"})
            if (Control* box = navigator->control(QString::fromLatin1(array), i)) {
                box->setBackColor(model.backColor());
                box->setForeColor(model.foreColor());
                copyFont(model, *box);
            }
    // Option 28 takes the first stored caption and option 31 the fourth, because the offset is i -
    // 28.
    for (int i = 28; i <= 31; ++i)
        if (Control* option = navigator->control(QStringLiteral("SuchOption"), i))
            option->set(QStringLiteral("Caption"), s[settings::item::NavigatorOptionCaptions + (i - 28)]);
    navigator->show();
    button.setForeColor(kRed);
    button.setMousePointer(vbArrow);
}

// Visibility is tested before each change, so pages already hidden are not touched. The linked
// documents page is not among those closed here.
void SidePages::HidePagesForPrint(Hauptmaske& hm) {
    for (const char* page : {"Bankverbindung", "Numbers"})
        if (c(hm, page).visible())
            c(hm, page).setVisible(false);
    if (Form* navigator = hm.app().loadedByName(QStringLiteral("Aform")); navigator && navigator->isShown())
        navigator->hide();
    if (c(hm, "Morephones").visible())
        c(hm, "Morephones").setVisible(false);
}

} // namespace velmora
