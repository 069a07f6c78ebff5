#include "platform/db/FileCheck.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <mutex>
#include <sqlite3.h>
#include <thread>

namespace plat::db {

struct FileCheck::Run {
    std::thread thread;
    std::mutex lock;
    sqlite3* db = nullptr; // while the check reads, for the interrupt
    bool stopped = false;
};

namespace {

quint32 bigEndian(const QByteArray& b, int at, int bytes) {
    quint32 v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | static_cast<unsigned char>(b.at(at + i));
    return v;
}

// The header's page count against the file's size: a file cut short holds fewer pages
// than its header says. The count is only kept up to date while the header's two
// change counters agree.
Status headerFitsSize(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = f.read(100);
    if (head.size() < 100)
        return Connection::damaged(QStringLiteral("Dateikopf unvollständig"));
    quint32 pageSize = bigEndian(head, 16, 2);
    if (pageSize == 1)
        pageSize = 65536;
    const quint32 pages = bigEndian(head, 28, 4);
    const bool countValid = bigEndian(head, 24, 4) == bigEndian(head, 92, 4);
    if (countValid && pages > 0 && pageSize >= 512 && qint64(pages) * pageSize > f.size())
        return Connection::damaged(QStringLiteral("die Datei ist kürzer als ihre %1 Seiten").arg(pages));
    return {};
}

Status readWhole(const QString& path, std::mutex& lock, sqlite3*& shared, bool& stopped) {
    sqlite3* h = nullptr;
    const QByteArray file = QFile::encodeName(path);
    if (sqlite3_open_v2(file.constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        sqlite3_close_v2(h);
        return Status(ErrorCode::CannotOpen,
                      QStringLiteral("Die Datenbank \"%1\" kann nicht geöffnet werden.").arg(path));
    }
    {
        const std::lock_guard g(lock);
        if (stopped) {
            sqlite3_close_v2(h);
            return Status(ErrorCode::SqlError, QStringLiteral("abgebrochen"));
        }
        shared = h;
    }
    sqlite3_extended_result_codes(h, 1);
    sqlite3_busy_timeout(h, 3000);
    // Pages go through a small page cache of this connection's own, not a memory map:
    // reading the whole file must not make the program's memory grow by the file.
    sqlite3_exec(h, "PRAGMA mmap_size=0", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    Status verdict;
    if (sqlite3_prepare_v2(h, "PRAGMA quick_check(1)", -1, &st, nullptr) != SQLITE_OK) {
        verdict = Connection::damaged(QString::fromUtf8(sqlite3_errmsg(h)));
    } else {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            if (text != QLatin1String("ok"))
                verdict = Connection::damaged(text);
        } else {
            const int code = sqlite3_errcode(h) & 0xFF;
            const QString detail = QString::fromUtf8(sqlite3_errmsg(h));
            verdict = code == SQLITE_CORRUPT || code == SQLITE_NOTADB ? Connection::damaged(detail)
                                                                      : Status(ErrorCode::SqlError, detail);
        }
    }
    sqlite3_finalize(st);
    {
        const std::lock_guard g(lock);
        shared = nullptr;
    }
    sqlite3_close_v2(h);
    return verdict;
}

} // namespace

Status FileCheck::firstLook(const Database& db, bool* wholeFile) {
    if (wholeFile)
        *wholeFile = false;
    if (!db.isOpen())
        return Status(ErrorCode::NotOpen, QStringLiteral("Die Datenbank ist nicht geöffnet."));
    // The table list was read when the file was opened.
    const QString path = db.path();
    if (QFileInfo(path).size() <= kSmallFileBytes) {
        if (wholeFile)
            *wholeFile = true;
        return db.quickCheck();
    }
    return headerFitsSize(path);
}

FileCheck::~FileCheck() {
    stop();
}

void FileCheck::stop() {
    if (!run_)
        return;
    {
        const std::lock_guard g(run_->lock);
        run_->stopped = true;
        if (run_->db)
            sqlite3_interrupt(run_->db);
    }
    if (run_->thread.joinable())
        run_->thread.join();
    run_.reset();
}

bool FileCheck::running() const {
    return run_ != nullptr;
}

void FileCheck::startFullCheckOf(const Database& db, std::function<void(const Status&)> damaged) {
    const QString path = db.path();
    startFullCheck(path, [&db, path, damaged = std::move(damaged)](const Status& verdict) {
        if (verdict.code() == ErrorCode::Damaged && db.isOpen() && db.path() == path)
            damaged(verdict);
    });
}

void FileCheck::startFullCheck(const QString& path, std::function<void(const Status&)> done) {
    stop();
    auto run = std::make_shared<Run>();
    run_ = run;
    run->thread = std::thread([this, run, path, done = std::move(done)]() mutable {
        const Status verdict = readWhole(path, run->lock, run->db, run->stopped);
        {
            const std::lock_guard g(run->lock);
            if (run->stopped)
                return;
        }
        // Delivered on this object's thread; dropped with the object, or when the check
        // was stopped or replaced meanwhile.
        QMetaObject::invokeMethod(
            this,
            [this, run, verdict, done = std::move(done)] {
                if (run_ != run)
                    return;
                if (run->thread.joinable())
                    run->thread.join();
                run_.reset();
                done(verdict);
            },
            Qt::QueuedConnection);
    });
}

} // namespace plat::db
