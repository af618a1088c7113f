// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace veltra::standins {

// Appends one line (UTF-8) to the journal file named by the journal variable; nothing when it
// is unset. Safe from several threads and processes: each line is one append.
void Journal(const std::string& line);

// `text` in double quotes.
std::string Quoted(const std::string& text);

}  // namespace veltra::standins
