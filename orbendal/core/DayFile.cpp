#include "orbendal/core/DayFile.h"

#include "orbendal/core/DayEditing.h"
#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/NewDayEntry.h"
#include "orbendal/core/Orbendal.h"
#include "platform/db/FileCheck.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"

#include <utility>

namespace orbendal {

using plat::db::ErrorCode;
using plat::db::Status;

Status DayFile::open(const QString& path, plat::db::OpenMode mode,
                     const std::function<Status(plat::db::Database&)>& fits) {
    plat::db::FileCheck::beforeOpen(path);
    auto db = plat::db::Database::open(path, mode);
    if (!db)
        return db.status();
    // Bounded, as at the start: the pages left unread are read once the file is open.
    bool wholeFileRead = false;
    Status st = plat::db::FileCheck::firstLook(*db, &wholeFileRead);
    if (st.code() == ErrorCode::Damaged)
        st = Status(ErrorCode::Damaged, plat::db::Database::damageNotice(path, st));
    if (st && fits)
        st = fits(*db);
    if (!st) {
        db->close();
        return st;
    }
    auto& s = om();
    if (s.DayRs.isOpen() && s.DayRs.editMode() != plat::db::EditMode::None)
        s.DayRs.cancelUpdate();
    s.shutdown();
    s.PlannerDb = *db;
    s.OpenFailure.clear();
    if (!wholeFileRead)
        checkWholeLater(path);
    return {};
}

Status DayFile::reopen(const QString& path) {
    const Status st =
        open(path, om().ReadOnly ? plat::db::OpenMode::ExclusiveReadOnly : plat::db::OpenMode::Shared);
    if (!st)
        leave(st.code() == ErrorCode::Damaged
                  ? st.message()
                  : QStringLiteral("Die Datenbank %1 konnte nicht geöffnet werden.\r\r%2")
                        .arg(path, st.message()));
    return st;
}

void DayFile::checkWholeLater(const QString& shownPath) {
    if (auto* w = plat::forms::Application::current().peek<Hauptmaske>())
        DayEditing::showFileChecked(*w, true);
    om().PlannerFileCheck.startFullCheckOf(om().PlannerDb, [shownPath](const plat::db::Status& verdict) {
        auto* w = plat::forms::Application::current().peek<Hauptmaske>();
        if (w)
            DayEditing::showFileChecked(*w, false);
        if (!verdict) {
            leave(plat::db::Database::damageNotice(shownPath, verdict));
            return;
        }
        // The day of a new day waited for the verdict; a day that was there is left as shown.
        if (w && !w->editOpen() && std::exchange(om().NewDayPending, false))
            NewDayEntry::EnsureTodayEntry(*w);
    });
}

void DayFile::leave(const QString& reason) {
    auto& s = om();
    s.OpenFailure = reason;
    s.DayRs.close();
    s.PlannerDb.close();
    auto* w = plat::forms::Application::current().peek<Hauptmaske>();
    if (w && !w->editOpen())
        DayEditing::leaveDamagedFile(*w);
    plat::forms::MsgBox(s.OpenFailure, plat::forms::vbExclamation);
}

} // namespace orbendal
