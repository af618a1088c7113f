// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>

#include "tuner/TunerContext.h"

namespace veltra::cli {

// --list-devices: one "index TAB name" line per device on `out`, the simulated ones marked as
// the windows mark them; on `err`, when no frontend was found, that the list is all simulated.
// The exit code: an export failure when standard output cannot take the list.
int ListDevices(std::ostream& out, std::ostream& err, TunerContext& tuner);

}  // namespace veltra::cli
