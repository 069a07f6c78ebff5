#pragma once

#include "platform/db/Status.h"

#include <QString>

namespace tools {

// A database failure as the tools tell it, in their own language: a file found damaged, one
// another program holds, and one not yet found sound are known by their code, whatever
// words the database layer put to them. Any other failure keeps its message. path is the
// file the failure concerns.
QString failureText(const plat::db::Status& failure, const QString& path);

// Whether the failure is about the file itself (damaged, in use, not yet found sound),
// which the user is told of, rather than about what was asked of it.
bool isFileRefusal(const plat::db::Status& failure);

} // namespace tools
