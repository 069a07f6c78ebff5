#pragma once

#include <QString>

namespace plat::sys {

// The two places the old programs knew by fixed names: the Windows folder (INI files,
// win.ini) and the program folder (shipped databases, templates, sounds).
class Folders {
public:
    // $XDG_CONFIG_HOME/velmora, or the override set by tests.
    static QString windowsDir();
    // $XDG_DATA_HOME/velmora, or the override set by tests.
    static QString programDir();
    // $XDG_CACHE_HOME/velmora, or the override set by tests: the programs' working folders
    // (TemporaryFolder). Not made here: the working folders make it private to the user.
    static QString cacheDir();

    static void setWindowsDir(const QString& dir);
    static void setProgramDir(const QString& dir);
    static void setCacheDir(const QString& dir);
    static void reset();

    // Joins a folder and a file name given with either separator.
    static QString join(const QString& dir, const QString& name);
    // Finds a file whatever the case of its name (Plenvo.CFG / Plenvo.cfg); returns
    // the existing path, or join(dir, name) when none exists.
    static QString findCaseInsensitive(const QString& dir, const QString& name);
    // Backslashes of old paths become slashes.
    static QString normalize(const QString& path);
};

} // namespace plat::sys
