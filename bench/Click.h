#pragma once

#include "platform/system/UserAction.h"

namespace bench {

// The runtime runs every handler as one stretch of the window's work; a routine that a
// benchmark calls in place of a click or a key runs in one too, as its handler runs it:
//
//   for (auto _ : state) {
//       const bench::Click click;
//       FillPhoneLogList();
//   }
using Click = plat::sys::UserAction::Scope;

} // namespace bench
