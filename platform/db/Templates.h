#pragma once

#include "platform/db/Status.h"

#include <QList>
#include <QString>

namespace plat::db {

// The empty database files that ship with the programs (EMPTYMDB.KRD, velmora.mdb,
// Telephone.mdb, GlobalView.mdb, Plenvo.mdb, the tools' emptymdb.KRD), made from the
// schemas. Listed in data/schemas/templates.json.
class Templates {
public:
    struct Entry {
        QString id;      // "address-template", "phone-log", ...
        QString file;    // file name in the program folder
        QString schema;  // schemas::byName
        QString program; // "velmora", "orbendal", "fennick"
    };

    static QList<Entry> all();
    // Writes one template into folder (fails when the file exists).
    static Status create(const QString& id, const QString& folder);
    // Writes every template of a program that is missing in folder.
    static Status createMissing(const QString& program, const QString& folder);
};

} // namespace plat::db
