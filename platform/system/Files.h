#pragma once

#include <QString>
#include <functional>

namespace plat::sys {

// Small file helpers the programs share.
class Files {
public:
    // True when path names an existing plain file.
    static bool exists(const QString& path);
    // Copies from to to, replacing to; written to a temporary file and renamed at the end,
    // so a failure never leaves half a file. False when it fails.
    // goOn, when given, is asked once the whole copy is written, before it takes the name:
    // false drops it, and to stays as it was (the copy then answers false too).
    // noRoom, when given, gets a failure's error number when it was for want of room (NoRoom),
    // else 0.
    static bool copy(const QString& from, const QString& to, const std::function<bool()>& goOn = {},
                     int* noRoom = nullptr);
    // The same, for a file read by whoever holds it: read fills the buffer as
    // QIODevice::read does (bytes, 0 at the end, -1 on a failure).
    using Reader = std::function<qint64(char* to, qint64 most)>;
    static bool copy(const QString& from, const Reader& read, const QString& to,
                     const std::function<bool()>& goOn = {}, int* noRoom = nullptr);
    // A file name built from user text that cannot leave its folder: separators, "..",
    // control characters removed; "" when nothing usable remains.
    static QString plainFileName(const QString& text);

    // Tests: while one lives, its hook runs after each piece a copy of a file wrote (named as
    // the copy got it), so that another program acts exactly inside the copy.
    class AfterPiece {
    public:
        explicit AfterPiece(std::function<void(const QString& from)> hook);
        ~AfterPiece();
        AfterPiece(const AfterPiece&) = delete;
        AfterPiece& operator=(const AfterPiece&) = delete;
    };
    // The copier's side: a piece of from was written.
    static void pieceCopied(const QString& from);
};

} // namespace plat::sys
