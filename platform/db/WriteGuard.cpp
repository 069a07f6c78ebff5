#include "platform/db/WriteGuard.h"

#include "platform/db/Connection.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <functional>
#include <sys/stat.h>
#include <vector>

namespace plat::db {

namespace {

struct FileState {
    WriteGuard::State state = WriteGuard::State::Free;
    QString reason;
    std::vector<Connection*> connections;
    // The program left the file without a verdict: forgotten when its last connection goes.
    bool left = false;
    // The file as it was found damaged (its change time and size): a file copied over it or
    // made anew under the same inode is another file.
    QByteArray found;
};

// Never destroyed: connections may still leave it while the program ends.
struct Registry {
    QMutex mutex;
    QHash<QString, FileState> files;
};

Registry& registry() {
    static auto* r = new Registry;
    return *r;
}

// Every name and link of one file, hard links too, leads to one state: the file is its
// device and inode. A file not there yet goes by its full name.
QString key(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        return QStringLiteral("#%1:%2").arg(quint64(st.st_dev)).arg(quint64(st.st_ino));
    return QFileInfo(path).absoluteFilePath();
}

QByteArray stampOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return QByteArray::number(qint64(st.st_ctim.tv_sec)) + '.' +
           QByteArray::number(qint64(st.st_ctim.tv_nsec)) + ':' + QByteArray::number(qint64(st.st_size));
}

// The file's entry, if it still speaks for the file under path: a damage mark speaks only
// for the file as it was found, once none of this program's connections holds that file.
QHash<QString, FileState>::iterator entryOf(Registry& r, const QString& path) {
    const auto it = r.files.find(key(path));
    if (it != r.files.end() && it->state == WriteGuard::State::Damaged && it->connections.empty() &&
        it->found != stampOf(path)) {
        r.files.erase(it);
        return r.files.end();
    }
    return it;
}

Status refusalOf(const FileState& f) {
    switch (f.state) {
    case WriteGuard::State::Free:
        return {};
    case WriteGuard::State::Checking:
        return Status(ErrorCode::BeingChecked,
                      f.reason.isEmpty()
                          ? QStringLiteral("Die Datenbank wird noch auf Schäden geprüft. Änderungen können "
                                           "gespeichert werden, sobald die Prüfung beendet ist.")
                          : f.reason);
    case WriteGuard::State::Damaged:
        return Status(ErrorCode::Damaged, f.reason);
    case WriteGuard::State::Unchecked:
        return Status(ErrorCode::BeingChecked, f.reason);
    }
    return {};
}

} // namespace

void WriteGuard::leave(const QString& path) {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    const auto it = entryOf(r, path);
    if (it == r.files.end() || (it->state != State::Checking && it->state != State::Unchecked))
        return;
    if (it->connections.empty())
        r.files.erase(it);
    else
        it->left = true;
}

void WriteGuard::restore(const QString& path, const Mark& mark) {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    const auto it = entryOf(r, path);
    if (it == r.files.end())
        return;
    it->state = mark.state;
    it->reason = mark.reason;
    it->found = mark.found;
    it->left = false;
    for (Connection* c : it->connections)
        c->refuseWrites(mark.state != State::Free);
    if (mark.state == State::Free && it->connections.empty())
        r.files.erase(it);
}

void WriteGuard::set(const QString& path, State state, const QString& reason) {
    std::vector<std::function<void()>> putOff;
    {
        Registry& r = registry();
        QMutexLocker lock(&r.mutex);
        entryOf(r, path);
        FileState& f = r.files[key(path)];
        f.state = state;
        f.reason = reason;
        f.left = false;
        f.found = state == State::Damaged ? stampOf(path) : QByteArray();
        for (Connection* c : f.connections) {
            c->refuseWrites(state != State::Free);
            if (state == State::Free)
                if (auto then = c->takePutOffWrites())
                    putOff.push_back(std::move(then));
        }
        if (state == State::Free && f.connections.empty())
            r.files.remove(key(path));
    }
    // Outside the lock: the writes open no connection, but may take a while.
    for (auto& then : putOff)
        then();
}

WriteGuard::State WriteGuard::state(const QString& path) {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    const auto it = entryOf(r, path);
    return it == r.files.end() ? State::Free : it->state;
}

WriteGuard::Mark WriteGuard::mark(const QString& path) {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    const auto it = entryOf(r, path);
    return it == r.files.end() ? Mark{} : Mark{it->state, it->reason, it->found};
}

Status WriteGuard::refusal(const QString& path) {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    const auto it = entryOf(r, path);
    return it == r.files.end() ? Status() : refusalOf(*it);
}

void WriteGuard::attach(Connection& conn) {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    entryOf(r, conn.path());
    FileState& f = r.files[key(conn.path())];
    f.connections.push_back(&conn);
    conn.refuseWrites(f.state != State::Free);
}

void WriteGuard::detach(Connection& conn) {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    for (auto it = r.files.begin(); it != r.files.end(); ++it) {
        auto& list = it->connections;
        if (std::erase(list, &conn) == 0)
            continue;
        if (list.empty() && (it->state == State::Free || it->left))
            r.files.erase(it);
        return;
    }
}

} // namespace plat::db
