// Another program of the suite on a database file from before its text index, whose own
// upkeep builds the index beside its window, a step at a time as the test asks:
//   suite-index-builder <database>
// Opens the file writable as the programs do. After each step of the build that was kept it
// prints "step <done> <total>" and waits for a line: "next" lets it take one more step, "run"
// the rest without stopping. Prints "built" once its upkeep has ended (or "fail <reason>"),
// and lets the file go at a line "go" or at the end of its input.
#include "platform/db/Database.h"
#include "platform/db/IndexUpkeep.h"

#include <QByteArray>
#include <QCoreApplication>

#include <atomic>
#include <cstdio>

using namespace plat::db;

namespace {

void say(const QByteArray& line) {
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

QByteArray heard() {
    char line[64];
    if (std::fgets(line, sizeof line, stdin) == nullptr) {
        std::clearerr(stdin);
        return {};
    }
    return QByteArray(line).trimmed();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2)
        return 2;
    std::atomic<bool> stepping = true;
    // Told on the upkeep's thread, between two steps.
    Database::setIndexProgress([&stepping](qint64 done, qint64 total) {
        if (!stepping)
            return;
        say("step " + QByteArray::number(done) + ' ' + QByteArray::number(total));
        if (heard() != "next")
            stepping = false;
    });
    auto db = Database::open(args[1]);
    if (!db) {
        say("fail " + db.message().toUtf8());
        return 1;
    }
    if (!IndexUpkeep::waitIdle()) {
        say("fail the upkeep did not end");
        db->close();
        return 1;
    }
    say("built");
    heard();
    db->close();
    return 0;
}
