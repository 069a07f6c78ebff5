#include "platform/forms/FormRegistry.h"

namespace plat::forms {

const FormRegistry::Entry* FormRegistry::byType(const std::type_index& type) const {
    for (const Entry& e : entries_)
        if (e.type == type)
            return e.make ? &e : nullptr;
    return nullptr;
}

const FormRegistry::Entry* FormRegistry::byName(const QString& name) const {
    for (const Entry& e : entries_)
        if (e.make && e.name.compare(name, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

FormRegistry::Entry& FormRegistry::entry(const std::type_index& type) {
    for (Entry& e : entries_)
        if (e.type == type)
            return e;
    // A wire line before the class's own line: the class is filled in by add later.
    entries_.push_back(Entry{QString(), type, nullptr, {}});
    return entries_.back();
}

} // namespace plat::forms
