// Legacy .mdb files are read by a helper process, so a damaged file costs that process
// only. What must hold here: a failed reading leaves no half-made database behind, a
// finished one opens, and the caller never waits past its time limit.
#include "tools/fennick/MdbHelper.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_mdb";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
    static QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("t.mdb"));
    const QString target = dir.filePath(QStringLiteral("t.db"));
    {
        QFile f(source);
        const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return 0;
    }
    // No memory limit: the sanitizers reserve far more address space than any limit allows.
    const fennick::MdbHelper::Limits limits{.seconds = 5, .megabytes = 0};
    QElapsedTimer clock;
    clock.start();
    auto db = fennick::MdbHelper::load(source, QStringLiteral("DateTest"), target, limits);
    if (clock.elapsed() > 15000) {
        std::fprintf(stderr, "the helper outlived its time limit\n");
        std::abort();
    }
    if (db) {
        if (!db->isOpen()) {
            std::fprintf(stderr, "a finished reading did not open\n");
            std::abort();
        }
        db->close();
    } else if (QFile::exists(target)) {
        std::fprintf(stderr, "a failed reading left its database behind\n");
        std::abort();
    }
    QFile::remove(target);
    return 0;
}
