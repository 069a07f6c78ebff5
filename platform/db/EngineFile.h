#pragma once

#include <QByteArray>
#include <QString>

struct sqlite3_file;
struct sqlite3_vfs;

namespace plat::db {

// A database file opened for reading through SQLite's own file layer. Closing a descriptor
// of our own would drop every lock the program's connections hold on the file (POSIX locks
// belong to the process, not to the descriptor); SQLite's layer closes it only once no
// connection of the program holds one. Whoever reads a file the program may have open as a
// database reads it through this.
class EngineFile {
public:
    explicit EngineFile(const QString& path);
    ~EngineFile();
    EngineFile(const EngineFile&) = delete;
    EngineFile& operator=(const EngineFile&) = delete;

    bool isOpen() const { return open_; }
    // -1 when the file is not open or its size cannot be had.
    qint64 size() const;
    // The bytes at `at`; fewer at the file's end, none on a failure.
    QByteArray read(qint64 at, int bytes) const;
    // Reads into `to`; false on a failure or a short read.
    bool readInto(char* to, int bytes, qint64 at) const;
    // Takes a reader's lock on the database file as the engine does, kept until this closes:
    // no program commits into the file meanwhile. False when a writer holds it.
    bool lockShared();

private:
    sqlite3_vfs* vfs_ = nullptr;
    sqlite3_file* file_ = nullptr;
    const char* name_ = nullptr; // SQLite's filename object, kept while the file is open
    bool open_ = false;
};

} // namespace plat::db
