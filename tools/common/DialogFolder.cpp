/*
 * Picks the start folder of a file dialog by testing each part of the absolute path, so
 * /data/.cache/lists gives the home folder because of .cache.
 */
#include "tools/common/DialogFolder.h"

#include <QDir>
#include <QFileInfo>

namespace tools {

QString dialogFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        return QDir::homePath();
    const QString path = info.absoluteFilePath();
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        if (part.startsWith(QLatin1Char('.')))
            return QDir::homePath();
    return path;
}

} // namespace tools
