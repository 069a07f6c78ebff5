/*
 * Turns key presses in the main window into clicks on its buttons and menu items, whose own
 * handlers do the work. For each key keyDown asks MainWindowMode whether an entry is open, so no
 * state is kept here. With an open entry editKey handles the few keys that save, cancel or dial;
 * otherwise a table leads from the key to a control name. F1 shows a help text that fits the mode.
 */
#include "velmora/mainwindow/MainWindowKeys.h"

#include "platform/forms/Application.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowMode.h"

namespace velmora {

using namespace plat::forms;

namespace {

// Browse mode: key and the button or menu item it clicks.
const struct {
    // Function key codes are consecutive, so vbKeyF1 + 4 is F5. F4 has no row, and F1 is handled
    // before the table is searched.
    int key;
    const char* target;
} kBrowseKeys[] = {
    {vbKeyEscape, "Command3D1"},     {vbKeyPageUp, "EinzNachvorne"}, {vbKeyPageDown, "EinznachHinten"},
    {vbKeyEnd, "Command3D15"},       {vbKeyHome, "Command3D16"},     {vbKeyF1 + 1, "NeueAdresse"},
    {vbKeyF1 + 2, "AdresseAendern"}, {vbKeyF1 + 4, "Command3D8"},    {vbKeyF1 + 5, "NachAdresseSuchen"},
    {vbKeyF1 + 6, "Command3D3"},     {vbKeyF1 + 7, "menuetqconf"},   {vbKeyF1 + 8, "menumaladata"},
    {vbKeyF1 + 9, "menusenha"},      {vbKeyF1 + 10, "Command1"},     {vbKeyF1 + 11, "menutipo"},
};

// Edit mode: a question, then the click on Yes.
struct EditQuestion {
    const char* question;
    const char* title;
    // Name of the control that is clicked after Yes.
    const char* onYes;
};
const EditQuestion kCancelNew{"Neuen Eintrag abbrechen ?", "Neuen Eintrag abbrechen", "NeueAdresseAbbruch"};
const EditQuestion kCancelChange{"Bearbeitung abbrechen ?", "Bearbeitung abbrechen", "AdresseAendernAbbruch"};
// Saving clicks the same button that F2 clicks in browse mode; what the click does depends on the
// mode.
const EditQuestion kSaveNew{"Neuen Eintrag speichern ?", "Neuen Eintrag speichern", "NeueAdresse"};
const EditQuestion kSaveChange{"Eintrag aktualizieren ?", "Eintrag aktualizieren", "AdresseAendern"};

// True means that Yes was chosen and the click has already run, so callers may move the focus
// afterwards.
bool ask(Hauptmaske& hm, const EditQuestion& q) {
    const QString prompt =
        QString::fromUtf8(q.question) + QLatin1Char('\r') + QString(12, QLatin1Char(' ')) + QLatin1Char('\r');
    if (MsgBox(prompt, vbYesNo + vbCritical + vbDefaultButton1, QString::fromUtf8(q.title)) != vbYes)
        return false;
    hm.ctl<Control>(QString::fromLatin1(q.onYes)).click();
    return true;
}

// The return after the last text as well lets editHelp append further blocks without a separator.
QString lines(std::initializer_list<QString> texts) {
    QString out;
    for (const QString& t : texts)
        out += t + QLatin1Char('\r');
    return out;
}

// A dialer that is loaded but hidden counts as not visible.
bool dialerVisible(const Hauptmaske& hm) {
    const Form* dialer = hm.app().loadedByName(QStringLiteral("DIALER"));
    return dialer && dialer->isShown();
}

void editKey(Hauptmaske& hm, int key) {
    const bool newOpen = MainWindowMode::newOpen(hm);
    const bool changeOpen = MainWindowMode::changeOpen(hm);
    switch (key) {
    case vbKeyEscape:
        if (newOpen) {
            if (!ask(hm, kCancelNew))
                return;
            hm.NeueAdresse.setFocus();
        }
        // The mode is asked again here, since cancelling the new entry may have changed it;
        // changeOpen still holds the state from before the click.
        if (MainWindowMode::changeOpen(hm) && ask(hm, kCancelChange))
            hm.AdresseAendern.setFocus();
        return;
    case vbKeyF1:
        MsgBox(MainWindowKeys::editHelp(newOpen, changeOpen), vbOKOnly, hm.app().title());
        return;
    case vbKeyF1 + 1:
        if (newOpen)
            ask(hm, kSaveNew);
        return;
    case vbKeyF1 + 2:
        if (changeOpen)
            ask(hm, kSaveChange);
        return;
    // Dialling needs no question and uses the same button as F7 in browse mode.
    case vbKeyF1 + 6:
        hm.ctl<Control>(QStringLiteral("Command3D3")).click();
        return;
    default:
        return;
    }
}

} // namespace

void MainWindowKeys::install(Hauptmaske& hm) {
    // Without key preview the window would get no key events while one of its controls has the
    // focus.
    hm.setKeyPreview(true);
    hm.onKeyDown = [&hm](int& KeyCode, int) { keyDown(hm, KeyCode); };
}

void MainWindowKeys::keyDown(Hauptmaske& hm, int keyCode) {
    // Keys that editKey doesn't know end here too: they must not fall through to the browse table
    // and page away from the open entry.
    if (MainWindowMode::editOpen(hm)) {
        editKey(hm, keyCode);
        return;
    }
    if (keyCode == vbKeyF1) {
        MsgBox(browseHelp(dialerVisible(hm)), vbOKOnly, hm.app().title());
        return;
    }
    for (const auto& k : kBrowseKeys) {
        if (k.key != keyCode)
            continue;
        Control& target = hm.ctl<Control>(QString::fromLatin1(k.target));
        // F11 is the one key whose target is checked for being enabled before the click.
        if (keyCode == vbKeyF1 + 10 && !target.enabled())
            return;
        target.click();
        return;
    }
}

QString MainWindowKeys::browseHelp(bool dialer) {
    return lines(
        {QStringLiteral("Tastaturbelegung"), QStringLiteral(" "), QStringLiteral("F2 = Neuer Eintrag "),
         QStringLiteral("F3 = Eintrag ändern"),
         dialer ? QStringLiteral("F5 = Modem abschalten") : QStringLiteral("F5 = Serienbriefliste"),
         QStringLiteral("F6 = Suchen "), QStringLiteral("F7 = Nummer wählen"),
         QStringLiteral("F8 = Etiquetten konfigurieren "),
         dialer ? QStringLiteral("F9 = Nummer wählen ") : QStringLiteral("F9 = Geburtstagsserienbrief"),
         QStringLiteral("F10 = Passwort ändern "), QStringLiteral("F11 = Bank "),
         QStringLiteral("F12 = Typ benennen")});
}

// With a new entry open and no change, the keys listed are Esc, F2 and F7.
QString MainWindowKeys::editHelp(bool newOpen, bool changeOpen) {
    QString text = lines({QStringLiteral(" "), QStringLiteral(" Tastaturbelegung"), QStringLiteral(" "),
                          QStringLiteral(" Esc = Abbrechen ")});
    if (newOpen)
        text += lines({QStringLiteral(" F2 = Neuen Eintrag speichern")});
    if (changeOpen)
        text += lines({QStringLiteral(" F3 = Änderungen übernehmen")});
    return text + lines({QStringLiteral(" F7 = Nummer wählen")});
}

} // namespace velmora
