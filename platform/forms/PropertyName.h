#pragma once

#include <QString>

namespace plat::forms {

// Property names compare as the old platform compared them: without case.
inline bool is(const QString& name, const char* property) {
    return name.compare(QLatin1String(property), Qt::CaseInsensitive) == 0;
}

} // namespace plat::forms
