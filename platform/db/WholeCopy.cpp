#include "platform/db/WholeCopy.h"

#include "platform/db/Connection.h"
#include "platform/db/EngineFile.h"
#include "platform/system/Files.h"
#include "platform/system/TemporaryNames.h"

#include <QFile>
#include <cstdio>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>

namespace plat::db {

// The bytes of the file as its reads find them, through the engine's file layer: no
// descriptor of ours is closed while a connection of the program holds the file.
bool WholeCopy::copyHeld(const QString& from, const QString& to, int* writeError) {
    const EngineFile in(from);
    const qint64 size = in.size();
    qint64 at = 0;
    const auto read = [&](char* into, qint64 most) -> qint64 {
        const int n = int(std::min(most, size - at));
        if (n <= 0)
            return 0;
        if (!in.readInto(into, n, at))
            return -1;
        at += n;
        return n;
    };
    if (writeError)
        *writeError = 0;
    return size >= 0 && plat::sys::Files::copy(from, read, to, {}, writeError);
}

bool WholeCopy::isDatabase(const QString& path) {
    const EngineFile f(path);
    return f.read(0, 16) == QByteArray("SQLite format 3", 16);
}

namespace {

// A file in WAL mode: its reader's lock cannot be had for this program alone, and the file
// alone is not the database. The engine copies one state of it, what its log holds with it,
// while other programs read and write on.
Status copyOneState(const QString& from, const QString& to) {
    auto c = Connection::open(from, false, false);
    if (!c)
        return c.status();
    QString temp;
    const int fd = plat::sys::TemporaryNames::createBeside(to, &temp);
    bool copied = fd >= 0;
    if (copied) {
        ::close(fd);
        sqlite3* into = nullptr;
        copied = sqlite3_open_v2(QFile::encodeName(temp).constData(), &into, SQLITE_OPEN_READWRITE,
                                 nullptr) == SQLITE_OK;
        if (copied) {
            sqlite3_backup* b = sqlite3_backup_init(into, "main", c.value()->handle(), "main");
            copied = b && sqlite3_backup_step(b, -1) == SQLITE_DONE;
            copied = sqlite3_backup_finish(b) == SQLITE_OK && copied;
        }
        sqlite3_close(into);
        copied = copied &&
                 std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(to).constData()) == 0;
        if (!copied)
            QFile::remove(temp);
    }
    c.value()->close();
    if (!copied)
        return Status(ErrorCode::CannotCreate,
                      QStringLiteral("Die Datei \"%1\" konnte nicht kopiert werden.").arg(to));
    return {};
}

} // namespace

Status WholeCopy::copy(const QString& from, const QString& to) {
    // A read-only open keeps its reader's lock until it closes.
    auto held = Connection::open(from, true, false);
    if (held.code() == ErrorCode::HeldInWalMode)
        return copyOneState(from, to);
    // A file the engine cannot read as a database has no writer to keep out.
    const bool damaged = !held && (held.code() == ErrorCode::Damaged || held.code() == ErrorCode::CannotOpen);
    if (!held && !damaged)
        return held.status();
    const bool copied = copyHeld(from, to);
    if (held)
        held.value()->close();
    if (!copied)
        return Status(ErrorCode::CannotCreate,
                      QStringLiteral("Die Datei \"%1\" konnte nicht kopiert werden.").arg(to));
    return {};
}

} // namespace plat::db
