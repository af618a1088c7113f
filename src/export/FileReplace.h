#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>

namespace veltra {

// Opens `path` for writing with `mode`; the file system as the replace sees it. Tests stand in
// a folder that lets nothing new be created.
using OpenForWriting =
    std::function<void(std::ofstream& out, const std::filesystem::path& path, std::ios::openmode mode)>;

// Writes `target` through a temporary file in the same folder that then replaces it, so a
// failure at any step leaves the previous file as it was and no half-written file behind.
// Where the folder lets no new file be created but the target exists and may be written, the
// content is made whole first and then written over the target in place. A target that exists
// but may not be written (read-only, a folder) is refused. `write` returns false to abandon the
// file.
bool ReplaceFileWith(const std::filesystem::path& target,
                     const std::function<bool(std::ostream&)>& write);
bool ReplaceFileWith(const std::filesystem::path& target,
                     const std::function<bool(std::ostream&)>& write, const OpenForWriting& open);

}  // namespace veltra
