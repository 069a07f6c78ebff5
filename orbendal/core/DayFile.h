#pragma once

#include "platform/db/Database.h"
#include "platform/db/Status.h"

#include <QString>
#include <functional>

namespace orbendal {

class Hauptmaske;

// The planner's day database taken up while its window shows: another file chosen, or its
// own file again after a compaction or backup copy that closed it failed. Whichever, the
// file is looked at and read whole the same way, so no file is written into before it was.
class DayFile {
public:
    // Opens the file at path in mode and looks at it before anything reads its days
    // (plat::db::FileCheck::firstLook): a damaged file is refused with the damage notice,
    // and fits may refuse it further (a file without the planner's day table). Only then
    // does the open database go (an edit of the shown day cancelled) and this one take its
    // place, its damage notice cleared; what the look left unread is read whole on a thread
    // of its own (checkWholeLater). On failure the open database stays as it was.
    // goOn, when given, is asked once the file was found good, with nothing of it held (the
    // file is let go for the question and opened and fitted again after it); false gives
    // Cancelled without words and changes nothing.
    static plat::db::Status open(const QString& path, plat::db::OpenMode mode,
                                 const std::function<plat::db::Status(plat::db::Database&)>& fits = {},
                                 const std::function<bool()>& goOn = {});
    // The planner's own file at path again, in the mode it had, after a copy that closed it
    // failed: as open(); when it cannot be, the user is told why and the planner goes on
    // without days (leave).
    static plat::db::Status reopen(const QString& path);

    // The whole-file check of the open day database, after its first look read only part of
    // it (a large file): runs on a thread of its own while the user works. A fault it finds
    // is reported as at the start, unless another database is open by then (leave).
    static void checkWholeLater(const QString& shownPath);
    // The open day database given up for a reason the user is told (its damage, or why it
    // could not be opened): the days close and the entry commands go off. A day open for
    // editing stays as typed, for the user to copy out: only its saving is refused, and its
    // cancel leaves the window as here.
    static void leave(const QString& reason);
    // Whether the planner has a day file open that takes writes now: not while its check
    // runs, waits or failed, nor once damaged, nor with no file at all. Every command that
    // writes into the file holds to it (Control::holdEnabledTo).
    static bool takesWrites();
    // At every change of the check (PlannerFileCheck::observe), a leave of the file
    // included, every window's writing commands and status line follow it.
    static void followCheck();
    // Today's day, which the start found missing while the file's check still ran, made
    // once the file is found sound and no edit is open (at the verdict, or when the edit
    // open then ends); never twice, never into another file.
    static void makePendingDay(Hauptmaske& w);
};

} // namespace orbendal
