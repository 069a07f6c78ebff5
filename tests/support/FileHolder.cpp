// Another program holding a database file, for the tests of what a program does meanwhile:
//   suite-file-holder <database> writing|reserved|compacting
// "writing": a write under way (the file's exclusive lock: nobody reads it meanwhile).
// "reserved": a write that has not written yet (others still read, nobody else writes).
// "compacting": a compaction's hold of the file (nobody opens it meanwhile).
// Prints "ready" once it holds the file, or "fail <reason>"; lets go at a line on its
// input or at the end of it.
//   suite-file-holder <database> try-writing
// Begins a write without waiting and lets go at once: prints "free" when it could, "locked"
// when another program's lock was in the way.
//   suite-file-holder <database> plain-sql
// A program not of the suite: keeps the file open through SQLite alone (no use mark), prints
// "ready" after its first read, then runs each line as one statement of its own, waiting for
// another's lock a moment, and prints "ok" or "fail <extended code> <message>"; ends at an
// empty line or at the end of its input. A line ".cut" ends it at once, as a program cut
// off: a write under way stays unfinished, its journal beside the file.
//   suite-file-holder <database> on-request
// Prints "ready", then for each line "writing <ms>" or "compacting <ms>" takes the file so,
// prints "held" (or "fail <reason>") and lets it go again by itself after ms; ends at a line
// "go" or at the end of its input.
#include "platform/db/FileUse.h"
#include "platform/db/LockBudget.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sqlite3.h>

namespace {

void say(const QByteArray& line) {
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

void waitForTheTest() {
    char line[16];
    if (std::fgets(line, sizeof line, stdin) == nullptr)
        std::clearerr(stdin);
}

// Takes the file as `how` says and keeps it until `release` returns.
QByteArray hold(const QString& path, const QByteArray& how, const std::function<void()>& release) {
    if (how == "compacting") {
        auto use = plat::db::FileUse::exclusive(path);
        if (!use)
            return "fail " + use.message().toUtf8();
        release();
        return {};
    }
    const char* begin = how == "writing"    ? "BEGIN EXCLUSIVE"
                        : how == "reserved" ? "BEGIN IMMEDIATE"
                                            : nullptr;
    if (!begin)
        return "fail unknown hold";
    sqlite3* db = nullptr;
    QByteArray failed;
    // A moment's read or write of the program's is waited for, a second, as other programs do.
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK ||
        sqlite3_busy_timeout(db, plat::db::LockBudget::kUserActionMs) != SQLITE_OK ||
        sqlite3_exec(db, begin, nullptr, nullptr, nullptr) != SQLITE_OK) {
        failed = QByteArray("fail ") + sqlite3_errmsg(db);
    } else {
        release();
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    return failed;
}

int onRequest(const QString& path) {
    say("ready");
    char line[64];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        const QList<QByteArray> words = QByteArray(line).trimmed().split(' ');
        if (words.size() != 2)
            return 0;
        const int ms = words[1].toInt();
        const QByteArray failed = hold(path, words[0], [ms] {
            say("held");
            QThread::msleep(ms);
        });
        if (!failed.isEmpty())
            say(failed);
    }
    return 0;
}

int tryWriting(const QString& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK) {
        say("fail cannot open");
        sqlite3_close(db);
        return 1;
    }
    const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    say(rc == SQLITE_OK              ? "free"
        : (rc & 0xFF) == SQLITE_BUSY ? "locked"
                                     : QByteArray("fail ") + sqlite3_errmsg(db));
    sqlite3_close(db);
    return 0;
}

int plainSql(const QString& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK ||
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        say(QByteArray("fail ") + sqlite3_errmsg(db));
        sqlite3_close(db);
        return 1;
    }
    sqlite3_extended_result_codes(db, 1);
    // Such a program waits a moment for another's lock, then gives up.
    sqlite3_busy_timeout(db, 200);
    say("ready");
    char line[1024];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        const QByteArray sql = QByteArray(line).trimmed();
        if (sql.isEmpty())
            break;
        if (sql == ".cut")
            std::_Exit(0);
        const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
        say(rc == SQLITE_OK ? QByteArray("ok") : "fail " + QByteArray::number(rc) + ' ' + sqlite3_errmsg(db));
    }
    sqlite3_close(db);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    const QString path = args[1];
    const QByteArray how = args[2].toLatin1();
    if (how == "on-request")
        return onRequest(path);
    if (how == "try-writing")
        return tryWriting(path);
    if (how == "plain-sql")
        return plainSql(path);
    const QByteArray failed = hold(path, how, [] {
        say("ready");
        waitForTheTest();
    });
    if (failed.isEmpty())
        return 0;
    say(failed);
    return 1;
}
