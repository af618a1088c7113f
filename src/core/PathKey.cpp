// SPDX-License-Identifier: MIT
#include "core/PathKey.h"

#include <cstdint>

#include "core/Utf8Path.h"

namespace veltra {

// FNV-1a over the path's UTF-8: stable across runs and platforms, which a name must be.
std::string PathKey(const std::filesystem::path& path) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : Utf8FromPath(path)) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    constexpr char kDigits[] = "0123456789abcdef";
    std::string key(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4) key[static_cast<std::size_t>(i)] = kDigits[hash & 0xF];
    return key;
}

}  // namespace veltra
