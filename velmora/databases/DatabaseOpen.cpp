#include "velmora/databases/DatabaseOpen.h"

#include "platform/forms/Application.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/FormsControlAccess.h"
#include "platform/system/Clock.h"
#include "platform/system/Folders.h"
#include "velmora/core/PathParts.h"
#include "velmora/core/Startup.h"
#include "velmora/core/Velmora.h"
#include "velmora/databases/DatabaseSwitch.h"
#include "velmora/databases/GlobalViewList.h"
#include "velmora/databases/malaglobalview.h"
#include "velmora/entry/EditState.h"
#include "velmora/entry/FieldCaptionFile.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowExit.h"
#include "velmora/mainwindow/MainWindowServices.h"
#include "velmora/mainwindow/RecordPosition.h"
#include "velmora/selection/EntryMask.h"
#include "velmora/selection/RecordToMask.h"
#include "velmora/settings/AboutBox.h"
#include "velmora/settings/Message.h"
#include "velmora/settings/Options.h"
#include "velmora/settings/ProgramSettings.h"
#include "velmora/settings/SettingsItems.h"
#include "velmora/settings/senha.h"

#include <QDir>
#include <QFileInfo>

namespace velmora {

using namespace plat::forms;

namespace {

// The controls an open database switches on; a close switches off all but the last.
constexpr const char* kDatabaseControls[] = {
    "NeueAdresse",    "AdresseAendern", "AdresseLoeschen",   "Command3D16", "EinzNachvorne",
    "EinznachHinten", "Command3D15",    "NachAdresseSuchen", "Command5",    "Command3D8",
    "Text1",          "menumaladata",   "menuauto",          "menusilabas", "fechardb"};

QString join(const QString& dir, const QString& name) {
    return plat::sys::Folders::join(dir, name);
}

// The history list and, when asked for, the settings and captions of the folder that is
// left; a failure is told and the open goes on.
void saveBeforeSwitch() {
    const Velmora& s = vm();
    if (OptionChecked(QStringLiteral("Check3D5")))
        MainWindowExit::WriteLastUserFileOrReport();
    if (!OptionChecked(QStringLiteral("Check3D13")))
        return;
    const bool written =
        settings::ProgramSettings::WriteOrReport(join(s.WorkDir, QStringLiteral("velmora.cfg")));
    if (written) {
        auto& notice = Application::current().get<Message>();
        notice.label1.setCaption(
            QStringLiteral("Aktuelle Einstellungen wurden gespeichert \rDatenbank wird geöffnet..."));
        notice.label1.setForeColor(Rgb(0, 0, 196));
        notice.Timer1.setInterval(500);
        notice.show(vbModal);
    }
    QString error;
    if (!FieldCaptionFile::write(join(s.WorkDir, QStringLiteral("standart.den")), &error))
        MsgBox(QStringLiteral("Die Feldnamen konnten nicht in standart.den gespeichert werden: ") + error,
               vbOKOnly + vbExclamation);
}

} // namespace

void DatabaseOpen::enableDatabaseControls(Hauptmaske& hm, bool on) {
    for (const char* name : kDatabaseControls) {
        const bool keep = !on && qstrcmp(name, "fechardb") == 0;
        if (Control* c = hm.control(QString::fromLatin1(name)); c && !keep)
            c->setEnabled(on);
    }
}

void DatabaseOpen::abrirdmbClick(Hauptmaske& hm) {
    Velmora& s = vm();
    hm.setMousePointer(vbHourglass);
    saveBeforeSwitch();

    s.ChosenDbFile.clear();
    auto& list = hm.app().get<malaglobalview>();
    list.SSCommand2.setVisible(true);
    if (s.GlobalViewRs.isOpen() && s.GlobalViewRs.recordCount() > 0)
        list.show(vbModal);

    const bool picked = !s.ChosenDbFile.isEmpty();
    auto& dialog = hm.ctl<CommonDialog>(QStringLiteral("CMDialog1"));
    auto& st = dialog.state();
    st.initDir = picked ? s.ChosenDbFolder : s.WorkDir;
    st.fileName = picked ? s.ChosenDbFile : s.DbFileName;
    st.filter = QStringLiteral("Datenbank (*.mdb)|*.mdb|");
    st.filterIndex = 3;
    st.dialogTitle = QStringLiteral("Datenbank öffnen...");
    st.flags = 0; // the read-only box is offered
    if (!dialog.showOpen()) {
        hm.setMousePointer(vbDefault);
        return;
    }
    const QString path = QFileInfo(st.fileName).isAbsolute() ? st.fileName : join(st.initDir, st.fileName);
    const bool readOnly = (st.flags & 1) != 0;

    // The password of the new folder is asked before anything of the open one changes.
    if (QFileInfo::exists(join(FolderOfPath(path), QStringLiteral("lumet.pwd"))) &&
        !senha::CheckPasswordOf(FolderOfPath(path))) {
        hm.setMousePointer(vbDefault);
        return;
    }
    // Everything the open shows is read under one hold of the new file: the open completes,
    // or it is refused and the file open before stays. An open entry is asked about once the
    // file is found good.
    plat::db::Database::ReadHold reads;
    if (const auto status =
            DatabaseSwitch::switchTo(path, readOnly, &reads, QStringLiteral("Datenbank öffnen"));
        !status) {
        hm.setMousePointer(vbDefault);
        if (status.code() != plat::db::ErrorCode::Cancelled)
            MsgBox(status.message() + QStringLiteral("\rDie geöffnete Datenbank bleibt unverändert."),
                   vbOKOnly + vbExclamation);
        return;
    }
    s.PasswordDialogMode = 0;
    afterSwitch(hm, &reads);
}

void DatabaseOpen::afterSwitch(Hauptmaske& hm, plat::db::Database::ReadHold* reads) {
    Velmora& s = vm();
    const bool iniWritten = DatabaseSwitch::writeIniKeys(false);
    AboutBox::ShowSplash(s.DbFileName, s.WorkDir, s.AddressTableName, s.ReadOnlyFlag == QLatin1String("1"));
    AboutBox::Progress(1000, QStringLiteral("Datenbank wird geladen..."));

    // A folder without its own settings keeps the current ones, applied again.
    settings::ProgramSettings::Read(join(s.WorkDir, QStringLiteral("velmora.cfg")));
    settings::ProgramSettings::Apply();
    FieldCaptionFile::read(join(s.WorkDir, QStringLiteral("standart.den")), FieldCaptionFile::FixedSet::Menu);
    ClearMask();
    enableDatabaseControls(hm, true);
    // While the new file's whole check runs its writing commands stay off all the same
    // (they hold to the file, see Hauptmaske); the verdict turns them on.
    hm.enableEntryCommands(true);
    QDir::setCurrent(s.WorkDir);
    hm.setMousePointer(vbDefault);
    // The last entry of the file where there is one, else the entry the list stands on: never
    // a position line over empty fields.
    if (!EditState::ReturnToLastEntry())
        RecordToMask();
    // The entry is shown: the file is free for others again before anything is asked.
    if (reads)
        reads->release();
    if (!iniWritten)
        MsgBox(QStringLiteral("Die Datenbank ist geöffnet, aber VELMORA.INI konnte nicht geschrieben werden; "
                              "der nächste Start öffnet die vorige Datenbank."),
               vbOKOnly + vbExclamation);
    GlobalViewList::startSession(s.GlobalViewRs, join(s.WorkDir, s.DbFileName), plat::sys::Clock::now());

    hm.Label17.setCaption(s.Settings[settings::item::Picture]);
    plat::forms::FormsControlAccess access;
    access.loadPicture({QStringLiteral("Hauptmaske"), QStringLiteral("Image2")},
                       s.Settings[settings::item::Picture]);
    MainWindowServices::call(MainWindowServices::current().FitEntryPicture);
    hm.Image2.setVisible(true);
    if (Form* splash = hm.app().loadedByName(QStringLiteral("AboutBox")))
        hm.app().unload(*splash);
    // Showing the last entry read the entries' keys: a file another program held meanwhile
    // is in use, as at the start.
    CheckAddressesRead();
}

void DatabaseOpen::SSCommand12MouseDown(Hauptmaske& hm, int button) {
    if (button != vbRightButton)
        return;
    auto& list = hm.app().get<malaglobalview>();
    list.Command1.setVisible(true);
    list.Command1.setEnabled(false);
    list.SSCommand2.setVisible(false);
    list.show(vbModal);
}

} // namespace velmora
