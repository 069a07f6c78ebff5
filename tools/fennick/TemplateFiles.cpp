#include "tools/fennick/TemplateFiles.h"

#include "platform/db/Templates.h"
#include "platform/system/Files.h"
#include "platform/system/Folders.h"

#include <QDir>
#include <QFile>

namespace fennick {

using plat::sys::Folders;

// The exact name: the address book's own template EMPTYMDB.KRD may lie in the same
// folder and holds another table.
QString TemplateFiles::templatePath() {
    return Folders::join(Folders::programDir(), "emptymdb.KRD");
}

plat::db::Status TemplateFiles::ensureTemplate() {
    const QString path = templatePath();
    if (plat::sys::Files::exists(path))
        return {};
    QDir().mkpath(Folders::programDir());
    return plat::db::Templates::create("tool-template", Folders::programDir());
}

void TemplateFiles::ensureCompanions() {
    QDir().mkpath(Folders::programDir());
    for (const char* name : {"sombrel.cfg", "padrao.ecf"}) {
        const QString here = Folders::findCaseInsensitive(Folders::programDir(), name);
        if (!plat::sys::Files::exists(here))
            plat::sys::Files::copy(QStringLiteral(":/fennick/") + name,
                                   Folders::join(Folders::programDir(), name));
        // A copy out of the resources is read-only; the user may want to edit it.
        QFile::setPermissions(here, QFile::permissions(here) | QFileDevice::WriteOwner);
    }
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
