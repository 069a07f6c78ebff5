#include "velmora/databases/DatabaseCommands.h"

#include "platform/forms/Application.h"
#include "platform/forms/CommonDialog.h"
#include "platform/shared/WaitShown.h"
#include "velmora/core/Startup.h"
#include "velmora/core/Velmora.h"
#include "velmora/databases/DatabaseFiles.h"
#include "velmora/databases/DatabaseOpen.h"
#include "velmora/databases/DatabaseSwitch.h"
#include "velmora/entry/EntryCommon.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowExit.h"
#include "velmora/selection/EntryMask.h"
#include "velmora/selection/RecordToMask.h"
#include "velmora/settings/Message.h"

#include <QDir>
#include <QFileInfo>

namespace velmora {

using namespace plat::forms;

namespace {

CommonDialogState& prepare(Hauptmaske& hm, const QString& title, const QString& fileName) {
    auto& st = hm.ctl<CommonDialog>(QStringLiteral("CMDialog1")).state();
    st.initDir = vm().WorkDir;
    st.fileName = fileName;
    st.filter = QStringLiteral("Datenbank (*.mdb)|*.mdb|");
    st.filterIndex = 1;
    st.flags = 4; // no read-only box
    st.dialogTitle = title;
    return st;
}

QString chosenPath(const CommonDialogState& st) {
    return QFileInfo(st.fileName).isAbsolute() ? st.fileName : QDir(st.initDir).filePath(st.fileName);
}

void report(const QString& text) {
    MsgBox(text, vbOKOnly + vbExclamation);
}

// After the open database was compacted: its handles again, on the same filter, sort
// and entry. A failure is for the caller to say.
plat::db::Status reopenAfterCompact(const QString& path, bool readOnly, const QString& entry) {
    Velmora& s = vm();
    // The list and the entry are read under one hold of the file, as by an open.
    plat::db::Database::ReadHold reads;
    if (auto st = DatabaseSwitch::switchTo(path, readOnly, &reads); !st)
        return st;
    if (!s.RecordFilter.isEmpty() || !s.SortField.isEmpty())
        EntryCommon::rebuildAddressRs(s.RecordFilter, s.SortField);
    if (s.AddressRs.recordCount() > 0 && !EntryCommon::findEntry(s.AddressRs, entry))
        s.AddressRs.moveFirst();
    RecordToMask();
    reads.release();
    CheckAddressesRead();
    return {};
}

} // namespace

void DatabaseCommands::newdbClick(Hauptmaske& hm) {
    Velmora& s = vm();
    hm.setMousePointer(vbHourglass);
    auto& dialog = hm.ctl<CommonDialog>(QStringLiteral("CMDialog1"));
    auto& st = prepare(hm, QStringLiteral("Bitte den Namen der neuen Datenbank eingeben"),
                       QStringLiteral("Leer.mdb"));
    const auto done = [&hm] { hm.setMousePointer(vbDefault); };
    if (!dialog.showSave())
        return done();
    const QString path = DatabaseFiles::withMdbExtension(chosenPath(st));
    if (DatabaseSwitch::sameFile(path, DatabaseSwitch::openPath()) && s.AddressDb.isOpen()) {
        report(QStringLiteral("Die Datei %1 ist die geöffnete Datenbank und wird nicht überschrieben.")
                   .arg(QDir::toNativeSeparators(path)));
        return done();
    }
    // A folder of that name is no file to overwrite: the copy refuses it.
    if (QFileInfo(path).isFile() &&
        MsgBox(QStringLiteral("Exsitierende Datei überschreiben ?"), vbYesNo + vbDefaultButton2) != vbYes)
        return done();
    // An open entry is asked about once the new file is written whole, before it takes its
    // name: kept, nothing of the files changes.
    const auto goOn = [&hm] { return MainWindowExit::leaveOpenEntry(hm, QStringLiteral("Neue Datenbank")); };
    if (auto copied = DatabaseFiles::copyTemplate(DatabaseFiles::templatePath(), path, goOn); !copied) {
        if (copied.code() != plat::db::ErrorCode::Cancelled)
            report(copied.message());
        return done();
    }
    if (auto opened = DatabaseSwitch::switchTo(path, false); !opened) {
        report(opened.message() + QStringLiteral("\rDie geöffnete Datenbank bleibt unverändert."));
        return done();
    }
    hm.Image2.set(QStringLiteral("Picture"), QVariant());
    if (!DatabaseSwitch::writeIniKeys(true))
        report(
            QStringLiteral("VELMORA.INI konnte nicht geschrieben werden; der nächste Start öffnet die vorige "
                           "Datenbank."));
    QDir::setCurrent(s.WorkDir);
    done();
}

void DatabaseCommands::fechardbClick(Hauptmaske& hm) {
    if (!MainWindowExit::leaveOpenEntry(hm, QStringLiteral("Datenbank schliessen")))
        return;
    DatabaseSwitch::leaveOpenFile();
    ClearMask();
    DatabaseOpen::enableDatabaseControls(hm, false);
}

void DatabaseCommands::compactarClick(Hauptmaske& hm) {
    Velmora& s = vm();
    auto& dialog = hm.ctl<CommonDialog>(QStringLiteral("CMDialog1"));
    // No file preset: the dialog is shared with the picture button, whose last picture would
    // take the dialog to its folder.
    auto& st = prepare(hm, QStringLiteral("Datenbank zum compaktieren auswählen"), QString());
    if (!dialog.showOpen())
        return;
    const QString path = chosenPath(st);
    for (const auto* other : {&s.PhoneDb, &s.GlobalViewDb})
        if (other->isOpen() && DatabaseSwitch::sameFile(path, other->path())) {
            report(QStringLiteral(
                       "Die Datei %1 wird vom Programm benutzt und kann jetzt nicht compaktiert werden.")
                       .arg(QDir::toNativeSeparators(path)));
            return;
        }
    // The open database is closed around the compaction and opened again afterwards.
    const bool wasOpen = s.AddressDb.isOpen() && DatabaseSwitch::sameFile(path, DatabaseSwitch::openPath());
    if (wasOpen && !MainWindowExit::leaveOpenEntry(hm, QStringLiteral("Datenbank compaktieren")))
        return;
    const bool readOnly = s.isReadOnly();
    const QString entry = EntryCommon::main().LaufendeNummer.caption().trimmed();
    plat::db::Status result;
    plat::db::Status reopened;
    {
        const plat::shared::WaitShown waiting(
            hm.app().get<Message>(), QStringLiteral("Die Datenbank %1\rwird compaktiert.\rBitte warten...")
                                         .arg(QDir::toNativeSeparators(path)));
        if (wasOpen)
            DatabaseSwitch::leaveOpenFile();
        result = DatabaseFiles::compact(path);
        if (wasOpen)
            reopened = reopenAfterCompact(path, readOnly, entry);
    }
    if (!reopened)
        report(reopened.message());
    if (!result) {
        report(result.message());
        return;
    }
    MsgBox(QStringLiteral("Die Datenbank ") + QDir::toNativeSeparators(path) +
               QStringLiteral("\rwurde compaktiert."),
           vbOKOnly);
}

} // namespace velmora
