#pragma once

#include "platform/db/Status.h"

#include <QDeadlineTimer>
#include <QString>
#include <atomic>
#include <memory>

namespace plat::db {

// Who uses a database file, across programs. Every open connection holds a shared lock
// on one byte of the file beyond the bytes SQLite locks, for as long as it is open.
// Compaction, which puts a new file under the name, holds that byte exclusively from the
// copy to the rename: it can only start while no program has the file open, and no
// program opens the file until the new one has its name. Without this a program that
// kept the file open would go on writing into the replaced file, which then refuses
// every save, and saves made between the copy and the rename would be lost.
//
// A process's own locks never exclude each other, so the uses within this process are
// counted here, per file. A use is given up when its object goes.
class FileUse {
public:
    ~FileUse();
    FileUse(const FileUse&) = delete;
    FileUse& operator=(const FileUse&) = delete;

    // Shared use for a connection. While another program compacts the file this waits until
    // the deadline, then says the file is in use (ErrorCode::InUse); it gives up at once when stop
    // turns true (a check the program stopped).
    static Result<std::shared_ptr<FileUse>> shared(const QString& path, QDeadlineTimer deadline,
                                                   const std::atomic<bool>* stop = nullptr);
    // Exclusive use for compaction; refused at once, with a German clause, while any
    // connection of this program or another has the file open.
    static Result<std::shared_ptr<FileUse>> exclusive(const QString& path);

private:
    FileUse(quint64 dev, quint64 ino, bool exclusive) : dev_(dev), ino_(ino), exclusive_(exclusive) {}
    quint64 dev_;
    quint64 ino_;
    bool exclusive_;
};

} // namespace plat::db
