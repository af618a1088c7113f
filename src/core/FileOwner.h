// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

namespace veltra {

// Gives `copy` the owner and group of `original`, as a file that replaces another must have:
// a run as root would otherwise take the file from its owner. True when they already match or
// now do; false when the system refuses (only root may give a file away). Windows files take
// their owner and rights from their folder: nothing to do there.
bool TakeOwnerOf(const std::filesystem::path& original, const std::filesystem::path& copy);

}  // namespace veltra
