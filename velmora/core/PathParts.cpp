/*
 * Splits paths at their last separator and lets waiting events run.
 */
#include "velmora/core/PathParts.h"

#include <QCoreApplication>

namespace velmora {

namespace {
// Position (1-based) of the last separator, 0 when there is none.
qsizetype lastSeparator(const QString& path) {
    // Searches from the end; in "C:\data\a.mdb" it stops at 8, so the name is the last 13 - 8 = 5
    // characters and the folder the first 7.
    for (qsizetype i = path.size(); i >= 1; --i) {
        const QChar c = path.at(i - 1);
        if (c == QLatin1Char('\\') || c == QLatin1Char('/'))
            return i;
    }
    return 0;
}
} // namespace

QString FileNameOfPath(const QString& path) {
    return path.right(path.size() - lastSeparator(path));
}

QString FolderOfPath(const QString& path) {
    const qsizetype pos = lastSeparator(path);
    return pos < 1 ? QString() : path.left(pos - 1);
}

void WaitDoEvents(int count) {
    for (int i = 1; i <= count; ++i)
        QCoreApplication::processEvents();
}

} // namespace velmora
