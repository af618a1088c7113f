#pragma once

#include <filesystem>
#include <functional>
#include <ostream>

namespace veltra {

// Writes `target` through a temporary file in the same folder that then replaces it, so a
// failure at any step leaves the previous file as it was and no half-written file behind.
// A target that exists but may not be written (read-only, a folder) is refused. `write` returns
// false to abandon the file.
bool ReplaceFileWith(const std::filesystem::path& target,
                     const std::function<bool(std::ostream&)>& write);

}  // namespace veltra
