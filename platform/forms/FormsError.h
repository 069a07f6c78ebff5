#pragma once

#include <QString>
#include <stdexcept>

namespace plat::forms {

// A fault of the program found by the runtime (a missing control, a form class not
// registered); thrown into the running handler, whose boundary reports it.
class FormsError : public std::runtime_error {
public:
    explicit FormsError(const QString& what) : std::runtime_error(what.toStdString()) {}
};

} // namespace plat::forms
