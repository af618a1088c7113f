#pragma once

#include <optional>
#include <string>

namespace veltra {

// The product version of a file as "%d.%d.%d.%d": of the running program when no path is
// given. Only the running program carries a version here; any other file gives "".
std::string GetVersionString(const std::optional<std::string>& path = std::nullopt);

}  // namespace veltra
