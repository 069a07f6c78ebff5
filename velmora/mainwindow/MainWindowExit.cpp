/*
 * Wires the ways out of the main window and guards them with one question about an unfinished
 * entry. The exit button, the menu item and the close box pass through leaveOpenEntry, and an
 * answer other than Yes stops them there. The button then prepares the backup window Form5 and
 * shows it, while the unload of the main window leaves the address file, counts the session and
 * ends the application, in that order. The history list is written through a service that may be
 * unset.
 */
#include "velmora/mainwindow/MainWindowExit.h"

#include "platform/forms/Application.h"
#include "platform/forms/ListControl.h"
#include "platform/system/Clock.h"
#include "platform/system/Folders.h"
#include "platform/system/SeqFileWriter.h"
#include "platform/system/Texts.h"
#include "platform/system/WinIni.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowMode.h"
#include "velmora/mainwindow/MainWindowServices.h"
#include "velmora/mainwindow/RecordPosition.h"

namespace velmora {

using namespace plat::forms;

namespace {

constexpr OleColor kGrey = 0xC0C0C0;

void unloadMain(Hauptmaske& hm) {
    // Safe when the file was left already.
    vm().leaveAddressFile();
    MainWindowServices::call(MainWindowServices::current().IncrementSessionCounter);
    hm.app().end();
}

} // namespace

void MainWindowExit::install(Hauptmaske& hm) {
    auto& exit = hm.ctl<Control>(QStringLiteral("Command3D1"));
    exit.onClick = [&hm] { exitButton(hm); };
    exit.onMouseMove = [&hm](int, int, double, double) {
        MainWindowMode::setStatus(hm, QStringLiteral("Sicherheitskopie und Programm beenden"));
    };
    // The menu item clicks the button instead of calling exitButton, so both run the same handler.
    hm.ctl<Control>(QStringLiteral("saidapr")).onClick = [&hm] {
        hm.ctl<Control>(QStringLiteral("Command3D1")).click();
    };
    // Runs at each activation, not just the first: a splash that is still loaded goes away and
    // Bildschutz is hidden again.
    hm.onActivate = [&hm] {
        if (Form* splash = hm.app().loadedByName(QStringLiteral("AboutBox")))
            hm.app().unload(*splash);
        hm.ctl<Control>(QStringLiteral("Bildschutz")).setVisible(false);
    };
    // The close box would lose an open entry without a word: ask as the exit button does.
    hm.onQueryUnload = [&hm](int& Cancel, int UnloadMode) {
        // An unload started by code (vbFormCode) is not asked about; a Cancel other than 0 keeps
        // the window open.
        if (UnloadMode != vbFormCode && !leaveOpenEntry(hm, kEndTitle))
            Cancel = 1;
    };
    hm.onUnload = [&hm](int&) { unloadMain(hm); };
}

bool MainWindowExit::leaveOpenEntry(Hauptmaske& hm, const QString& title) {
    // Both states are read before the question, because the cancel clicks below can change the
    // mode. Should both be open, the question speaks of the change, but Yes cancels both.
    const bool change = MainWindowMode::changeOpen(hm);
    const bool added = MainWindowMode::newOpen(hm);
    if (!change && !added)
        return true;
    const QString question = change ? QStringLiteral("Editierung des Eintrags abbrechen ?")
                                    : QStringLiteral("Neuen Eintrag abbrechen ?");
    if (MsgBox(question, vbYesNo + vbQuestion + vbDefaultButton1, title) != vbYes)
        return false;
    if (change)
        hm.AdresseAendernAbbruch.click();
    if (added)
        hm.NeueAdresseAbbruch.click();
    return true;
}

void MainWindowExit::exitButton(Hauptmaske& hm) {
    if (!leaveOpenEntry(hm, kEndTitle))
        return;
    Form* backup = hm.app().byName(QStringLiteral("Form5"));
    if (!backup)
        return;
    // The backup colours follow the main panel: grey gives white on black, black gives black on
    // grey. For others 255 is added to the number, whose lowest byte is red: 0x800000 becomes
    // 0x8000FF.
    const OleColor scheme = hm.SSPanel2.backColor();
    OleColor back, text;
    if (scheme == kGrey) {
        back = Rgb(0, 0, 0);
        text = Rgb(255, 255, 255);
    } else if (scheme == 0) {
        back = kGrey;
        text = Rgb(0, 0, 0);
    } else {
        back = OleColor(qint32(scheme) + 255);
        text = 0xC0C000;
    }
    backup->setBackColor(back);
    for (const char* label : {"Label2", "Label3", "Label7"})
        if (Control* c = backup->control(QString::fromLatin1(label)))
            c->setForeColor(text);
    // A Text2 holding "backup" gives the caption "/backup"; without that control it is "/" alone.
    if (Control* label1 = backup->control(QStringLiteral("Label1"))) {
        const Control* folder = backup->control(QStringLiteral("Text2"));
        const QString target = folder ? folder->get(QStringLiteral("Text")).toString() : QString();
        // As the backup window shows its folder: below the chosen place, in its own case,
        // since folder names differ by case here.
        label1->set(QStringLiteral("Caption"), QStringLiteral("/") + target);
    }
    if (Control* label2 = backup->control(QStringLiteral("Label2")))
        label2->set(QStringLiteral("Caption"), plat::sys::Folders::join(vm().WorkDir, vm().DbFileName));
    // Modal: the call returns once the window is closed, so colours and captions have to be set
    // before it.
    backup->show(vbModal);
}

bool MainWindowExit::WriteLastUserFile(QString* error) {
    // Without a history window there is no list to keep.
    const auto& write = MainWindowServices::current().WriteLastUserFile;
    // An unset service counts as success, so callers report nothing.
    return !write || write(error);
}

void MainWindowExit::WriteLastUserFileOrReport() {
    QString error;
    if (!WriteLastUserFile(&error))
        MsgBox(QStringLiteral("Der Verlauf konnte nicht in lastuser.dat gespeichert werden: ") + error,
               vbOKOnly + vbExclamation);
}

} // namespace velmora
