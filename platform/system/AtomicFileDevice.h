#pragma once

#include <QByteArray>
#include <QIODevice>

namespace plat::sys {

class AtomicFile;

// An AtomicFile as a QIODevice, for writers that take a device and never look at their own
// writes (Qt's PDF writer): what they write goes through the file's checked write in pieces
// of 64 KiB, and once one failed the file is cancelled and every later write fails too.
// finish() writes the rest; the file is committed or dropped by its owner.
class AtomicFileDevice : public QIODevice {
public:
    explicit AtomicFileDevice(AtomicFile& file);

    // Writes what is still held; false when that or an earlier write failed.
    bool finish();
    // Whether a write failed; the file says why.
    bool failed() const { return failed_; }
    // The last bytes written, for the end marker of a format.
    QByteArray tail() const { return tail_; }

protected:
    qint64 readData(char* data, qint64 size) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    AtomicFile& file_;
    QByteArray held_;
    bool failed_ = false;
    QByteArray tail_;
};

} // namespace plat::sys
