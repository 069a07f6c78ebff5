#include "orbendal/styles/Form5.h"

#include "orbendal/core/DayFile.h"
#include "orbendal/core/DayNavigation.h"
#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/Orbendal.h"
#include "orbendal/core/PlannerExit.h"
#include "orbendal/core/PlannerSettingsFile.h"
#include "orbendal/settings/Message.h"
#include "platform/db/Database.h"
#include "platform/forms/Application.h"
#include "platform/shared/WaitShown.h"
#include "platform/system/Folders.h"

#include <QDir>
#include <QFileInfo>

namespace orbendal {

using namespace plat::forms;
using plat::shared::BackupCopy;

namespace {

constexpr OleColor kRed = 0x0000FF;

} // namespace

// After a failed copy the user goes on working: the database comes back.
void Form5::reopenAfterFailure() {
    auto& s = om();
    if (!DayFile::reopen(plat::sys::Folders::join(s.PlannerWorkDir, s.PlannerDbFileName)))
        return;
    if (auto* hm = Application::current().peek<Hauptmaske>())
        DayNavigation::SortDaysByDate(*hm);
}

Form5::Form5() = default;

QString Form5::workDir() const {
    return om().PlannerWorkDir;
}

QString Form5::dbFileName() const {
    return om().PlannerDbFileName;
}

// The shared window keeps place and folder under the address book's positions.
QString Form5::setting(int item) const {
    return om().PlannerSettings[item == 41 ? PlaceItem : item == 42 ? FolderItem : item];
}

void Form5::setSetting(int item, const QString& value) {
    om().PlannerSettings[item == 41 ? PlaceItem : item == 42 ? FolderItem : item] = value;
}

void Form5::setStatus(const QString& text) {
    if (auto* hm = app().peek<Hauptmaske>())
        hm->Panel3D3.setCaption(text);
}

void Form5::CopyAndExit() {
    // Asked on the way here already; this door holds whatever way the window was reached.
    if (!PlannerExit::mayLeaveFile())
        return;
    auto& s = om();
    animateHeading(QStringLiteral("Sicherheitskopie !"), kRed, 12, false);
    if (Form* list = app().loadedByName(QStringLiteral("mala")); list && list->windowState() == vbMinimized)
        list->setWindowState(vbNormal);
    auto* hm = app().peek<Hauptmaske>();
    if (hm)
        hm->setWindowState(vbNormal);

    const QString source = Label2.caption();
    const QString target = targetPath(s.PlannerDbFileName);
    if (askReplace(source, target, SizeStyle::LeadingBlank) == vbNo ||
        !prepareTarget(SizeStyle::LeadingBlank))
        return;

    bool damaged = false;
    int noRoom = 0;
    BackupCopy::Error copied = BackupCopy::Error::None;
    {
        // The heading says the file is being copied, on the screen before the copy starts.
        const plat::shared::WaitShown waiting(*this);
        // Closed so the file is copied whole.
        s.leaveFile();
        copied = BackupCopy::copy(source, target, &damaged, &noRoom);
    }
    if (copied != BackupCopy::Error::None)
        return copyFailed(copied, true, SizeStyle::LeadingBlank, source, noRoom);

    if (QFileInfo(s.PlannerWorkDir).isDir())
        QDir::setCurrent(s.PlannerWorkDir);
    hide();
    if (hm)
        hm->setWindowState(vbNormal);
    const auto written = PlannerSettingsFile::write(
        s.workFile(QString::fromLatin1(PlannerSettingsFile::FileName)), app(), s.PlannerSettings);
    if (!written.ok)
        MsgBox(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden (%1). Die bisherige Datei "
                              "bleibt erhalten.")
                   .arg(written.error),
               vbExclamation);
    Label5.setCaption(QStringLiteral("Abgeschlossen !"));

    finishWithNotice(app().get<Message>(), target, SizeStyle::LeadingBlank, QString(), damaged);
}

} // namespace orbendal
