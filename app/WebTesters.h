#pragma once

#include "app/Options.h"

namespace orv {

// What the page's address asks for testers (?level=N, ?autoplay=A-B, ?seed=N),
// read as the desktop reads its command line. An address the game refuses
// asks for nothing; the log says why.
Options PageTesterOptions();

}  // namespace orv
