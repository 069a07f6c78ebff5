#pragma once

#include "platform/db/Status.h"

#include <QString>

namespace orbendal {

// Compaction of a planner database in place, the previous file kept as its backup
// (plat::db::DatabaseCompaction::backupName). The planner's own open database is closed
// around it and taken up again as a chosen file is (DayFile::reopen: looked at, read whole
// when large), on the day it showed, whether the compaction succeeded or not; while a day
// is being edited it is refused, as it is while another program has the file open (see
// plat::db::DatabaseCompaction). A failure leaves the database as it was.
class PlannerCompaction {
public:
    static plat::db::Status compact(const QString& path);
    // The file at path is the planner's open database: its compaction leaves it for a while.
    static bool leavesOpenFile(const QString& path);
};

} // namespace orbendal
