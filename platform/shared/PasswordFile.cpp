/*
 * Reads, checks, writes and deletes the single stored password value at a path fixed at
 * construction. A caller reads a Content first and passes it to check, which can itself write the
 * file when the stored value was still clear text. Failures of save and remove leave their text in
 * error_, which each of these calls clears at its start.
 */
#include "platform/shared/PasswordFile.h"

#include "platform/system/Folders.h"
#include "platform/system/PasswordHash.h"
#include "platform/system/SeqFileReader.h"
#include "platform/system/SeqFileWriter.h"

#include <QFile>
#include <QFileInfo>

namespace plat::shared {

PasswordFile::PasswordFile(const QString& folder, const QString& fileName)
    : path_(plat::sys::Folders::join(folder, fileName)) {}

bool PasswordFile::exists() const {
    return QFileInfo(path_).isFile();
}

PasswordFile::Content PasswordFile::read() const {
    Content c;
    if (!QFileInfo::exists(path_))
        return c;
    c.state = plat::sys::SeqFileReader::readFirstValue(path_, c.stored) ? State::Present : State::Unreadable;
    // Drops whatever a failed read left behind, so stored has a value only in the Present state.
    if (c.state != State::Present)
        c.stored.clear();
    return c;
}

PasswordFile::Check PasswordFile::check(const QString& typed, const Content& content) const {
    if (content.state != State::Present)
        return Check::Wrong;
    const auto verdict = plat::sys::PasswordHash::verify(typed, content.stored);
    if (!verdict.matches)
        return Check::Wrong;
    if (!verdict.wasClear)
        return Check::Right;
    // A failed upgrade still counts as a right password. The caller's content keeps the old clear
    // text either way and has to be read again after an upgrade.
    return const_cast<PasswordFile*>(this)->save(typed) ? Check::RightAndUpgraded : Check::RightUpgradeFailed;
}

bool PasswordFile::save(const QString& clear) {
    error_.clear();
    const QString hashed = plat::sys::PasswordHash::hash(clear);
    // An empty hash means failure; returning before the writer exists leaves the present file
    // untouched.
    if (hashed.isEmpty()) {
        error_ = QStringLiteral("Das System kann das Passwort nicht verschlüsseln.");
        return false;
    }
    plat::sys::SeqFileWriter out(path_);
    out.writeText(hashed);
    if (!out.commit()) {
        error_ = out.errorString();
        return false;
    }
    return true;
}

bool PasswordFile::remove() {
    error_.clear();
    // A file that is already gone counts as removed.
    if (!QFileInfo::exists(path_))
        return true;
    QFile f(path_);
    if (f.remove())
        return true;
    error_ = f.errorString();
    return false;
}

} // namespace plat::shared
