// Another program holding a database file, for the tests of what a program does meanwhile:
//   suite-file-holder <database> writing|reserved|compacting
// "writing": a write under way (the file's exclusive lock: nobody reads it meanwhile).
// "reserved": a write that has not written yet (others still read, nobody else writes).
// "compacting": a compaction's hold of the file (nobody opens it meanwhile).
// Prints "ready" once it holds the file, or "fail <reason>"; lets go at a line on its
// input or at the end of it.
#include "platform/db/FileUse.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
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

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    const QString path = args[1];
    const QString how = args[2];
    if (how == QLatin1String("compacting")) {
        auto use = plat::db::FileUse::exclusive(path);
        if (!use) {
            say("fail " + use.message().toUtf8());
            return 1;
        }
        say("ready");
        waitForTheTest();
        return 0;
    }
    const char* begin = how == QLatin1String("writing")    ? "BEGIN EXCLUSIVE"
                        : how == QLatin1String("reserved") ? "BEGIN IMMEDIATE"
                                                           : nullptr;
    if (!begin)
        return 2;
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK ||
        sqlite3_exec(db, begin, nullptr, nullptr, nullptr) != SQLITE_OK) {
        say(QByteArray("fail ") + sqlite3_errmsg(db));
        sqlite3_close(db);
        return 1;
    }
    say("ready");
    waitForTheTest();
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return 0;
}
