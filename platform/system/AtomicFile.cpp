/*
 * Replaces a file by writing a temporary one beside it and renaming that over the target. The
 * calls go open, write as often as needed, commit; the descriptor and the temporary name together
 * say how far the work has come. Every failing step passes through fail(), which records the
 * reason and then cancels, so later calls answer false and the first error stays readable until
 * the next open.
 */
#include "AtomicFile.h"

#include "platform/system/Folders.h"
#include "platform/system/NoRoom.h"
#include "platform/system/TemporaryNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat::sys {

namespace {

std::atomic<bool> failFlush{false};

QString messageFor(int err) {
    if (NoRoom::is(err))
        return NoRoom::words(err);
    return QString::fromLocal8Bit(std::strerror(err));
}

} // namespace

AtomicFile::AtomicFile(const QString& path) : path_(Folders::normalize(path)) {
    // A link stays a link: its target gets the new content.
    const QFileInfo fi(path_);
    // Renaming over the link itself would replace the link with a plain file.
    if (fi.isSymLink())
        path_ = fi.symLinkTarget();
}

AtomicFile::~AtomicFile() {
    cancel();
}

int AtomicFile::noRoom() const {
    return NoRoom::is(errorNumber_) ? errorNumber_ : 0;
}

// The error number comes in by value because cancel() closes and unlinks, which can change errno.
bool AtomicFile::fail(const QString& what, int err) {
    failed_ = true;
    errorNumber_ = err;
    reason_ = messageFor(err);
    error_ = QStringLiteral("%1 %2: %3").arg(what, QDir::toNativeSeparators(path_), reason_);
    cancel();
    return false;
}

bool AtomicFile::open() {
    // Opening again drops an unfinished attempt and its error, so one object can serve several
    // rounds.
    cancel();
    failed_ = false;
    errorNumber_ = 0;
    error_.clear();
    reason_.clear();
    if (path_.isEmpty())
        return fail(QStringLiteral("Kein Dateiname"), ENOENT);
    struct stat old {};
    const QByteArray target = QFile::encodeName(path_);
    const bool existed = ::stat(target.constData(), &old) == 0;
    fd_ = TemporaryNames::createBeside(path_, &tmpPath_);
    if (fd_ < 0) {
        // Saved first, since the calls that follow may overwrite errno.
        const int err = errno;
        tmpPath_.clear();
        return fail(QStringLiteral("Die Datei kann nicht angelegt werden"), err);
    }
    // The replacement keeps the old file's permissions.
    if (existed)
        (void)::fchmod(fd_, old.st_mode & 07777);
    return true;
}

bool AtomicFile::write(const char* data, qint64 size) {
    if (fd_ < 0)
        return failed_ ? false : fail(QStringLiteral("Die Datei ist nicht geöffnet"), EBADF);
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size_t(size));
        // A signal came before any byte was written, so the same piece is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(QStringLiteral("Fehler beim Schreiben von"), n < 0 ? errno : ENOSPC);
        // The system may take less than asked: of 10000 bytes it may accept 4096, and the next
        // round offers the remaining 5904.
        data += n;
        size -= n;
    }
    return true;
}

bool AtomicFile::commit() {
    if (fd_ < 0)
        return failed_ ? false : fail(QStringLiteral("Die Datei ist nicht geöffnet"), EBADF);
    // A full disk may only show at the flush; the old file must stay until it has passed.
    if (failFlush.load())
        return fail(QStringLiteral("Fehler beim Schreiben von"), ENOSPC);
    if (::fsync(fd_) != 0)
        return fail(QStringLiteral("Fehler beim Schreiben von"), errno);
    const int fd = fd_;
    // Given up before the close, so that cancel() inside fail() cannot close the same number a
    // second time.
    fd_ = -1;
    if (::close(fd) != 0) {
        const int err = errno;
        fd_ = -1;
        return fail(QStringLiteral("Fehler beim Schreiben von"), err);
    }
    if (::rename(QFile::encodeName(tmpPath_).constData(), QFile::encodeName(path_).constData()) != 0)
        return fail(QStringLiteral("Die Datei kann nicht ersetzt werden"), errno);
    // The temporary name no longer exists after the rename; clearing it keeps the destructor from
    // unlinking anything.
    tmpPath_.clear();
    // The new name itself must survive a power cut.
    const int dir = ::open(QFile::encodeName(QFileInfo(path_).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The replacement has already happened here, so a folder that cannot be opened or flushed does
    // not turn the commit into a failure.
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return true;
}

void AtomicFile::cancel() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!tmpPath_.isEmpty()) {
        ::unlink(QFile::encodeName(tmpPath_).constData());
        tmpPath_.clear();
    }
}

bool AtomicFile::writeAll(const QString& path, const QByteArray& data, QString* error) {
    AtomicFile f(path);
    const bool ok = f.open() && f.write(data) && f.commit();
    if (error)
        *error = f.errorString();
    return ok;
}

void AtomicFile::failFlushForTesting(bool on) {
    failFlush.store(on);
}

} // namespace plat::sys
