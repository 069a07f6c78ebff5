#include "platform/system/TemporaryNames.h"

#include "platform/system/Folders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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
constexpr char kOwnerFile[] = ".~tmp~owner";

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool usersOwn(const struct stat& st) {
    return st.st_uid == ::geteuid();
}

// Opens the place of the working folders, made if missing: only a folder of the user's
// that nobody else may enter. Everything after works from the opened folder, so no link
// and no rename by someone else can lead the removal elsewhere.
int openPrivatePlace(QString* path, TemporaryFolder::Refusal* why = nullptr) {
    const QString dir = Folders::cacheDir();
    QDir().mkpath(QFileInfo(dir).path());
    const QByteArray name = QFile::encodeName(dir);
    ::mkdir(name.constData(), 0700);
    const int fd = ::open(name.constData(), kFolderFlags);
    struct stat st {};
    const bool folder = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    if (folder && usersOwn(st) && (st.st_mode & 077) == 0) {
        *path = dir;
        return fd;
    }
    if (why)
        *why = !folder         ? TemporaryFolder::Refusal::NotMade
               : !usersOwn(st) ? TemporaryFolder::Refusal::SomeoneElses
                               : TemporaryFolder::Refusal::OpenToOthers;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// The names in an opened folder, read whole first: removing while reading may skip some.
std::vector<std::string> namesIn(int folder) {
    std::vector<std::string> names;
    const int fd = ::dup(folder);
    DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        if (fd >= 0)
            ::close(fd);
        return names;
    }
    ::rewinddir(dir);
    while (const dirent* e = ::readdir(dir))
        if (std::string n = e->d_name; n != "." && n != "..")
            names.push_back(std::move(n));
    ::closedir(dir);
    return names;
}

bool removeEntryAt(int folder, const std::string& name);

// Empties an opened folder of what is the user's own; a link goes itself, never what it
// leads to. True when nothing is left.
bool removeContents(int folder) {
    bool all = true;
    for (const std::string& name : namesIn(folder))
        all = removeEntryAt(folder, name) && all;
    return all;
}

// Opens the folder name inside folder when it is the user's own and no link; *st tells what
// it is. -1 otherwise.
int openOwnFolderAt(int folder, const char* name, struct stat* st) {
    if (::fstatat(folder, name, st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st->st_mode) || !usersOwn(*st))
        return -1;
    const int inner = ::openat(folder, name, kFolderFlags);
    struct stat opened {};
    // The folder looked at is the one opened.
    if (inner >= 0 &&
        (::fstat(inner, &opened) != 0 || opened.st_dev != st->st_dev || opened.st_ino != st->st_ino)) {
        ::close(inner);
        return -1;
    }
    return inner;
}

bool removeEntryAt(int folder, const std::string& name) {
    struct stat st {};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (!usersOwn(st))
        return false;
    if (!S_ISDIR(st.st_mode))
        return ::unlinkat(folder, name.c_str(), 0) == 0;
    const int inner = openOwnFolderAt(folder, name.c_str(), &st);
    if (inner < 0)
        return false;
    const bool emptied = removeContents(inner);
    ::close(inner);
    return emptied && ::unlinkat(folder, name.c_str(), AT_REMOVEDIR) == 0;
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

int TemporaryNames::removeAbandonedFolders() {
    QString place;
    const int folder = openPrivatePlace(&place);
    if (folder < 0)
        return 0;
    int removed = 0;
    const qint64 minuteAgo = QDateTime::currentSecsSinceEpoch() - 60;
    for (const std::string& name : namesIn(folder)) {
        if (!isOwn(QFile::decodeName(name.c_str())))
            continue;
        // A link or what is not the user's is not one of ours.
        struct stat st {};
        const int inner = openOwnFolderAt(folder, name.c_str(), &st);
        if (inner < 0)
            continue;
        // Without the owner file the folder is not one of ours, whatever its name; just
        // made, its program may not hold the lock yet.
        struct stat owner {};
        const int lock =
            st.st_mtime <= minuteAgo ? ::openat(inner, kOwnerFile, O_RDONLY | O_NOFOLLOW | O_CLOEXEC) : -1;
        // Free to lock: the program that made it has ended.
        if (lock >= 0 && ::fstat(lock, &owner) == 0 && S_ISREG(owner.st_mode) && usersOwn(owner) &&
            ::flock(lock, LOCK_EX | LOCK_NB) == 0 && removeContents(inner) &&
            ::unlinkat(folder, name.c_str(), AT_REMOVEDIR) == 0)
            ++removed;
        if (lock >= 0)
            ::close(lock);
        ::close(inner);
    }
    ::close(folder);
    return removed;
}

void TemporaryNames::removeLeftovers(const QStringList& dirs) {
    for (const QString& dir : dirs)
        if (!dir.isEmpty())
            removeStaleIn(dir);
    removeAbandonedFolders();
}

TemporaryFolder::TemporaryFolder(const QString& base) {
    QString place;
    place_ = openPrivatePlace(&place, &refusal_);
    if (place_ < 0)
        return;
    for (int attempt = 0; attempt < 100 && name_.empty(); ++attempt) {
        const QString name = TemporaryNames::beside(base);
        if (::mkdirat(place_, QFile::encodeName(name).constData(), 0700) == 0)
            name_ = QFile::encodeName(name).toStdString();
        else if (errno != EEXIST)
            break;
    }
    const int folder = name_.empty() ? -1 : ::openat(place_, name_.c_str(), kFolderFlags);
    if (folder >= 0) {
        fd_ = ::openat(folder, kOwnerFile, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        ::close(folder);
    }
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (fd_ >= 0) {
        path_ = place + QLatin1Char('/') + QFile::decodeName(name_.c_str());
        return;
    }
    if (!name_.empty())
        removeEntryAt(place_, name_);
    ::close(place_);
    place_ = -1;
}

TemporaryFolder::~TemporaryFolder() {
    if (fd_ < 0)
        return;
    removeEntryAt(place_, name_);
    ::close(fd_);
    ::close(place_);
}

} // namespace plat::sys
