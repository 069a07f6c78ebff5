// A program printing for a printer, for the tests of a print cut off by a crash: it opens a
// held job (its working folder in the cache folder given), draws on the first page, says
// "drawing" and waits for the test to kill it.
#include "platform/print/HeldJob.h"
#include "platform/system/Folders.h"

#include <QApplication>
#include <QPainter>
#include <QPrinter>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    plat::sys::Folders::setCacheDir(QString::fromLocal8Bit(argv[1]));
    QPrinter printer;
    plat::print::HeldJob job(printer, QString(), QStringLiteral("Drucker"));
    if (!job.open()) {
        std::fprintf(stderr, "%s\n", job.error().toLocal8Bit().constData());
        return 1;
    }
    QPainter painter(&job.device());
    painter.drawText(100, 100, QStringLiteral("Seite 1"));
    std::printf("drawing\n");
    std::fflush(stdout);
    for (;;)
        ::pause();
}
