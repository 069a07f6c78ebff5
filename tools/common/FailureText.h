#pragma once

#include "platform/db/Status.h"

#include <QString>

namespace tools {

// A database failure as the tools tell it, in their own language, known by its code alone:
// the words the database layer put to it (German, with the engine's English) go to the log,
// never to the user. path is the file the failure concerns.
QString failureText(const plat::db::Status& failure, const QString& path);

// A step through a table (a move, a find, a sort, an open) whose row could not be read, as
// the tools tell it: another program holding the file is said as such, and that what the
// window shows stayed; other failures as failureText says them.
QString stepFailureText(const plat::db::Status& failure, const QString& path);

// The entry a command or a step went to was deleted by another program: said as such, and
// that the list was read again and shows the entry now in its place.
QString goneText(const QString& path);

// The entry a number led to (a partner's running number) is not in the file: another program
// deleted it. What the window shows stays.
QString goneNumberText(qlonglong number, const QString& path);

// Whether the failure is about the file itself (damaged, in use, being prepared, not yet found sound),
// which the user is told of, rather than about what was asked of it.
bool isFileRefusal(const plat::db::Status& failure);

// Whether the file refused the one row written: a value a unique index holds already, or a
// rule of the file (a trigger, a check).
bool isRowRefusal(const plat::db::Status& failure);

} // namespace tools
