#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <sys/stat.h>

namespace suite::test {

// A file as it stands now, to see later that it was left alone: the same bytes in the same
// file. A print delivered takes the file's name by a rename, so a new file of the very same
// bytes counts as replaced too.
class FileAsItWas {
public:
    explicit FileAsItWas(QString path)
        : path_(std::move(path)), bytes_(bytesOf(path_)), inode_(inodeOf(path_)) {}
    bool exists() const { return inode_ != 0; }
    bool unchanged() const { return exists() && inodeOf(path_) == inode_ && bytesOf(path_) == bytes_; }

private:
    static QByteArray bytesOf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static ino_t inodeOf(const QString& path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
    }
    QString path_;
    QByteArray bytes_;
    ino_t inode_;
};

} // namespace suite::test
