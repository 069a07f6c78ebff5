#include "platform/db/WholeCopy.h"

#include "platform/db/Connection.h"
#include "platform/db/EngineFile.h"
#include "platform/system/Files.h"

#include <algorithm>

namespace plat::db {

// The bytes of the file as its reads find them, through the engine's file layer: no
// descriptor of ours is closed while a connection of the program holds the file.
bool WholeCopy::copyHeld(const QString& from, const QString& to) {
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
    return size >= 0 && plat::sys::Files::copy(from, read, to);
}

bool WholeCopy::isDatabase(const QString& path) {
    const EngineFile f(path);
    return f.read(0, 16) == QByteArray("SQLite format 3", 16);
}

Status WholeCopy::copy(const QString& from, const QString& to) {
    // A read-only open keeps its reader's lock until it closes.
    auto held = Connection::open(from, true, false);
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
