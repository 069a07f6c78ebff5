/*
 * Describes the databases the program expects in its folder and leaves checking and creating them
 * to ProgramFolderSeed. Each description names the file, the record layout and the table, and
 * velmora.mdb also brings a function that writes its first entry. main() calls prepare() before
 * start-up; a failure there is shown to the user and start-up still goes on.
 */
#include "velmora/core/ProgramFolder.h"

#include "platform/db/Database.h"
#include "platform/db/ProgramFolderSeed.h"
#include "platform/system/Clock.h"
#include "platform/system/Rtf.h"

#include <QDateTime>

namespace velmora {

namespace {

// The entry a new default database starts with, so the first start shows how an entry
// looks; the user overwrites or deletes it.
constexpr std::pair<const char*, const char*> FirstEntry[] = {
    {"Schluessel", "VELMORA"}, {"Firma", "Velmora"},    {"Nachname", "Adressbuch"},
    {"Vorname", "Ihr"},        {"Land", "Deutschland"}, {"Typ", "1000000"},
};

// Handed over as a callback for velmora.mdb only, so the template EMPTYMDB.KRD gets no welcome
// entry to pass on to new databases.
bool addFirstEntry(plat::db::Database& db) {
    auto rs = db.openRecordset(QStringLiteral("Adressenstamm"));
    if (!rs || !rs->addNew())
        return false;
    for (const auto& [column, value] : FirstEntry)
        rs->setValue(QString::fromLatin1(column), QString::fromUtf8(value));
    // The clock is read once, so date and time belong to the same moment even around midnight, and
    // both pairs of columns agree.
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
    // The new row is stored only by update(), so its result decides whether the entry counts as
    // added.
    return bool(rs->update());
}

} // namespace

// The folder is fixed when the program is built, through VELMORA_DATA_DIR.
QString ProgramFolder::shippedDataDir() {
#ifdef VELMORA_DATA_DIR
    return QStringLiteral(VELMORA_DATA_DIR);
#else
    return {};
#endif
}

bool ProgramFolder::prepare(const QString& dataDir, QString* error) {
    // The databases start-up opens by fixed names.
    const QList<plat::db::DefaultDatabase> databases = {
        {QStringLiteral("GlobalView.mdb"), QStringLiteral("GlobalViewRecord"), QStringLiteral("GlobalView")},
        {QStringLiteral("velmora.mdb"), QStringLiteral("AddressRecord"), QStringLiteral("Adressenstamm"),
         &addFirstEntry},
        {QStringLiteral("Telephone.mdb"), QStringLiteral("PhoneLogRecord"), QStringLiteral("Telephone")},
        // The template of new databases.
        {QStringLiteral("EMPTYMDB.KRD"), QStringLiteral("AddressRecord"), QStringLiteral("Adressenstamm")},
    };
    return plat::db::ProgramFolderSeed::prepare(dataDir, databases, error);
}

} // namespace velmora
