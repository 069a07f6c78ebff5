#pragma once

#include <QString>

namespace plat::shared {

// The password file (lumet.pwd, Plenvo.pwd) in a working folder: one quoted value. New
// files hold a salted hash; an old file may still hold the password in clear text.
class PasswordFile {
public:
    enum class State { Missing, Unreadable, Present };
    struct Content {
        State state = State::Missing;
        QString stored; // hash, or an old clear-text password
    };
    enum class Check { Wrong, Right, RightAndUpgraded, RightUpgradeFailed };

    PasswordFile(const QString& folder, const QString& fileName);

    QString path() const { return path_; }
    bool exists() const;
    Content read() const;
    // Compares a typed text with the stored value; an old clear-text file that matches is
    // rewritten as a hash.
    Check check(const QString& typed, const Content& content) const;
    // Stores a new password as a hash (temporary file, then renamed). False, with
    // errorString(), when it cannot hash or write; the old file then stays.
    bool save(const QString& clear);
    // Deletes the file; false when it exists and cannot be removed.
    bool remove();
    QString errorString() const { return error_; }

    // A double quote cannot be kept by the file's format.
    static bool acceptable(const QString& clear) { return !clear.contains(QLatin1Char('"')); }

private:
    QString path_;
    QString error_;
};

} // namespace plat::shared
