#include "tools/fennick/TemplateFiles.h"

#include "platform/db/Database.h"
#include "platform/system/Files.h"
#include "platform/system/Folders.h"

#include <QDir>

namespace fennick {

using plat::sys::Folders;

QString TemplateFiles::templatePath() {
    return Folders::findCaseInsensitive(Folders::programDir(), "emptymdb.KRD");
}

plat::db::Status TemplateFiles::ensureTemplate() {
    const QString path = templatePath();
    if (plat::sys::Files::exists(path))
        return {};
    QDir().mkpath(Folders::programDir());
    auto db = plat::db::Database::createFromSchema(path, "PortugueseAddressRecord", "adressenstamm");
    if (!db)
        return db.status();
    db->close();
    return {};
}

void TemplateFiles::placeCompanions(const QString& folder) {
    for (const char* name : {"sombrel.cfg", "padrao.ecf"}) {
        const QString there = Folders::findCaseInsensitive(folder, name);
        if (plat::sys::Files::exists(there))
            continue;
        const QString here = Folders::findCaseInsensitive(Folders::programDir(), name);
        if (plat::sys::Files::exists(here))
            plat::sys::Files::copy(here, Folders::join(folder, name));
    }
}

} // namespace fennick
