#pragma once

#include <QString>

namespace suite::test {

// Counts what the database layer reads from one file on the thread that made this, while
// it lives: whether the window thread reads a whole file or only a few pages of it.
// Counted are the connections opened meanwhile; those open before go on uncounted. Their
// pages come through reads, not through a memory map, so every page read is counted.
class ThreadReads {
public:
    explicit ThreadReads(const QString& path);
    ~ThreadReads();
    ThreadReads(const ThreadReads&) = delete;
    ThreadReads& operator=(const ThreadReads&) = delete;

    qint64 bytes() const;
};

} // namespace suite::test
