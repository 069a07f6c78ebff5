#include "platform/db/FileUse.h"

#include "platform/db/LockBudget.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace plat::db {

namespace {

// Past SQLite's own lock bytes (0x40000000 to 0x400001FF), so the two never meet.
constexpr off_t kUseByte = 0x40000400;

using Key = std::pair<quint64, quint64>; // device, inode

struct Entry {
    int fd = -1; // holds this process's lock; closed only when no connection here uses the file
    int shared = 0;
    bool exclusive = false;
};

// Never destroyed: a use may be given up from the destructor of a program's state that
// outlives main(), whatever the order of static destruction.
QMutex& mutex() {
    static auto* m = new QMutex;
    return *m;
}

std::map<Key, Entry>& entries() {
    static auto* e = new std::map<Key, Entry>;
    return *e;
}

bool keyOf(const QString& path, Key* key) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    *key = {quint64(st.st_dev), quint64(st.st_ino)};
    return true;
}

bool keyOf(int fd, Key* key) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    *key = {quint64(st.st_dev), quint64(st.st_ino)};
    return true;
}

struct flock useByte(short type) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = kUseByte;
    fl.l_len = 1;
    return fl;
}

// False only when another program holds a lock in the way; a file system without such
// locks lets the use go ahead as before.
bool lockUse(int fd, short type) {
    struct flock fl = useByte(type);
    if (::fcntl(fd, F_OFD_SETLK, &fl) == 0)
        return true;
    return errno != EAGAIN && errno != EACCES;
}

// For a file this process may only read: whether another program uses it right now.
bool usedElsewhere(int fd) {
    struct flock fl = useByte(F_WRLCK);
    return ::fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
}

// The path still names the file the descriptor has (a compaction may have put a new file
// under the name while this waited).
bool stillNamed(const QString& path, int fd) {
    Key named, held;
    return keyOf(path, &named) && keyOf(fd, &held) && named == held;
}

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

FileUse::~FileUse() {
    QMutexLocker lock(&mutex());
    auto it = entries().find({dev_, ino_});
    if (it == entries().end())
        return;
    Entry& e = it->second;
    if (exclusive_)
        e.exclusive = false;
    else
        --e.shared;
    if (e.shared > 0 || e.exclusive)
        return;
    // No connection of this process has the file open any more, so closing this
    // descriptor drops none of SQLite's locks, only the use.
    ::close(e.fd);
    entries().erase(it);
}

Result<std::shared_ptr<FileUse>> FileUse::shared(const QString& path, QDeadlineTimer deadline,
                                                 const std::atomic<bool>* stop) {
    const QByteArray name = QFile::encodeName(path);
    for (;;) {
        {
            QMutexLocker lock(&mutex());
            Key key;
            if (!keyOf(path, &key))
                return Status(ErrorCode::FileNotFound,
                              QStringLiteral("Die Datei \"%1\" wurde nicht gefunden.").arg(path));
            if (auto it = entries().find(key); it != entries().end()) {
                ++it->second.shared;
                return std::shared_ptr<FileUse>(new FileUse(key.first, key.second, false));
            }
            const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                return std::shared_ptr<FileUse>(); // unreadable: opening it will say so
            Key held;
            if (lockUse(fd, F_RDLCK) && keyOf(fd, &held) && stillNamed(path, fd)) {
                entries()[held] = Entry{fd, 1, false};
                return std::shared_ptr<FileUse>(new FileUse(held.first, held.second, false));
            }
            ::close(fd);
        }
        // A compaction takes the file away for a while: the file is in use, as while
        // another program writes it.
        if (deadline.hasExpired() || (stop && *stop))
            return Status(ErrorCode::InUse,
                          QStringLiteral("Die Datei \"%1\" wird gerade von einem anderen Programm "
                                         "kompaktiert. Bitte versuchen Sie es in einem Augenblick erneut.")
                              .arg(shown(path)));
        const qint64 pause = std::clamp<qint64>(deadline.remainingTime(), 1, 20);
        QThread::msleep(pause);
        LockBudget::waited(pause);
    }
}

Result<std::shared_ptr<FileUse>> FileUse::exclusive(const QString& path) {
    QMutexLocker lock(&mutex());
    const QByteArray name = QFile::encodeName(path);
    Key key;
    if (!keyOf(path, &key))
        return Status(ErrorCode::FileNotFound, QStringLiteral("die Datei gibt es nicht."));
    if (entries().count(key))
        return Status(ErrorCode::CannotCreate,
                      QStringLiteral("sie ist in diesem Programm geöffnet. Bitte zuerst schließen."));
    bool mayWrite = true;
    int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        mayWrite = false;
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0)
        return Status(ErrorCode::CannotOpen, QStringLiteral("die Datei lässt sich nicht lesen."));
    // A file nobody may write cannot take the lock; then it is only checked that no other
    // program uses it, as none can save into it anyway.
    const bool free = mayWrite ? lockUse(fd, F_WRLCK) : !usedElsewhere(fd);
    Key held;
    if (!free || !keyOf(fd, &held) || held != key) {
        ::close(fd);
        return Status(ErrorCode::CannotCreate,
                      QStringLiteral("sie ist in einem anderen Programm geöffnet. Bitte die Datenbank "
                                     "dort schließen und noch einmal versuchen."));
    }
    entries()[held] = Entry{fd, 0, true};
    return std::shared_ptr<FileUse>(new FileUse(held.first, held.second, true));
}

} // namespace plat::db
