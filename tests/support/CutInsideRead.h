#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace suite::test {

// Another program, a process of its own, that cuts a database file or copies another file
// over it at a fixed point inside the program's read of it: at the n-th page the thread
// that armed it reads of the file from then on (read from the disk or taken from SQLite's
// memory map alike). The read goes on once the other program has ended. Seen are the
// connections opened while this lives.
//
//   CutInsideRead cut(path, CutInsideRead::How::ToAThird);
//   ... the program opens the file ...
//   cut.arm();
//   ... the user's action that reads the file ...
//   EXPECT_TRUE(cut.done()) << cut.said();
class CutInsideRead {
public:
    enum class How {
        ToAThird,   // `truncate` to a third of its length
        ToNothing,  // `truncate` to no length at all
        CopiedOver, // `cp` of a smaller file over it: emptied, then written
    };

    // copied: the smaller file `cp` copies over it (How::CopiedOver only).
    CutInsideRead(const QString& path, How how, const QString& copied = {}, int atPage = 3);
    ~CutInsideRead();
    CutInsideRead(const CutInsideRead&) = delete;
    CutInsideRead& operator=(const CutInsideRead&) = delete;

    // From now on, on this thread: the program is about to act.
    void arm();
    // The other program ran and ended well.
    bool done() const;
    // What it printed and how it ended, for a failure message.
    QString said() const;
    // The file's bytes as the other program left it, read at once through the program's
    // own open file.
    QByteArray left() const;
};

// The file's bytes as they are now, read through SQLite's file layer: the program's locks
// on a file it has open stay as they were.
QByteArray bytesOf(const QString& path);

// Runs one test of this test program in a process of its own (a bus error ends only that
// one) with the environment variable `inChild` set, and expects it to end by itself, passed.
void expectPassesInAProcessOfItsOwn(const QString& test, const char* inChild);

// The same for a test of the process's memory, where memory earlier tests took would count;
// skipped under AddressSanitizer, whose allocator keeps freed memory and maps its own.
void expectMemoryPassesInAProcessOfItsOwn(const QString& test, const char* inChild);

// The process's anonymous resident memory, in bytes.
qint64 anonymousResidentBytes();

} // namespace suite::test
