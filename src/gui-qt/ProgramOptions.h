// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <ostream>

namespace veltra::qt {

// --version and --help, answered before any window system is touched: they must work without
// a display (help2man, a terminal over ssh). The exit code when one was given and answered;
// nothing otherwise, and every argument is left for Qt.
std::optional<int> AnswerProgramOptions(int argc, const char* const* argv, std::ostream& out);

}  // namespace veltra::qt
