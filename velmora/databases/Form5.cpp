/*
 * Copies the open address database and the data files of its working folder to a chosen place,
 * then counts the session and hands over to the closing notice. The shared window class supplies
 * the questions, the target paths and the ending, while the overrides here connect it to the
 * program's globals. The order in the backup matters: questions come first, then settings and
 * history are written, then the database handles close, then the copying runs. When data files
 * fail to copy, the handles are opened again so that work can go on.
 */
#include "velmora/databases/Form5.h"

#include "platform/forms/Application.h"
#include "platform/shared/SessionCounter.h"
#include "platform/shared/WaitShown.h"
#include "platform/system/Clock.h"
#include "platform/system/Folders.h"
#include "platform/system/NoRoom.h"
#include "platform/system/Texts.h"
#include "velmora/core/Velmora.h"
#include "velmora/databases/DatabaseSwitch.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowExit.h"
#include "velmora/mainwindow/MainWindowMode.h"
#include "velmora/settings/Message.h"
#include "velmora/settings/Options.h"
#include "velmora/settings/ProgramSettings.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace velmora {

using namespace plat::forms;
using plat::shared::BackupCopy;

// The marks carry on from the " 1" shown for the database, so a full run appends 1 to 24 to the
// label. One entry may carry several numbers: standart.den accounts for 3, 4 and 5, which is how
// 21 files reach 24.
const Form5::File Form5::kFiles[21] = {
    {"velmora.cfg", " 2"},        {"standart.den", " 3 4 5"}, {"lastuser.dat", " 6"},
    {"Telephone.mdb", " 7"},      {"Schluessel.txt", " 8"},   {"Titel.txt", " 9"},
    {"Firma.txt", " 10"},         {"Vorname.txt", " 11"},     {"Nachname.txt", " 12"},
    {"Strasse.txt", " 13"},       {"Stadt.txt", " 14"},       {"Staat.txt", " 15"},
    {"Land.txt", " 16"},          {"Telefon.txt", " 17"},     {"Telefax.txt", " 18"},
    {"Firmenreg.-nr.txt", " 19"}, {"USt.Nr..txt", " 20"},     {"Passport.txt", " 21"},
    {"Postfach.txt", " 22"},      {"Mobil.txt", " 23"},       {"PIN.txt", " 24"}};

namespace {

// OLE colours keep red in the lowest byte, so 0x0000FF is pure red.
constexpr OleColor kRed = 0x0000FF;

// The handles the backup closes so the files can be copied whole.
void closeAll() {
    Velmora& s = vm();
    // Takes the table view down along with the address handles, because that view reads through
    // them.
    DatabaseSwitch::leaveOpenFile();
    s.PhoneDb.close();
    s.PhoneRs.close();
    s.GlobalViewDb.close();
    s.GlobalViewRs.close();
}

} // namespace

// After a failed backup the user goes on working: the handles come back.
void Form5::reopenAfterFailure() {
    Velmora& s = vm();
    // WorkDir and DbFileName still name the file here, so openPath leads back to it. As it is the
    // same file, switchTo leaves the list windows open.
    DatabaseSwitch::switchTo(DatabaseSwitch::openPath(), s.isReadOnly());
    if (auto db = plat::db::Database::open(plat::sys::Folders::join(s.WorkDir, s.PhoneDbFileName))) {
        s.PhoneDb = *db;
        if (auto rs = s.PhoneDb.openRecordset(s.PhoneTableName)) {
            rs->setSort(QStringLiteral("[Numeroatual] ASC"));
            auto sorted = rs->openRecordset();
            // A sort set on a recordset takes effect in one opened from it. If that fails, the
            // unsorted rows are used rather than none.
            s.PhoneRs = sorted ? *sorted : *rs;
        }
    }
    const QString list =
        plat::sys::Folders::join(plat::sys::Folders::programDir(), QStringLiteral("GlobalView.mdb"));
    // This list lies in the program folder, not in WorkDir, so it does not depend on which address
    // database is open.
    if (auto db = plat::db::Database::open(list)) {
        s.GlobalViewDb = *db;
        if (auto rs = s.GlobalViewDb.openRecordset(QStringLiteral("GlobalView")))
            s.GlobalViewRs = *rs;
    }
}

Form5::Form5() = default;

QString Form5::workDir() const {
    return vm().WorkDir;
}

QString Form5::dbFileName() const {
    return vm().DbFileName;
}

QString Form5::setting(int item) const {
    return vm().Settings[item];
}

void Form5::setSetting(int item, const QString& value) {
    vm().Settings[item] = value;
}

void Form5::setStatus(const QString& text) {
    // Without a loaded main window the text is dropped.
    if (auto* hm = app().peek<Hauptmaske>())
        MainWindowMode::setStatus(*hm, text);
}

void Form5::backup() {
    Velmora& s = vm();
    animateHeading(QStringLiteral("Sicherheitskopie !"), kRed, 10, false);
    if (Form* letters = app().loadedByName(QStringLiteral("mala"));
        letters && letters->windowState() == vbMinimized)
        letters->setWindowState(vbNormal);
    if (auto* hm = app().peek<Hauptmaske>())
        hm->setWindowState(vbNormal);

    // The path to copy is read from the label's caption, so whatever changes that caption changes
    // the file copied.
    const QString source = Label2.caption();
    const QString target = targetPath(s.DbFileName);
    // Answering No leaves here, while all handles are still open and nothing has been written.
    // Zero leaves MsgBoxAnswer as it was.
    if (const int answer = askReplace(source, target, SizeStyle::Bare); answer != 0) {
        s.MsgBoxAnswer = answer;
        if (answer == vbNo)
            return;
    }
    if (!prepareTarget())
        return;
    // The heading says the files are being copied, on the screen before the copies start.
    std::optional<plat::shared::WaitShown> waiting(std::in_place, *this);

    // Settings and history are written first, so the copies hold the state of now.
    const QString cfg = plat::sys::Folders::join(s.WorkDir, QStringLiteral("velmora.cfg"));
    // Must come before the copy loop, since velmora.cfg is the first entry of kFiles.
    settings::ProgramSettings::WriteOrReport(cfg);
    if (OptionChecked(QStringLiteral("Check3D5")))
        MainWindowExit::WriteLastUserFileOrReport();

    closeAll();
    bool damaged = false;
    int noRoom = 0;
    if (const auto copied = BackupCopy::copy(source, target, &damaged, &noRoom);
        copied != BackupCopy::Error::None)
        return copyFailed(copied, true, SizeStyle::Bare, source, noRoom);
    Label5.setCaption(Label5.caption() + QStringLiteral(" 1"));
    QStringList failed;
    int full = 0; // the first failure for want of room: its words
    // One failed file does not stop the rest: the names are gathered and reported together after
    // the loop.
    for (const File& f : kFiles) {
        const QString name = QString::fromLatin1(f.name);
        const QString from = plat::sys::Folders::join(s.WorkDir, name);
        // A file that is not there has nothing to copy; one that is there must arrive.
        if (QFileInfo::exists(from)) {
            if (const auto copied = BackupCopy::copy(from, targetPath(name), nullptr, &noRoom);
                copied != BackupCopy::Error::None) {
                failed << name;
                // Later failures do not replace the first nonzero value, so the message carries
                // one explanation about room.
                if (!full)
                    full = noRoom;
            }
        }
        // The marks advance for a missing or failed file too: they show how far the loop is, not
        // what arrived.
        Label5.setCaption(Label5.caption() + QString::fromLatin1(f.marks));
    }
    // The waiting display ends before a message box can ask for the user's attention.
    waiting.reset();
    if (!failed.isEmpty()) {
        MsgBox(QStringLiteral("Diese Dateien konnten nicht kopiert werden:\r") +
                   failed.join(QLatin1Char('\r')) +
                   (full ? QStringLiteral("\r\r") + plat::sys::NoRoom::words(full) : QString()),
               vbOKOnly + vbExclamation);
        Label5.setCaption(QStringLiteral("Kopierfehler !"));
        reopenAfterFailure();
        return;
    }
    Label5.setCaption(QStringLiteral("Speichere konfiguration..."));
    Label5.setCaption(QStringLiteral("Abgeschlossen !"));
    hide();
    QString error;
    // Reached once the database and all existing data files were copied. A failed count is
    // reported but does not undo or stop the backup.
    if (!plat::shared::SessionCounter::increment(s.WorkDir, &error))
        MsgBox(QStringLiteral("Der Programmstart konnte nicht in session.txt gezählt werden: ") + error,
               vbOKOnly + vbExclamation);

    // The notice shows the time stamp read from the copy itself, not the current clock.
    const QFileInfo written(target);
    finishWithNotice(app().get<Message>(), target, SizeStyle::Bare,
                     plat::sys::Texts::dateText(written.lastModified().date()) + QLatin1Char(' ') +
                         plat::sys::Texts::timeText(written.lastModified().time()),
                     damaged);
}

} // namespace velmora
