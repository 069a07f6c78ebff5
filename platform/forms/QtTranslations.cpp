/*
 * Sets the default locale and swaps the Qt translator held here for one in the requested language.
 */
#include "platform/forms/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace plat::forms {

namespace {
std::unique_ptr<QTranslator> g_installed;
} // namespace

bool QtTranslations::install(const QLocale& language) {
    QLocale::setDefault(language);
    // The old translator goes before the new one is loaded, so a false return leaves the new
    // locale set and no translator held.
    if (g_installed) {
        QCoreApplication::removeTranslator(g_installed.get());
        g_installed.reset();
    }
    auto translator = std::make_unique<QTranslator>();
    // "qt" names the catalogue of every Qt module (qtbase, qtmultimedia, ...).
    if (!translator->load(language, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    // installTranslator takes no ownership, so the object has to be kept alive here.
    g_installed = std::move(translator);
    return true;
}

} // namespace plat::forms
