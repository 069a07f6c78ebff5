#pragma once

#include <QLocale>

namespace plat::forms {

// Qt's own texts (message box buttons, the open, save, colour, font and print dialogs) in
// the program's language, which also becomes the default locale. A later call replaces
// what an earlier one loaded. False when Qt has no translation for the language: its
// texts stay English.
class QtTranslations {
public:
    static bool install(const QLocale& language);
};

} // namespace plat::forms
