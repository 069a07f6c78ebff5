/*
 * Names and creates new database files from a template, and compacts existing ones in place. For a
 * new database the caller completes the chosen name with withMdbExtension, then hands it to
 * copyTemplate together with templatePath. Nothing is shown to the user here: failures come back
 * as a Status whose German text the caller puts in a message box. No state is kept between calls.
 */
#include "velmora/databases/DatabaseFiles.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseCompaction.h"
#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "velmora/databases/DatabaseSwitch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmora {

using plat::db::ErrorCode;
using plat::db::Status;

namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

Status failure(const QString& text) {
    return Status(ErrorCode::CannotCreate, text);
}

} // namespace

QString DatabaseFiles::templatePath() {
    return plat::sys::Folders::join(plat::sys::Folders::programDir(), QStringLiteral("EMPTYMDB.KRD"));
}

QString DatabaseFiles::withMdbExtension(const QString& path) {
    // "Kunden.MDB" stays as it is, "Kunden" becomes "Kunden.mdb", and "Kunden.bak" becomes
    // "Kunden.bak.mdb", since another extension is kept and not replaced.
    return path.right(4).toUpper() == QLatin1String(".MDB") ? path : path + QStringLiteral(".mdb");
}

Status DatabaseFiles::copyTemplate(const QString& templateFile, const QString& target,
                                   const std::function<bool()>& goOn) {
    if (DatabaseSwitch::sameFile(target, DatabaseSwitch::openPath()))
        return Status(ErrorCode::CannotCreate,
                      QStringLiteral("Die Datei %1 ist die geöffnete Datenbank und wird nicht überschrieben.")
                          .arg(shown(target)));
    if (!QFileInfo(templateFile).isFile())
        return Status(ErrorCode::FileNotFound,
                      QStringLiteral("Die Vorlage %1 für neue Datenbanken fehlt.").arg(shown(templateFile)));
    // Refused before anything is asked: a folder never takes the copy's name.
    if (QFileInfo(target).isDir())
        return failure(QStringLiteral("Die neue Datenbank %1 kann nicht angelegt werden: unter diesem Namen "
                                      "steht ein Ordner.")
                           .arg(shown(target)));
    // The copy gives false both for a refusal by goOn and for a file error; this flag tells them
    // apart, so that a refusal ends as Cancelled with an empty message.
    bool declined = false;
    const auto asked = [&] {
        declined = !goOn();
        return !declined;
    };
    // Without goOn a null callback is passed, because asked would call an empty std::function,
    // which throws.
    if (!plat::sys::Files::copy(templateFile, target, goOn ? std::function<bool()>(asked) : nullptr))
        return declined
                   ? Status(ErrorCode::Cancelled, QString())
                   : failure(
                         QStringLiteral(
                             "Die neue Datenbank %1 konnte nicht angelegt werden (Ordner schreibgeschützt "
                             "oder Datenträger voll?).")
                             .arg(shown(target)));
    return Status::ok();
}

Status DatabaseFiles::compact(const QString& path) {
    const Status st =
        plat::db::DatabaseCompaction::compactInPlace(path, plat::db::DatabaseCompaction::backupName(path));
    // The cause's own error code is replaced by CannotCreate; only its message is carried on,
    // behind the file name.
    if (!st)
        return failure(QStringLiteral("Die Datenbank %1 wurde nicht compaktiert: ").arg(shown(path)) +
                       st.message());
    return st;
}

} // namespace velmora
