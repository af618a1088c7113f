// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

namespace veltra {

// The program's text is UTF-8 everywhere; a path made from it must say so, or Windows reads
// the bytes in its ANSI code page and a name such as "Süd.ini" comes out garbled.
inline std::filesystem::path PathFromUtf8(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace veltra
