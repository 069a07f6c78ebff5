#pragma once

#include <QString>
#include <functional>

namespace plat::db {

// Tests: another program may take a file's write lock at any moment between two reads. While
// a BeforeRead lives, its hook runs before each read of a file's table list and of a set's
// keys, so a test takes the lock exactly over the read it means; and a connection opened
// meanwhile waits only briefly for a lock, so the test sees the file in use at once.
//
//   std::optional<OtherWriter> writer;
//   BeforeRead probe([&](const QString& path, BeforeRead::Read what) {
//       if (what == BeforeRead::Read::Keys && !writer) writer.emplace(path);
//   });
class BeforeRead {
public:
    enum class Read { TableList, Keys };
    using Hook = std::function<void(const QString& path, Read what)>;

    explicit BeforeRead(Hook hook);
    ~BeforeRead();
    BeforeRead(const BeforeRead&) = delete;
    BeforeRead& operator=(const BeforeRead&) = delete;

    // The layer's side: the hook, if one lives, before the read.
    static void reached(const QString& path, Read what);
    // How long a connection opened now, on the calling thread, waits for another program's
    // lock before the file counts as in use: on the window thread no longer than a brief
    // look, beside it a few seconds.
    static int lockWaitMs();
    // How long a look on the window thread waits (Database::open with LockWait::Brief):
    // a moment, so the window never stalls for another program's long write.
    static int briefLockWaitMs();
};

} // namespace plat::db
