#pragma once

#include <QString>
#include <atomic>
#include <thread>

namespace plat::db {

// Reads a database file once from its start to its end, in large blocks, on a thread of
// its own while a check reads the same file in the order of its pages. A file not in
// memory (the first start after a reboot) so comes from the disk at the speed of one
// sequential read, and the check finds its pages in the system's file cache instead of
// waiting for each in turn. This program holds one block of the file at a time.
//
//   {
//       ReadAhead ahead(path); // reads until the file's end or until it goes
//       ... the check ...
//   }
//
// The thread is named "read-ahead". The file is read as an EngineFile, so the program's
// locks on it stay as they were.
class ReadAhead {
public:
    static constexpr int kBlockBytes = 1 << 20;

    explicit ReadAhead(const QString& path);
    // Stops the read after the block being read and waits for the thread; the file is
    // closed then.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Tests: while a Hold lives, a read-ahead started meanwhile reads its first block, then
    // waits until it is stopped or the Hold ends. A test so stops it surely midway.
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        // Waits (up to a minute) until a read-ahead waits here; false when none came.
        bool waitForRead();
        // The blocks read since the Hold was made, by every read-ahead.
        static int blocks();
    };

private:
    void read(const QString& path);
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

} // namespace plat::db
