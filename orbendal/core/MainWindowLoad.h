#pragma once

#include <QString>

namespace orbendal {

class Hauptmaske;

// The main window's load: regional settings (refusing any short date format but day,
// month, four-digit year), the settings into the windows, the re-sort by date and today's
// entry, while the splash counts up.
class MainWindowLoad {
public:
    static void run(Hauptmaske& w);

    // The four regional values of win.ini [Intl], German where a key is missing.
    static QString regional(const char* key);
};

} // namespace orbendal
