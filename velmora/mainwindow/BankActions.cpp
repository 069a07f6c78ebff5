/*
 * Wires the bank page of the main window to its actions: opening the bank's address, choosing a
 * program for it, and copying the bank code or account number. The boxes feldbank(0) to
 * feldbank(2) are the shared source, read when an action runs. The versions ending in For take the
 * address as a parameter, so that other addresses can use the same program registration.
 */
#include "velmora/mainwindow/BankActions.h"

#include "platform/forms/Application.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/CommonDialog.h"
#include "platform/system/ProgramStarter.h"
#include "platform/system/WinIni.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowMode.h"

namespace velmora {

using namespace plat::forms;
using plat::sys::ProgramStarter;

namespace {

// box is the index into feldbank whose text follows the hint, so a row has to name the same box as
// its button's action in install.
const struct {
    const char* button;
    int box;
    const char* hint;
} kHints[] = {{"Command11", 2, "Bank-Homepage starten: "},
              {"Command12", 0, "BankLeitZahl kopieren: "},
              {"Command13", 1, "Kontonummer kopieren: "}};

} // namespace

void BankActions::install(Hauptmaske& hm) {
    // Mouse down is used because it reports which button was pressed, which decides between
    // starting and choosing a program.
    hm.ctl<Control>(QStringLiteral("Command11")).onMouseDown = [&hm](int Button, int, double, double) {
        if (Button == vbLeftButton)
            startRegistered(hm);
        else if (Button == vbRightButton)
            chooseProgram(hm);
    };
    hm.ctl<Control>(QStringLiteral("Command12")).onClick = [&hm] { copyBox(hm, 0); };
    hm.ctl<Control>(QStringLiteral("Command13")).onClick = [&hm] { copyBox(hm, 1); };
    for (int i = 0; i <= 2; ++i)
        hm.ctl<Control>(QStringLiteral("beschreibungbank"), i).onClick = [&hm] { startBrowser(hm); };
    hm.feldbank(1).onDblClick = [&hm] { startBrowser(hm); };
    for (const auto& h : kHints) {
        const QString hint = QString::fromUtf8(h.hint);
        const int box = h.box;
        hm.ctl<Control>(QString::fromLatin1(h.button)).onMouseMove = [&hm, hint, box](int, int, double,
                                                                                      double) {
            // The box is read on each mouse move, so the status line shows the entry on screen now
            // and not the one at install time.
            MainWindowMode::setStatus(hm, hint + hm.feldbank(box).text());
        };
    }
}

void BankActions::startRegistered(Hauptmaske& hm) {
    startRegisteredFor(hm.feldbank(2).text());
}

void BankActions::startRegisteredFor(const QString& address) {
    if (address.isEmpty())
        return;
    // The address is one argument of the program: its text never becomes a command line.
    const QString program = plat::sys::WinIni::registeredProgram(plat::sys::WinIni::extensionKey(address));
    if (!program.isEmpty())
        ProgramStarter::startProgram(program, {address});
    else
        ProgramStarter::startProgram(ProgramStarter::desktopOpener(), {address});
}

void BankActions::chooseProgram(Hauptmaske& hm) {
    chooseProgramFor(hm, hm.feldbank(2).text());
}

void BankActions::chooseProgramFor(Hauptmaske& hm, const QString& address) {
    const QString key = plat::sys::WinIni::extensionKey(address);
    MsgBox(QStringLiteral("Zu verknüpfende Datei ") + address, vbOKOnly, hm.app().title());
    auto& dialog = hm.ctl<CommonDialog>(QStringLiteral("CMDialog1"));
    CommonDialogState& d = dialog.state();
    d.initDir = QStringLiteral("/usr/bin");
    // The dialog control CMDialog1 also serves the printer setup, so its fields are set anew here.
    // Clearing the name keeps an earlier choice from passing the empty test below.
    d.fileName.clear();
    d.dialogTitle = QStringLiteral("Programm zur verknüpfung auswählen");
    d.filter = QStringLiteral("Programme (*)|*|");
    d.filterIndex = 1;
    // A cancelled choice or an address without a key registers nothing.
    if (!dialog.showOpen() || dialog.fileName().isEmpty() || key.trimmed().isEmpty())
        return;
    hm.ctl<Label>(QStringLiteral("progname")).setCaption(dialog.fileName());
    plat::sys::WinIni::registerProgram(key, dialog.fileName());
}

// Selects the whole box, focuses it and copies the selection, so the user sees what was taken. The
// clipboard is emptied first.
void BankActions::copyBox(Hauptmaske& hm, int index) {
    TextBox& box = hm.feldbank(index);
    Clipboard::clear();
    box.setSelStart(0);
    box.setSelLength(box.text().size());
    box.setFocus();
    Clipboard::setText(box.selText());
}

void BankActions::startBrowser(Hauptmaske& hm) {
    const QString address = hm.feldbank(2).text();
    // An empty address starts the opener with no argument at all, not with one empty argument;
    // startRegisteredFor does nothing in that case.
    ProgramStarter::startProgram(ProgramStarter::desktopOpener(),
                                 address.isEmpty() ? QStringList{} : QStringList{address});
}

} // namespace velmora
