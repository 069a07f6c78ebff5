/*
 * Wires the two e-mail buttons and the home-page button of the main window and carries out their
 * clicks. The handlers set by install() read the boxes at the time of the event, so they follow
 * the entry on show. While an entry is open for input, a normal click opens the numbers page and
 * puts the focus in the matching box; otherwise it starts a mail or the registered program,
 * provided the address is not empty.
 */
#include "velmora/phone/EntryLinks.h"

#include "platform/forms/Application.h"
#include "platform/mail/Mail.h"
#include "platform/system/Folders.h"
#include "platform/system/Sound.h"
#include "platform/system/Texts.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/BankActions.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowMode.h"
#include "velmora/mainwindow/MainWindowServices.h"
#include "velmora/phone/DIALER.h"
#include "velmora/settings/config.h"

namespace velmora {

using namespace plat::forms;

namespace {
struct MailButton {
    const char* button;
    int box;
    int panelFocus; // the box OpenNumbersPanel focuses on the sending path
    const char* hint;
};
// mailButton() uses the box number as an index into this table, so row 0 must be box 0 and row 1
// box 1.
const MailButton MailButtons[] = {{"SSCommand2", 0, 2, "E-Mail1: "}, {"SSCommand7", 1, 1, "E-Mail2: "}};

void playClickSound(Hauptmaske& hm) {
    if (hm.app().get<config>().SSCheck7.value() == 1)
        plat::sys::Sound::play(plat::sys::Folders::join(vm().WorkDir, QStringLiteral("mapa.wav")));
}

QString names(Hauptmaske& hm) {
    return hm.feld(5).text() + QLatin1Char(' ') + hm.feld(4).text();
}
} // namespace

void EntryLinks::install(Hauptmaske& hm) {
    for (const MailButton& m : MailButtons) {
        Control& b = hm.ctl<Control>(QString::fromLatin1(m.button));
        const int box = m.box;
        const QString start = QString::fromLatin1(m.hint);
        // box is copied into the handlers, while hm is held by reference and must outlive them.
        b.onClick = [&hm, box] { mailButton(hm, box); };
        b.onMouseMove = [&hm, box, start](int, int, double, double) {
            MainWindowMode::setStatus(hm, start + plat::sys::Texts::ucase(hm.feldnum(box).text()) +
                                              QStringLiteral(" an ") + names(hm) +
                                              QStringLiteral(" vorbereiten"));
        };
    }
    // Handled on mouse-down because homepageButton() needs to know which button was pressed.
    hm.SSCommand5.onMouseDown = [&hm](int button, int, double, double) { homepageButton(hm, button); };
    hm.SSCommand5.onMouseMove = [&hm](int, int, double, double) {
        MainWindowMode::setStatus(hm, QStringLiteral("Http://") +
                                          plat::sys::Texts::ucase(hm.feldnum(2).text()) +
                                          QStringLiteral(" von ") + names(hm) + QStringLiteral(" anzeigen"));
    };
}

void EntryLinks::OpenNumbersPanel(Hauptmaske& hm, int editFocusBox) {
    hm.beschreibung(16).setCaption(QStringLiteral("E-Mail"));
    // The page is laid out from two controls: left edge and colour from SSPanel2, top and height
    // from Bemerkung, and it is 96 wider than Bemerkung.
    hm.Numbers.setBackColor(hm.SSPanel2.backColor());
    hm.Numbers.setHeight(hm.Bemerkung.height());
    hm.Numbers.setTop(hm.Bemerkung.top());
    hm.Numbers.setLeft(hm.SSPanel2.left());
    hm.Numbers.setWidth(hm.Bemerkung.width() + 96);
    // The four boxes copy font and colours from feld(0) at each opening, so a changed look is
    // picked up.
    for (int i = 0; i <= 3; ++i) {
        hm.beschreibungnum(i).setForeColor(hm.beschreibung(0).foreColor());
        TextBox& box = hm.feldnum(i);
        const TextBox& model = hm.feld(0);
        box.setFontName(model.fontName());
        box.setFontSize(model.fontSize());
        box.setFontBold(model.fontBold());
        box.setFontItalic(model.fontItalic());
        box.setBackColor(model.backColor());
        box.setForeColor(model.foreColor());
    }
    // With EditMode at 0 no box gets the focus and editFocusBox has no effect.
    if (vm().EditMode != 0)
        hm.feldnum(editFocusBox).setFocus();
    hm.Numbers.setVisible(true);
    hm.ctl<Control>(QStringLiteral("Command4")).setForeColor(RGB(255, 0, 0));
}

void EntryLinks::mailButton(Hauptmaske& hm, int box) {
    if (MainWindowMode::privacyShown(hm))
        return;
    if (MainWindowMode::editOpen(hm)) {
        OpenNumbersPanel(hm, 2);
        // Replaces the focus on box 2 that OpenNumbersPanel may just have set.
        hm.feldnum(box).setFocus();
        return;
    }
    // The address written to is the entry's as the file holds it now.
    if (!MainWindowServices::shownEntryNowOutsideInput())
        return;
    // Read after the check above, so it is the text the box holds once that call has returned.
    const QString address = hm.feldnum(box).text();
    if (address.isEmpty())
        return;
    for (Control* page : {static_cast<Control*>(&hm.Morephones), static_cast<Control*>(&hm.Bankverbindung),
                          static_cast<Control*>(&hm.Conexted)})
        if (page->visible())
            page->setVisible(false);
    DIALER& dialer = hm.app().get<DIALER>();
    if (dialer.isShown())
        dialer.hide();
    // Black here and red for Command4 in OpenNumbersPanel leave Command4 as the marked one of
    // these three buttons.
    hm.ctl<Control>(QStringLiteral("Command3d4")).setForeColor(vbBlack);
    hm.Command1.setForeColor(vbBlack);
    OpenNumbersPanel(hm, MailButtons[box].panelFocus);
    playClickSound(hm);
    config& options = hm.app().get<config>();
    plat::mail::Message message;
    message.to = QStringList{address};
    // The body stays empty unless SSCheck6 is 1.
    message.body = options.SSCheck6.value() == 1 ? hm.Bemerkung.text() : QString();
    message.subject = options.Text9.text().isEmpty() ? QStringLiteral("Betreff: ") : options.Text9.text();
    plat::mail::Mail::compose(message);
}

void EntryLinks::homepageButton(Hauptmaske& hm, int button) {
    const QString address = hm.feldnum(2).text();
    // The right button ends here and passes the address on even when it is empty.
    if (button == vbRightButton) {
        BankActions::chooseProgramFor(hm, address);
        return;
    }
    if (button != vbLeftButton || MainWindowMode::privacyShown(hm))
        return;
    if (MainWindowMode::editOpen(hm)) {
        OpenNumbersPanel(hm, 2);
        hm.feldnum(2).setFocus();
        return;
    }
    if (address.isEmpty())
        return;
    playClickSound(hm);
    BankActions::startRegisteredFor(address);
}

} // namespace velmora
