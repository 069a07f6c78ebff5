/*
 * Connects the telephone controls of the main window to the dialer window. install hooks up the
 * handlers, and each click then fills the dialer's boxes from the entry shown and brings the
 * dialer up. The dial button first has the entry read anew and strips the own area code, while a
 * click on a number box hands the text over as it stands and does nothing while the entry is being
 * edited.
 */
#include "velmora/phone/PhoneHandlers.h"

#include "platform/forms/Application.h"
#include "platform/system/Folders.h"
#include "platform/system/Sound.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowMode.h"
#include "velmora/mainwindow/MainWindowServices.h"
#include "velmora/phone/DIALER.h"
#include "velmora/phone/EntryLinks.h"
#include "velmora/phone/PhoneNumbers.h"
#include "velmora/settings/config.h"

namespace velmora {

using namespace plat::forms;

namespace {
const char* const PhoneHints[5] = {"Zusatz Telefonnummer 1", "Zusatz Telefonnummer 2",
                                   "Zusatz Telefonnummer 3", "Zusatz Telefonnummer 4", "Vorwahl"};

// Index 0 to 3 gives tel1 to tel4 and index 4 gives Ramal, the same order as PhoneHints, so one
// index serves both the box and its hint.
TextBox& phoneBox(Hauptmaske& hm, int i) {
    return i == 4 ? hm.Ramal : hm.ctl<TextBox>(QStringLiteral("tel%1").arg(i + 1));
}

// The seven numbers of the entry in the order of the dialer's number buttons.
QStringList sevenNumbers(Hauptmaske& hm) {
    // The position in this list is the index of the dialer's Dialnumber button: 0 to 2 are the
    // fields 14, 15 and 17, and 3 to 6 are tel1 to tel4. A change of order would put numbers on
    // the wrong buttons.
    return {hm.feld(14).text(), hm.feld(15).text(), hm.feld(17).text(), hm.tel1.text(),
            hm.tel2.text(),     hm.tel3.text(),     hm.tel4.text()};
}

QString entryName(Hauptmaske& hm) {
    return hm.feld(5).text() + QLatin1Char(' ') + hm.feld(4).text();
}

void restore(DIALER& dialer) {
    // Only a minimized dialer is changed, so a maximized one keeps its size.
    if (dialer.windowState() == vbMinimized)
        dialer.setWindowState(vbNormal);
}
} // namespace

void PhoneHandlers::install(Hauptmaske& hm) {
    Control& dial = hm.ctl<Control>(QStringLiteral("Command3D3"));
    dial.onClick = [&hm] { dialButton(hm); };
    dial.onMouseMove = [&hm](int, int, double, double) {
        MainWindowMode::setStatus(hm, QStringLiteral(" Telefonnummer wählen  "));
    };
    for (int i : {14, 15, 17})
        hm.feld(i).onClick = [&hm, i] { fieldClick(hm, i); };
    for (int i = 0; i <= 4; ++i) {
        TextBox& box = phoneBox(hm, i);
        const QString hint = QString::fromLatin1(PhoneHints[i]);
        // The hint is captured by value because the handler runs long after this loop has ended.
        // Ramal, index 4, gets the hint but no click handler.
        box.onMouseMove = [&hm, hint](int, int, double, double) { MainWindowMode::setStatus(hm, hint); };
        if (i < 4)
            box.onClick = [&hm, i] { telClick(hm, i); };
    }
    EntryLinks::install(hm);
}

void PhoneHandlers::dialButton(Hauptmaske& hm) {
    // The numbers dialled are the entry's as the file holds them now.
    if (MainWindowMode::privacyShown(hm) || !MainWindowServices::shownEntryNowOutsideInput())
        return;
    Control& button = hm.ctl<Control>(QStringLiteral("Command3D3"));
    // The hourglass is set after the last early return, so the arrow at the end of the method is
    // reached whenever it was shown.
    button.setMousePointer(vbHourglass);
    DIALER& dialer = hm.app().get<DIALER>();
    restore(dialer);
    dialer.Text2.setText(hm.LaufendeNummer.caption());
    config& options = hm.app().get<config>();
    if (options.SSCheck7.value() == 1)
        plat::sys::Sound::play(plat::sys::Folders::join(vm().WorkDir, QStringLiteral("mapa.wav")));
    const QString ownCode = options.Text2.text();
    QStringList numbers = sevenNumbers(hm);
    // The codes are stripped before the first use, so the number box, the seven buttons and the
    // window title all show the same form of a number.
    for (QString& n : numbers)
        n = PhoneNumbers::StripOwnAreaCode(n, ownCode);
    dialer.Text6.setText(numbers[0]);
    dialer.Text1.setText(entryName(hm));
    dialer.Text2.setText(hm.LaufendeNummer.caption());
    for (int i = 0; i <= 6; ++i)
        dialer.Dialnumber(i).setCaption(numbers[i]);
    dialer.setCaption(entryName(hm) + QLatin1Char(' ') + numbers[0]);
    dialer.show();
    button.setMousePointer(vbArrow);
}

// Besides the clicked number, all seven numbers go to the dialer's buttons. They keep their area
// code here, unlike in dialButton.
void PhoneHandlers::fieldClick(Hauptmaske& hm, int index) {
    if (MainWindowMode::editOpen(hm) || (index != 14 && index != 15 && index != 17))
        return;
    DIALER& dialer = hm.app().get<DIALER>();
    dialer.show();
    restore(dialer);
    dialer.Text6.setText(hm.feld(index).text());
    dialer.Text1.setText(entryName(hm));
    dialer.Text2.setText(hm.LaufendeNummer.caption());
    const QStringList numbers = sevenNumbers(hm);
    for (int i = 0; i <= 6; ++i)
        dialer.Dialnumber(i).setCaption(numbers[i]);
}

// tel runs from 0 to 3 as bound in install. The dialer gets this one number with the entry's name
// and running number.
void PhoneHandlers::telClick(Hauptmaske& hm, int tel) {
    if (MainWindowMode::editOpen(hm))
        return;
    DIALER& dialer = hm.app().get<DIALER>();
    restore(dialer);
    dialer.Text6.setText(phoneBox(hm, tel).text());
    dialer.Text1.setText(entryName(hm));
    dialer.Text2.setText(hm.LaufendeNummer.caption());
    dialer.show();
}

} // namespace velmora
