/*
 * Wires the main window's caption labels, caption file commands and font size image to their
 * handlers. A click on a label asks for a new name and changes only the label; the names last
 * beyond the window when the save command hands the labels to FieldCaptionFile. Load and save
 * share one file dialog helper, which delivers a full path or reports a cancel. install has to run
 * once the window's controls exist, since it looks them up there.
 */
#include "velmora/entry/FieldCaptions.h"

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/system/Folders.h"
#include "velmora/core/Velmora.h"
#include "velmora/entry/EntryCommon.h"
#include "velmora/entry/FieldCaptionFile.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowMode.h"

#include <QFileInfo>

namespace velmora {

using namespace plat::forms;

namespace {

void askCaption(Label& label) {
    const QString answer =
        InputBox(QStringLiteral("Benennung eingeben"), QStringLiteral("Benennung"), label.caption());
    // An empty answer keeps the old caption, so a label cannot be blanked this way.
    if (!answer.isEmpty())
        label.setCaption(answer);
}

// The state of the caption file dialog; false when the user cancelled it.
bool askFile(CommonDialogKind kind, const QString& title, QString& path) {
    CommonDialogState st;
    st.initDir = vm().WorkDir;
    st.fileName = QStringLiteral("standart.den");
    st.filter = QStringLiteral("Benennung (*.den)|*.den|");
    st.filterIndex = 1;
    st.flags = 4; // the read-only box hidden
    st.dialogTitle = title;
    if (!Application::current().dialogs().commonDialog(kind, st))
        return false;
    // A bare name such as "standart.den" is placed in the working folder; an absolute path from
    // the dialog is taken as it is.
    path = QFileInfo(st.fileName).isAbsolute() ? st.fileName
                                               : plat::sys::Folders::join(vm().WorkDir, st.fileName);
    return true;
}

} // namespace

void FieldCaptions::beschreibungClick(int index) {
    // Labels 0 to 16 ignore the click; 17 to 24 can be renamed.
    if (index < 17 || index > 24)
        return;
    askCaption(EntryCommon::main().beschreibung(index));
}

void FieldCaptions::beschreibungnumClick(int index) {
    askCaption(EntryCommon::main().beschreibungnum(index));
}

void FieldCaptions::beschreibungMouseMove(int index) {
    auto& hm = EntryCommon::main();
    if (MainWindowMode::editOpen(hm))
        EntryCommon::setStatus(QStringLiteral("Benennung: ") + hm.beschreibung(index).caption());
}

void FieldCaptions::abrirdenominacaoClick() {
    QString path;
    if (!askFile(CommonDialogKind::Open, QStringLiteral("Benennungs einstellung laden..."), path))
        return;
    // A file that cannot be opened changes no caption.
    if (!QFileInfo(path).isReadable())
        return;
    // The check above has to come first: read resets the labels from the list and the fixed set
    // even when its own open fails.
    FieldCaptionFile::read(path, FieldCaptionFile::FixedSet::Menu);
}

void FieldCaptions::salvardenClick() {
    QString path;
    if (!askFile(CommonDialogKind::Save, QStringLiteral("Benennungseinstellung speichern..."), path))
        return;
    // The question appears only for an existing file, and its preselected button is No, so a hasty
    // Enter does not overwrite.
    if (QFileInfo::exists(path) &&
        MsgBox(QStringLiteral("Bestehende Datei: ") + path + QStringLiteral("überschreiben ?"),
               vbYesNo + vbDefaultButton2, QStringLiteral("Salvar como")) != vbYes)
        return;
    QString error;
    if (!FieldCaptionFile::write(path, &error))
        MsgBox(QStringLiteral("Die Benennungsdatei konnte nicht gespeichert werden.\r") + error,
               vbOKOnly + vbExclamation);
}

void FieldCaptions::Image4Click() {
    auto& hm = EntryCommon::main();
    for (int i = 0; i <= 17; ++i)
        hm.feld(i).setFontSize(9);
}

void FieldCaptions::Image4DblClick() {
    auto& hm = EntryCommon::main();
    for (int i = 0; i <= 17; ++i)
        hm.feld(i).setFontSize(8);
}

void FieldCaptions::install(Hauptmaske& hm) {
    // Each handler captures its index by value, because the loop variable is gone by the time the
    // label is clicked.
    for (int i : hm.beschreibung.indexes()) {
        hm.beschreibung(i).onClick = [i] { beschreibungClick(i); };
        hm.beschreibung(i).onMouseMove = [i](int, int, double, double) { beschreibungMouseMove(i); };
    }
    for (int i : hm.beschreibungnum.indexes())
        hm.beschreibungnum(i).onClick = [i] { beschreibungnumClick(i); };
    // These controls are looked up by name, and one the window lacks is skipped.
    if (Control* c = hm.control(QStringLiteral("abrirdenominacao")))
        c->onClick = [] { abrirdenominacaoClick(); };
    if (Control* c = hm.control(QStringLiteral("salvarden")))
        c->onClick = [] { salvardenClick(); };
    if (Control* c = hm.control(QStringLiteral("Image4"))) {
        c->onClick = [] { Image4Click(); };
        c->onDblClick = [] { Image4DblClick(); };
    }
}

} // namespace velmora
