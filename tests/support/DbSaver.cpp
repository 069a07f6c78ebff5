// Another program saving into a shared address database, for the tests that run two
// programs on one file:
//   suite-db-saver <database> hold|reopen <saves> <pause ms>
// "hold" keeps the database open all the time, as a running program does; "reopen"
// opens it for each save only. Each save adds one row whose Nachname is its number and
// prints "ok <n>" once the row is stored, or "fail <n> <message>"; "ready" follows the
// first open.
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

using namespace plat::db;

namespace {

Status saveOne(Database& db, int n) {
    auto rs = db.openRecordset(QStringLiteral("Adressenstamm"));
    if (!rs)
        return rs.status();
    if (Status st = rs->addNew(); !st)
        return st;
    if (Status st = rs->setValue(QStringLiteral("Nachname"), QString::number(n)); !st)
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
    if (args.size() != 5)
        return 2;
    const QString path = args[1];
    const bool hold = args[2] == QLatin1String("hold");
    const int saves = args[3].toInt();
    const int pause = args[4].toInt();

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
            st = saveOne(held, n);
        } else if (auto db = Database::open(path)) {
            st = saveOne(*db, n);
            db->close();
        } else {
            st = db.status();
        }
        say(st ? QStringLiteral("ok %1").arg(n) : QStringLiteral("fail %1 %2").arg(n).arg(st.message()));
        QThread::msleep(pause);
    }
    held.close();
    return 0;
}
