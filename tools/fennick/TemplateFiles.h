#pragma once

#include "platform/db/Status.h"

#include <QString>

namespace fennick {

// The empty address database "emptymdb.KRD" in the program folder, from which every new
// address database is copied, and the companion files placed beside a new database.
class TemplateFiles {
public:
    static QString templatePath();
    // Makes the template from the Portuguese address schema when it is missing.
    static plat::db::Status ensureTemplate();
    // Copies "sombrel.cfg" and "padrao.ecf" from the program folder into folder where
    // that folder has none; a companion missing in the program folder is passed over.
    static void placeCompanions(const QString& folder);
};

} // namespace fennick
