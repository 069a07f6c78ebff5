#pragma once

#include <QByteArray>
#include <QIODevice>

namespace plat::sys {

class AtomicFile;

// An AtomicFile as a QIODevice, for writers that take a device and never look at their own
// writes (Qt's PDF writer): every write goes through the file's checked write, and once one
// failed the file is cancelled and every later write fails too. The file is committed or
// dropped by its owner; the device only writes.
class AtomicFileDevice : public QIODevice {
public:
    explicit AtomicFileDevice(AtomicFile& file);

    // Whether a write failed; the file says why.
    bool failed() const { return failed_; }
    // The last bytes written, for the end marker of a format.
    QByteArray tail() const { return tail_; }

protected:
    qint64 readData(char* data, qint64 size) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    AtomicFile& file_;
    bool failed_ = false;
    QByteArray tail_;
};

} // namespace plat::sys
