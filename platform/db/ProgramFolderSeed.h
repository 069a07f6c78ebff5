#pragma once

#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <functional>

namespace plat::db {

// A database a program expects in its program folder, made from a shipped schema when
// it is missing; fill (when set) gives a new one its first rows.
struct DefaultDatabase {
    QString fileName;
    QString schema;
    QString table;
    std::function<bool(Database&)> fill = {};
};

// Fills the program folder on a program's first start.
class ProgramFolderSeed {
public:
    // Copies the files of dataDir that the program folder lacks (existing files are kept)
    // and makes each missing database. False with a German sentence in error when a
    // database cannot be made or filled.
    static bool prepare(const QString& dataDir, const QList<DefaultDatabase>& databases,
                        QString* error = nullptr);
};

} // namespace plat::db
