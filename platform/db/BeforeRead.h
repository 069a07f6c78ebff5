#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace plat::db {

// Tests: another program may take a file's write lock at any moment between two reads. While
// a BeforeRead lives, its hook runs before each read of a file's table list and of a set's
// keys (on whatever thread reads), so a test takes the lock exactly over the read it means;
// and, unless the test keeps the usual waits, every wait for a lock of the thread that made
// it is brief meanwhile, so the test sees the file in use at once. Work beside it (a check,
// an index upkeep) keeps the waits it has in the program.
//
//   std::optional<OtherWriter> writer;
//   BeforeRead probe([&](const QString& path, BeforeRead::Read what) {
//       if (what == BeforeRead::Read::Keys && !writer) writer.emplace(path);
//   });
class BeforeRead {
public:
    enum class Read { TableList, Keys };
    using Hook = std::function<void(const QString& path, Read what)>;

    enum class Waits {
        Brief, // every wait for a lock a moment
        Usual, // the waits the program has without the hook
    };

    explicit BeforeRead(Hook hook, Waits waits = Waits::Brief);
    ~BeforeRead();
    BeforeRead(const BeforeRead&) = delete;
    BeforeRead& operator=(const BeforeRead&) = delete;

    // The layer's side: the hook, if one lives, before the read.
    static void reached(const QString& path, Read what);
    // How long every wait for a lock of the calling thread is while a hook with brief waits
    // that this thread made lives.
    static std::optional<int> shortWaitMs();
};

} // namespace plat::db
