/*
 * Reads raw bytes of a database file through the default SQLite VFS. The constructor opens the
 * file read-only, and a failure there shows only in open_, which size(), readInto() and
 * lockShared() test before they touch the file's methods.
 */
#include "platform/db/EngineFile.h"

#include "platform/db/FileLayer.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>

namespace plat::db {

EngineFile::EngineFile(const QString& path) {
    FileLayer::install();
    vfs_ = sqlite3_vfs_find(nullptr);
    if (!vfs_)
        return;
    const QByteArray encoded = QFile::encodeName(path);
    // xOpen needs a name in SQLite's own filename layout for a main database, so the encoded path
    // alone would not do.
    name_ = sqlite3_create_filename(encoded.constData(), "", "", 0, nullptr);
    file_ = static_cast<sqlite3_file*>(sqlite3_malloc(vfs_->szOsFile));
    if (!name_ || !file_)
        return;
    // Zeroed so that pMethods is null unless xOpen sets it: the destructor decides by that
    // pointer, not by open_, whether to close.
    std::memset(file_, 0, size_t(vfs_->szOsFile));
    int flags = 0;
    open_ = vfs_->xOpen(vfs_, name_, file_, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &flags) == SQLITE_OK;
}

EngineFile::~EngineFile() {
    // Also after a failed open, as SQLite's file layer asks.
    if (file_ && file_->pMethods)
        file_->pMethods->xClose(file_);
    sqlite3_free(file_);
    sqlite3_free_filename(name_);
}

qint64 EngineFile::size() const {
    sqlite3_int64 size = 0;
    if (!open_ || file_->pMethods->xFileSize(file_, &size) != SQLITE_OK)
        return -1;
    return size;
}

bool EngineFile::readInto(char* to, int bytes, qint64 at) const {
    return open_ && file_->pMethods->xRead(file_, to, bytes, at) == SQLITE_OK;
}

bool EngineFile::lockShared() {
    return open_ && file_->pMethods->xLock(file_, SQLITE_LOCK_SHARED) == SQLITE_OK;
}

QByteArray EngineFile::read(qint64 at, int bytes) const {
    const qint64 total = size();
    if (total < 0 || at >= total || bytes <= 0)
        return {};
    // Clipped to the file's end because xRead reports a short read as an error: with 120 bytes in
    // the file, 100 asked for at 100 become 20.
    QByteArray out(int(std::min<qint64>(bytes, total - at)), Qt::Uninitialized);
    if (!readInto(out.data(), int(out.size()), at))
        return {};
    return out;
}

} // namespace plat::db
