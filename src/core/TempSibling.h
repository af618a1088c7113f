// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

namespace veltra {

// A file is replaced through a temporary one beside it, ".<name>.<pid>-<serial>.tmp": two
// instances of the tool writing the same file never share one, and the process id tells the
// file of a run that was killed meanwhile from one that a running instance is writing. Where
// that would pass the longest name a folder holds, the name is cut and a hash of the whole
// name follows it instead, ".<start of name>~<hash>.<pid>-<serial>.tmp".

// A free name for such a file beside `target`; empty when none is found.
std::filesystem::path FreeTempSibling(const std::filesystem::path& target);

// Removes the temporary files that killed earlier runs left beside `target`.
void RemoveLeftoverTempSiblings(const std::filesystem::path& target);

}  // namespace veltra
