#include "platform/forms/FontSubstitutes.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace plat::forms {

namespace {

// Fonts that come with a package but outside fontconfig's folders.
constexpr const char* kFontFiles[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/wine/fonts/tahomabd.ttf",
};

// Old name, then the installed families that stand for it, the closest first.
struct Substitute {
    const char* oldName;
    const char* standIns[3];
};
constexpr Substitute kSubstitutes[] = {
    // Tahoma was drawn to the widths of the old dialog font; it scales to every size.
    {"MS Sans Serif", {"Tahoma", "Liberation Sans", "DejaVu Sans"}},
    {"Small Fonts", {"Tahoma", "Liberation Sans", "DejaVu Sans"}},
    {"System", {"Tahoma", "Liberation Sans", "DejaVu Sans"}},
    {"Arial", {"Liberation Sans", "Arimo", "DejaVu Sans"}},
    {"Times New Roman", {"Liberation Serif", "Tinos", "DejaVu Serif"}},
    {"Courier New", {"Liberation Mono", "Cousine", "DejaVu Sans Mono"}},
    {"Courier", {"Liberation Mono", "Cousine", "DejaVu Sans Mono"}},
};

bool g_installed = false;

} // namespace

void FontSubstitutes::install() {
    if (g_installed || !qGuiApp)
        return;
    g_installed = true;
    for (const char* file : kFontFiles)
        if (QFile::exists(QString::fromLatin1(file)))
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    for (const Substitute& s : kSubstitutes) {
        const QString oldName = QString::fromLatin1(s.oldName);
        // A machine that has the old font itself draws with it.
        if (QFontDatabase::hasFamily(oldName) && QFontDatabase::isScalable(oldName))
            continue;
        QStringList installed;
        for (const char* standIn : s.standIns)
            if (standIn && QFontDatabase::hasFamily(QString::fromLatin1(standIn)))
                installed << QString::fromLatin1(standIn);
        QFont::removeSubstitutions(oldName);
        if (!installed.isEmpty())
            QFont::insertSubstitutions(oldName, installed);
    }
    QFont system(QString::fromLatin1(kSystemFont));
    system.setPointSizeF(kSystemFontSize);
    QGuiApplication::setFont(system);
}

QString FontSubstitutes::drawnWith(const QString& family) {
    const QStringList standIns = QFont::substitutes(family);
    return standIns.isEmpty() ? family : standIns.first();
}

} // namespace plat::forms
