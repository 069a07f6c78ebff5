/*
 * Compacts a database file and, when it is the planner's own, closes it before and opens it again
 * after. The day number and sort order are noted while the file is still open, then used to
 * restore the view. The reopening runs after a failed compaction too, so the user is not left
 * without a database.
 */
#include "orbendal/styles/PlannerCompaction.h"

#include "orbendal/core/DayEntryTransfer.h"
#include "orbendal/core/DayFile.h"
#include "orbendal/core/DayNavigation.h"
#include "orbendal/core/Hauptmaske.h"
#include "orbendal/core/Orbendal.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseCompaction.h"
#include "platform/forms/Application.h"

#include <QDir>
#include <QFileInfo>

namespace orbendal {

using plat::db::ErrorCode;
using plat::db::Status;

namespace {

bool sameFile(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    // canonicalFilePath resolves links but is empty for a missing file, so two different missing
    // files would look equal. Then the cleaned absolute paths are compared instead.
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

// The planner's database again after its file was replaced, or was not: in the order the
// main window had, on the day it showed.
Status reopen(const QString& path, const QString& shownNumber, bool byDate) {
    auto& s = om();
    if (Status st = DayFile::reopen(path); !st)
        return st;
    auto* hm = plat::forms::Application::current().peek<Hauptmaske>();
    if (hm && byDate) {
        if (Status st = DayNavigation::SortDaysByDate(*hm); !st)
            return st;
    } else {
        auto table = s.PlannerDb.openRecordset(s.DayTableName);
        if (!table)
            return table.status();
        // The sort acts on a set opened from this one, not on the set itself, hence the second
        // openRecordset.
        table->setSort(QStringLiteral("[Numeroatual] ASC"));
        auto sorted = table->openRecordset();
        if (!sorted)
            return sorted.status();
        s.DayRs = *sorted;
    }
    bool numeric = false;
    const qlonglong number = shownNumber.toLongLong(&numeric);
    plat::db::Status st;
    // A shown number of 17 searches for [Numeroatual] = 17. If that day is gone, or the number is
    // empty or not numeric, the first day is taken; an empty table skips both moves.
    if (numeric && s.DayRs.recordCount() > 0) {
        st = s.DayRs.findFirst(QStringLiteral("[Numeroatual] = %1").arg(number));
        if (st && s.DayRs.noMatch())
            st = s.DayRs.moveFirst();
    } else if (s.DayRs.recordCount() > 0) {
        st = s.DayRs.moveFirst();
    }
    // A day that cannot be read is reported in the window, yet the result is success because the
    // database itself is open again.
    if (!st && st.code() != plat::db::ErrorCode::NoCurrentRecord) {
        if (hm)
            DayEntryTransfer::cannotShow(*hm, st);
        return {};
    }
    if (hm)
        DayEntryTransfer::ShowCurrentEntry(*hm);
    return {};
}

} // namespace

bool PlannerCompaction::leavesOpenFile(const QString& path) {
    const auto& db = om().PlannerDb;
    return db.isOpen() && sameFile(path, db.path());
}

Status PlannerCompaction::compact(const QString& path) {
    auto& s = om();
    const bool open = leavesOpenFile(path);
    // Refused before anything is closed, so the edit stays untouched. Another file may be
    // compacted during an edit.
    if (open && s.DayEditMode)
        return Status(ErrorCode::CannotCreate,
                      QStringLiteral("der angezeigte Tag wird gerade bearbeitet: bitte zuerst speichern "
                                     "oder abbrechen."));
    QString shownNumber;
    bool byDate = true;
    if (open) {
        // The day the window shows, wherever a search or a list left the set.
        shownNumber = s.ShownDay.text(QStringLiteral("Numeroatual"));
        // Without an open set the order counts as by date. This has to be asked before leaveFile
        // gives up the database.
        byDate = !s.DayRs.isOpen() || DayNavigation::sortedByDate(s.DayRs);
        s.leaveFile();
    }
    const Status done =
        plat::db::DatabaseCompaction::compactInPlace(path, plat::db::DatabaseCompaction::backupName(path));
    // The compaction's own error takes precedence; a reopening error is returned only when the
    // compaction succeeded.
    if (open)
        if (Status again = reopen(path, shownNumber, byDate); !again)
            return done ? again : done;
    return done;
}

} // namespace orbendal
