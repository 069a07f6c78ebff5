#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <unistd.h>

namespace suite::test {

// A small file system (tmpfs) mounted at a folder while the object lives, where the test may
// mount one; mounted() says whether it is there.
class SmallFileSystem {
public:
    SmallFileSystem(const QString& at, const QString& size) : at_(at) {
        QDir().mkpath(at);
        mounted_ = geteuid() == 0 &&
                   QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=" + size, "tmpfs", at}) == 0;
    }
    ~SmallFileSystem() {
        if (mounted_)
            QProcess::execute("umount", {at_});
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    // Fills what is left with the file name, but for `room` bytes: the disk is full.
    void fill(const QString& name, qint64 room = 0) const {
        QFile filler(at_ + "/" + name);
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(1024, 'f');
        while (filler.write(block) == block.size()) {
        }
        if (room > 0)
            filler.resize(filler.size() - room);
    }

private:
    QString at_;
    bool mounted_ = false;
};

} // namespace suite::test
