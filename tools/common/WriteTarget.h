#pragma once

#include "platform/db/Database.h"

#include <QString>

namespace tools {

// An address database a tool is about to write into, looked at first as the address book
// looks at a file: shut for writes before it is opened (the open itself may write
// indexes), then read whole. A tool is a batch job, so it waits for the verdict; it opens
// on its window thread, so another program's lock is waited for briefly, once.
//
//   auto db = WriteTarget::open(path);
//   if (!db) {
//       if (WriteTarget::toTell(db.status())) MsgBox(db.message());
//       return;
//   }
class WriteTarget {
public:
    // The file opened shared and writable once it was found sound. Damaged: it stays shut
    // for good. In use (another program writes or compacts it, so the look gave no
    // verdict): InUse; a look that ended otherwise without a verdict: BeingChecked. Then
    // the file is closed and left as it was, so a later try looks at it anew. These three
    // carry the tool's words for them (failureText); any other failure to open the file
    // comes back as the database said it.
    static plat::db::Result<plat::db::Database> open(const QString& path);
    // Whether open()'s failure is one the user is told of, in its message: the file is
    // damaged, in use or not found sound.
    static bool toTell(const plat::db::Status& failure);
};

} // namespace tools
