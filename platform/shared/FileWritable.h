#pragma once

#include <QString>

namespace plat::shared {

// Whether a write a user asked for may go into the database file at path, told before
// anything is written: not while the program's check of the file still runs, nor into a
// file it found damaged. damage is the program's own damage notice of the file ("" while
// none was found). A refusal is put to the user at once, with no waiting: the write is
// simply not done, and what the user typed stays where it is.
bool fileWritable(const QString& path, const QString& damage);

} // namespace plat::shared
