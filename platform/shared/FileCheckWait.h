#pragma once

#include <QString>

namespace plat::db {
class FileCheck;
}

namespace plat::shared {

class NoticeWindow;

// Whether a write into a file whose whole-file check the program ran may go ahead. While
// the check still runs the write waits for its verdict: the notice says so, modal, while
// the windows go on painting, and goes when the check has ended. damage is the program's
// damage notice of the file ("" while none was found), read after the wait, as the
// verdict's handler sets it: a damaged file refuses, with the notice shown once (the
// handler has shown it when the verdict came during the wait). False also when the user
// closed the notice before the verdict.
bool fileWritable(plat::db::FileCheck& check, NoticeWindow& notice, const QString& damage);

} // namespace plat::shared
