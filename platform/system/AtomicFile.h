#pragma once

#include <QByteArray>
#include <QString>

namespace plat::sys {

// Replaces a file as a whole. The new content goes to a temporary file next to it
// (TemporaryNames::beside); every write, the flush to the disk and the close are checked, and only
// then is the temporary file renamed over the old one. Any failure (a full disk above all)
// removes the temporary file, keeps the old file untouched and says why in errorString().
// Every writer of the programs' own files goes through here.
//
//   AtomicFile f(path);
//   if (!f.open() || !f.write(data) || !f.commit()) report(f.errorString());
class AtomicFile {
public:
    explicit AtomicFile(const QString& path);
    ~AtomicFile(); // an uncommitted file is cancelled
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool open();
    bool write(const char* data, qint64 size);
    bool write(const QByteArray& data) { return write(data.constData(), data.size()); }
    // Flushes to the disk, closes and renames; false (old file kept) when any step failed.
    bool commit();
    // Drops the temporary file; the old file stays.
    void cancel();
    QString errorString() const { return error_; }
    // Why the last step failed, in a sentence of its own ("Der Datenträger ist voll.");
    // empty when none did.
    QString reason() const { return reason_; }
    // The failure's error number when it was for want of room (NoRoom): a full disk, a quota
    // or a file size limit; 0 otherwise.
    int noRoom() const;
    QString path() const { return path_; }
    // The temporary file while open, for a writer that opens it by name itself (Qt's PDF
    // printer): commit() then puts what that writer left in it in place of the old file.
    QString temporaryPath() const { return tmpPath_; }

    // open, write and commit in one; false with *error set when it fails.
    static bool writeAll(const QString& path, const QByteArray& data, QString* error = nullptr);

    // Test seam: while on, every commit fails at the flush, as on a full disk.
    static void failFlushForTesting(bool on);

private:
    bool fail(const QString& what, int err);

    QString path_;    // the file to replace (a symbolic link's target)
    QString tmpPath_; // the temporary file while open
    int fd_ = -1;
    bool failed_ = false;
    QString error_;
    QString reason_;
    int errorNumber_ = 0;
};

} // namespace plat::sys
