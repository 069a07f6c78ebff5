#include "platform/system/TemporaryNames.h"

#include "platform/system/Folders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat::sys {

namespace {

QString randomEnd() {
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString s;
    for (int i = 0; i < 6; ++i)
        s += QLatin1Char(kChars[QRandomGenerator::global()->bounded(int(sizeof kChars) - 1)]);
    return s;
}

// Untouched for a minute: no program is writing it at this moment.
bool idle(const QFileInfo& e) {
    return e.lastModified().toUTC() <= QDateTime::currentDateTimeUtc().addSecs(-60);
}

// The file inside a working folder that says whose it is: its program holds a lock on it
// while it runs.
QString ownerFileIn(const QString& folder) {
    return folder + QStringLiteral("/.~tmp~owner");
}

QFileInfoList ownEntriesIn(const QString& dir, QDir::Filters kind) {
    QFileInfoList own;
    const QDir folder(Folders::normalize(dir));
    for (const QFileInfo& e : folder.entryInfoList(kind | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (!e.isSymLink() && TemporaryNames::isOwn(e.fileName()))
            own << e;
    return own;
}

} // namespace

QString TemporaryNames::marker() {
    return QStringLiteral(".~tmp~");
}

QString TemporaryNames::beside(const QString& path) {
    return path + marker() + randomEnd();
}

bool TemporaryNames::isOwn(const QString& fileName) {
    // SQLite writes a journal beside a marked copy it fills.
    static const QRegularExpression pattern(QStringLiteral("^.+\\.~tmp~[A-Za-z0-9]{6}(-journal)?$"));
    return pattern.match(fileName).hasMatch();
}

int TemporaryNames::createBeside(const QString& path, QString* made) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = beside(path);
        const int fd =
            ::open(QFile::encodeName(name).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            *made = name;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

int TemporaryNames::removeStaleIn(const QString& dir) {
    int removed = 0;
    for (const QFileInfo& e : ownEntriesIn(dir, QDir::Files)) {
        // A journal is written only now and then: its copy being written keeps it too.
        const QString path = e.absoluteFilePath();
        if (path.endsWith(QLatin1String("-journal"))) {
            const QFileInfo copy(path.chopped(8));
            if (copy.exists() && !idle(copy))
                continue;
        }
        if (idle(e) && QFile::remove(path))
            ++removed;
    }
    return removed;
}

int TemporaryNames::removeAbandonedFoldersIn(const QString& dir) {
    int removed = 0;
    for (const QFileInfo& e : ownEntriesIn(dir, QDir::Dirs)) {
        if (!idle(e))
            continue; // just made: its program may not hold the lock yet
        // Without the owner file the folder is not one of ours, whatever its name.
        const int fd = ::open(QFile::encodeName(ownerFileIn(e.absoluteFilePath())).constData(),
                              O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            if (fd >= 0)
                ::close(fd);
            continue;
        }
        // Free to lock: the program that made it has ended.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && QDir(e.absoluteFilePath()).removeRecursively())
            ++removed;
        ::close(fd);
    }
    return removed;
}

TemporaryFolder::TemporaryFolder(const QString& base) {
    const QString stem = Folders::join(QDir::tempPath(), base);
    for (int attempt = 0; attempt < 100 && path_.isEmpty(); ++attempt) {
        const QString name = TemporaryNames::beside(stem);
        if (::mkdir(QFile::encodeName(name).constData(), 0700) == 0)
            path_ = name;
        else if (errno != EEXIST)
            return;
    }
    if (path_.isEmpty())
        return;
    fd_ = ::open(QFile::encodeName(ownerFileIn(path_)).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC,
                 0600);
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (fd_ < 0) {
        QDir(path_).removeRecursively();
        path_.clear();
    }
}

TemporaryFolder::~TemporaryFolder() {
    if (fd_ < 0)
        return;
    QDir(path_).removeRecursively();
    ::close(fd_);
}

} // namespace plat::sys
