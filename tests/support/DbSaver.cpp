// Another program saving into a shared address database, for the tests that run two
// programs on one file:
//   suite-db-saver <database> <table> <column> hold|reopen <saves> <pause ms>
// "hold" keeps the database open all the time, as a running program does, and after its
// last save until a line (or the end) comes on its input: the test decides when it lets
// go. "reopen" opens it for each save only and has closed it again before it reports.
// Each save adds one row whose column holds its number and prints "ok <n>" once the row
// is stored, or "fail <n> <message>"; "ready" follows the first open.
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

using namespace plat::db;

namespace {

Status saveOne(Database& db, const QString& table, const QString& column, int n) {
    auto rs = db.openRecordset(table);
    if (!rs)
        return rs.status();
    if (Status st = rs->addNew(); !st)
        return st;
    if (Status st = rs->setValue(column, QString::number(n)); !st)
        return st;
    return rs->update();
}

void say(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 7)
        return 2;
    const QString path = args[1];
    const QString table = args[2];
    const QString column = args[3];
    const bool hold = args[4] == QLatin1String("hold");
    const int saves = args[5].toInt();
    const int pause = args[6].toInt();

    Database held;
    if (hold) {
        auto db = Database::open(path);
        if (!db) {
            say(QStringLiteral("fail 0 ") + db.message());
            return 1;
        }
        held = *db;
    }
    say(QStringLiteral("ready"));
    for (int n = 1; n <= saves; ++n) {
        Status st;
        if (hold) {
            st = saveOne(held, table, column, n);
        } else if (auto db = Database::open(path)) {
            st = saveOne(*db, table, column, n);
            db->close();
        } else {
            st = db.status();
        }
        say(st ? QStringLiteral("ok %1").arg(n) : QStringLiteral("fail %1 %2").arg(n).arg(st.message()));
        QThread::msleep(pause);
    }
    if (hold) {
        // A line from the test, or the end of its input: either way it lets go now.
        char line[16];
        if (std::fgets(line, sizeof line, stdin) == nullptr)
            std::clearerr(stdin);
    }
    held.close();
    return 0;
}
