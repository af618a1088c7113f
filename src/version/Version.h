// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace veltra {

// The product version of a file as "%d.%d.%d.%d": of the running program when no path is
// given. A file without a version block (only the program and its tuner filter carry one)
// gives "".
std::string GetVersionString(const std::optional<std::string>& path = std::nullopt);

}  // namespace veltra
