// SPDX-License-Identifier: MIT
#include "core/FileOwner.h"

namespace veltra {

bool TakeOwnerOf(const std::filesystem::path&, const std::filesystem::path&) { return true; }

}  // namespace veltra
