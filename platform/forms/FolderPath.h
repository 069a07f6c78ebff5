#pragma once

#include "platform/system/Folders.h"

#include <QDir>
#include <QFileInfo>

namespace plat::forms {

// The folder a Path written to a folder or file list names, relative to the list's
// current folder; "" when it is no folder.
inline QString resolveFolder(const QString& current, const QString& path) {
    const QString p = QDir::cleanPath(QDir(current).absoluteFilePath(plat::sys::Folders::normalize(path)));
    return QFileInfo(p).isDir() ? p : QString();
}

} // namespace plat::forms
