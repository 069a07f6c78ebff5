// fennick-mdb: reads one table of a legacy .mdb file into a new database of ours, apart
// from the import tool, so a damaged file that sends the reader library into an endless
// loop or an endless allocation costs this process only.
//
//   fennick-mdb <mdb file> <table> <new database> <memory limit in MB>
//
// Prints "<done> <total>" lines while storing rows. Exit codes: 0 done, 2 the file cannot
// be opened as an .mdb, 3 the table cannot be read or stored, 4 wrong arguments.
#include "platform/db/foreign/ForeignLoader.h"
#include "platform/db/foreign/MdbSource.h"
#include "tools/fennick/MdbHelper.h"

#include <QString>
#include <cstdio>
#include <sys/resource.h>

int main(int argc, char** argv) {
    if (argc != 5)
        return 4;
    const rlim_t megabytes = std::strtoull(argv[4], nullptr, 10);
    if (megabytes > 0 && fennick::MdbHelper::MemoryLimited) {
        const rlimit limit{megabytes << 20, megabytes << 20};
        setrlimit(RLIMIT_AS, &limit);
    }
    plat::db::MdbSource source;
    if (!source.open(QString::fromLocal8Bit(argv[1]))) {
        std::fputs(source.lastError().toLocal8Bit().constData(), stderr);
        return 2;
    }
    auto db = plat::db::ForeignLoader::loadIntoNewFile(
        source, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), [](int done, int total) {
            std::printf("%d %d\n", done, total);
            std::fflush(stdout);
        });
    if (!db) {
        std::fputs(db.message().toLocal8Bit().constData(), stderr);
        return 3;
    }
    db->close();
    return 0;
}
