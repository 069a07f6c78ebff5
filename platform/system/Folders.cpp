/*
 * Finds the programs' base folders and puts paths together. Each base folder is an override if one
 * is set, otherwise a subfolder of the matching XDG directory, worked out afresh on every call.
 * The overrides are plain static strings in which empty means not set, so setting an empty one is
 * the same as clearing it.
 */
#include "Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace plat::sys {

namespace {
QString& windowsOverride() {
    static QString value;
    return value;
}
QString& programOverride() {
    static QString value;
    return value;
}
QString& cacheOverride() {
    static QString value;
    return value;
}
// An unset and an empty variable count alike: with the home folder /home/u and the fallback
// /.cache the result is /home/u/.cache/velmora.
QString xdgDir(const char* var, const QString& fallback) {
    QString base = qEnvironmentVariable(var);
    if (base.isEmpty())
        base = QDir::homePath() + fallback;
    return base + QStringLiteral("/velmora");
}
} // namespace

QString Folders::windowsDir() {
    const QString dir =
        windowsOverride().isEmpty() ? xdgDir("XDG_CONFIG_HOME", "/.config") : windowsOverride();
    QDir().mkpath(dir);
    return dir;
}

QString Folders::programDir() {
    const QString dir =
        programOverride().isEmpty() ? xdgDir("XDG_DATA_HOME", "/.local/share") : programOverride();
    QDir().mkpath(dir);
    return dir;
}

QString Folders::cacheDir() {
    return cacheOverride().isEmpty() ? xdgDir("XDG_CACHE_HOME", "/.cache") : cacheOverride();
}

void Folders::setWindowsDir(const QString& dir) {
    windowsOverride() = dir;
}
void Folders::setProgramDir(const QString& dir) {
    programOverride() = dir;
}
void Folders::setCacheDir(const QString& dir) {
    cacheOverride() = dir;
}

void Folders::reset() {
    windowsOverride().clear();
    programOverride().clear();
    cacheOverride().clear();
}

QString Folders::normalize(const QString& path) {
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

QString Folders::join(const QString& dir, const QString& name) {
    const QString n = normalize(name);
    // An absolute name wins and the folder is ignored. Otherwise "data\old" and "x.txt" give
    // "data/old/x.txt".
    if (QDir::isAbsolutePath(n) || dir.isEmpty())
        return n;
    QString d = normalize(dir);
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d + n;
}

QString Folders::findCaseInsensitive(const QString& dir, const QString& name) {
    const QString exact = join(dir, name);
    if (QFileInfo::exists(exact))
        return exact;
    const QFileInfo fi(exact);
    // The name may itself contain folders, so the search runs in the last one. Only the final part
    // is compared without case; the folders before it must match as written.
    const QDir parent = fi.dir();
    const QStringList entries = parent.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        if (e.compare(fi.fileName(), Qt::CaseInsensitive) == 0)
            return parent.filePath(e);
    return exact;
}

} // namespace plat::sys
