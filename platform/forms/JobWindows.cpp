#include "platform/forms/JobWindows.h"

#include "platform/forms/Form.h"

#include <algorithm>

namespace plat::forms {

JobWindows::JobWindows(std::initializer_list<Form*> windows) {
    for (Form* w : windows)
        windows_.push_back({w, w && w->isShown()});
}

bool JobWindows::closed() const {
    // A window destroyed meanwhile is gone as well as one only marked unloaded.
    return std::any_of(windows_.begin(), windows_.end(), [](const Watched& w) {
        return !w.window || w.window->unloaded() || (w.shown && !w.window->isShown());
    });
}

QString JobWindows::cutWords(const QString& why) {
    return QStringLiteral("Der Druck wurde abgebrochen: ") + why +
           QStringLiteral(", bevor die letzte Seite gedruckt war. Es wurde nichts gedruckt.");
}

} // namespace plat::forms
