#include "orbendal/core/DayFile.h"

#include "orbendal/core/DayEditing.h"
#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/NewDayEntry.h"
#include "orbendal/core/Orbendal.h"
#include "platform/db/FileCheck.h"
#include "platform/db/WriteGuard.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"

namespace orbendal {

using plat::db::ErrorCode;
using plat::db::Status;

Status DayFile::open(const QString& path, plat::db::OpenMode mode,
                     const std::function<Status(plat::db::Database&)>& fits,
                     const std::function<bool()>& goOn) {
    // Shut until found sound; as before when the look gives no verdict (the file in use).
    auto shut = plat::db::FileCheck::beforeOpen(path);
    // The look runs on the window thread: a file another program is writing is in use at
    // once, not waited for.
    auto db = plat::db::Database::open(path, mode);
    if (!db)
        return db.status();
    // Bounded, as at the start: the pages left unread are read once the file is open.
    bool wholeFileRead = false;
    Status st = plat::db::FileCheck::firstLook(*db, &wholeFileRead);
    if (st.code() == ErrorCode::Damaged)
        st = Status(ErrorCode::Damaged, plat::db::Database::damageNotice(path));
    if (st && fits)
        st = fits(*db);
    if (st && goOn) {
        // No hold on the file lasts across a question.
        db->close();
        if (!goOn())
            return Status(ErrorCode::Cancelled, QString());
        db = plat::db::Database::open(path, mode);
        if (!db)
            return db.status();
        if (fits)
            st = fits(*db);
    }
    if (!st) {
        db->close();
        return st;
    }
    auto& s = om();
    s.leaveFile();
    s.PlannerDb = *db;
    s.OpenFailure.clear();
    // A day put off for the verdict of the file left is not made in this one.
    NewDayEntry::dropPendingDay();
    if (!wholeFileRead)
        checkWholeLater(path);
    shut.keep();
    s.PlannerFileCheck.fileChanged();
    return {};
}

Status DayFile::reopen(const QString& path) {
    // The same file again: a day put off for it is still to be made in it, and the status
    // line goes on saying so.
    const bool pending = om().NewDayPending;
    auto* w = plat::forms::Application::current().peek<Hauptmaske>();
    const QString notice = w ? w->Panel3D3.caption() : QString();
    const Status st =
        open(path, om().ReadOnly ? plat::db::OpenMode::ExclusiveReadOnly : plat::db::OpenMode::Shared);
    if (st && pending) {
        om().NewDayPending = true;
        if (w)
            w->Panel3D3.setCaption(notice);
    }
    if (!st)
        leave(st.code() == ErrorCode::Damaged
                  ? st.message()
                  : QStringLiteral("Die Datenbank%1 konnte nicht geöffnet werden.\r\r%2")
                        .arg(plat::db::fileUnlessNamed(path, st), st.message()));
    return st;
}

bool DayFile::takesWrites() {
    const auto& s = om();
    return s.PlannerDb.isOpen() && plat::db::WriteGuard::refusal(s.PlannerDb.path()).isOk();
}

void DayFile::followCheck() {
    om().PlannerFileCheck.observe([] {
        auto& app = plat::forms::Application::current();
        app.reapplyHolds();
        if (auto* w = app.peek<Hauptmaske>(); w && w->views.fileCheckChanged)
            w->views.fileCheckChanged();
    });
}

void DayFile::checkWholeLater(const QString& shownPath) {
    om().PlannerFileCheck.startFullCheckOf(om().PlannerDb, [shownPath](const plat::db::Status& verdict) {
        auto* w = plat::forms::Application::current().peek<Hauptmaske>();
        if (!verdict) {
            leave(plat::db::Database::damageNotice(shownPath));
            return;
        }
        // The day of a new day waited for the verdict; a day that was there is left as shown.
        if (w)
            makePendingDay(*w);
    });
}

void DayFile::makePendingDay(Hauptmaske& w) {
    auto& s = om();
    // An edit or a question open at the verdict ends first; the day is made once, into the
    // file whose start found it missing (a switch drops it).
    if (!s.NewDayPending || w.waitsForUser() || s.PlannerFileCheck.running() || !s.dayTableOpen() ||
        !takesWrites())
        return;
    s.NewDayPending = false;
    NewDayEntry::EnsureTodayEntry(w);
}

void DayFile::leave(const QString& reason) {
    auto& s = om();
    s.OpenFailure = reason;
    NewDayEntry::dropPendingDay();
    s.leaveFile();
    auto* w = plat::forms::Application::current().peek<Hauptmaske>();
    if (w && !w->editOpen())
        DayEditing::leaveDamagedFile(*w);
    plat::forms::MsgBox(s.OpenFailure, plat::forms::vbExclamation);
}

} // namespace orbendal
