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
    // Puts the shipped default "sombrel.cfg" (settings) and "padrao.ecf" (label layout)
    // into the program folder where it has none; files already there are kept.
    static void ensureCompanions();
    // Copies "sombrel.cfg" and "padrao.ecf" from the program folder into folder where
    // that folder has none; a companion missing in the program folder is passed over.
    static void placeCompanions(const QString& folder);
};

} // namespace fennick
