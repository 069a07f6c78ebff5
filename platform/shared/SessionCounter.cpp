/*
 * Keeps a run count in one small text file per working folder. Incrementing reads the present
 * number, adds one, formats it as a text line and replaces the file through a writer that must be
 * committed. Nothing is held in memory between calls.
 */
#include "platform/shared/SessionCounter.h"

#include "platform/system/Folders.h"
#include "platform/system/SeqFileReader.h"
#include "platform/system/SeqFileWriter.h"
#include "platform/system/Texts.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace plat::shared {

namespace {
QString counterPath(const QString& workDir) {
    return plat::sys::Folders::join(workDir, QStringLiteral("session.txt"));
}
} // namespace

double SessionCounter::read(const QString& workDir) {
    QString first;
    if (!plat::sys::SeqFileReader::readFirstValue(counterPath(workDir), first))
        return 1;
    const double value = plat::sys::Texts::val(first);
    return value == 0 ? 1 : value;
}

QString SessionCounter::line(double value) {
    // Whole values such as 3.0 print as integers, while 2.5 takes the single-precision format. The
    // limit also keeps the conversion to qint64 in range.
    if (value == std::floor(value) && std::abs(value) < 1e15)
        return plat::sys::Texts::printNumber(qint64(value));
    const QString digits = plat::sys::SeqFileWriter::formatSingle(value);
    return (value < 0 ? QString() : QStringLiteral(" ")) + digits + QLatin1Char(' ');
}

bool SessionCounter::increment(const QString& workDir, QString* error) {
    // A working folder that is gone must not make a stray file elsewhere.
    if (workDir.isEmpty() || !QFileInfo(workDir).isDir()) {
        if (error)
            *error =
                QStringLiteral("Der Ordner %1 ist nicht erreichbar.").arg(QDir::toNativeSeparators(workDir));
        return false;
    }
    plat::sys::SeqFileWriter out(counterPath(workDir));
    // With no file yet, read gives 1 and the line written holds 2.
    out.printLine(line(read(workDir) + 1));
    if (out.commit())
        return true;
    if (error)
        *error = out.errorString();
    return false;
}

} // namespace plat::shared
