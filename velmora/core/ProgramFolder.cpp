#include "velmora/core/ProgramFolder.h"

#include "platform/db/Database.h"
#include "platform/system/Clock.h"
#include "platform/system/Folders.h"
#include "platform/system/Rtf.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace velmora {

namespace {

struct DefaultDatabase {
    const char* fileName;
    const char* schema;
    const char* table;
};

// The databases start-up opens by fixed names.
constexpr DefaultDatabase DefaultDatabases[] = {
    {"GlobalView.mdb", "GlobalViewRecord", "GlobalView"},
    {"velmora.mdb", "AddressRecord", "Adressenstamm"},
    {"Telephone.mdb", "PhoneLogRecord", "Telephone"},
};

// The entry a new default database starts with, so the first start shows how an entry
// looks; the user overwrites or deletes it.
constexpr std::pair<const char*, const char*> FirstEntry[] = {
    {"Schluessel", "VELMORA"}, {"Firma", "Velmora"},    {"Nachname", "Adressbuch"},
    {"Vorname", "Ihr"},        {"Land", "Deutschland"}, {"Typ", "1000000"},
};

bool addFirstEntry(plat::db::Database& db) {
    auto rs = db.openRecordset(QStringLiteral("Adressenstamm"));
    if (!rs || !rs->addNew())
        return false;
    for (const auto& [column, value] : FirstEntry)
        rs->setValue(QString::fromLatin1(column), QString::fromUtf8(value));
    const QDateTime now = plat::sys::Clock::now();
    const QString date = now.toString(QStringLiteral("dd.MM.yyyy"));
    const QString time = now.toString(QStringLiteral("hh:mm:ss"));
    for (const char* column : {"Datum", "recdate"})
        rs->setValue(QString::fromLatin1(column), date);
    for (const char* column : {"Zeit", "rectime"})
        rs->setValue(QString::fromLatin1(column), time);
    rs->setValue(QStringLiteral("Bemerkung"),
                 plat::sys::Rtf::fromPlainText(QStringLiteral(
                     "Willkommen im Adressbuch. Mit \"Neu\" legen Sie einen eigenen Eintrag an.")));
    return bool(rs->update());
}

void copyMissing(const QString& from, const QString& to) {
    if (from.isEmpty() || !QFileInfo(from).isDir())
        return;
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString rel = QDir(from).relativeFilePath(src);
        const QString dst = QDir(to).filePath(rel);
        if (QFileInfo::exists(dst))
            continue;
        QDir().mkpath(QFileInfo(dst).absolutePath());
        QFile::copy(src, dst);
        QFile(dst).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    }
}

} // namespace

QString ProgramFolder::shippedDataDir() {
#ifdef VELMORA_DATA_DIR
    return QStringLiteral(VELMORA_DATA_DIR);
#else
    return {};
#endif
}

bool ProgramFolder::prepare(const QString& dataDir, QString* error) {
    const QString dir = plat::sys::Folders::programDir();
    copyMissing(dataDir, dir);
    bool ok = true;
    for (const DefaultDatabase& d : DefaultDatabases) {
        const QString path = plat::sys::Folders::join(dir, QString::fromUtf8(d.fileName));
        if (QFileInfo::exists(path))
            continue;
        auto db = plat::db::Database::createFromSchema(path, QString::fromUtf8(d.schema),
                                                       QString::fromUtf8(d.table));
        if (!db) {
            ok = false;
            if (error)
                *error = QStringLiteral("Die Datenbank %1 konnte nicht angelegt werden: %2")
                             .arg(path, db.message());
            continue;
        }
        if (QLatin1String(d.schema) == QLatin1String("AddressRecord") && !addFirstEntry(*db)) {
            ok = false;
            if (error)
                *error = QStringLiteral("Die Datenbank %1 konnte nicht gefüllt werden.").arg(path);
        }
        db->close();
    }
    return ok;
}

} // namespace velmora
