// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace veltra {

// What both XML layers need of a template's text before their DOM sees it.

// The file's bytes as they are on disk; false when it cannot be opened or read, or when it is
// larger than the tool accepts (then `refusal`, when given, says so with the path).
bool ReadTemplateBytes(const std::filesystem::path& path, std::string& bytes,
                       std::string* refusal = nullptr);
// The same with a bound of the caller's; `refusal` then holds only the reason.
bool ReadFileBytes(const std::filesystem::path& path, std::string& bytes, std::uintmax_t limit,
                   std::string* refusal);

// The same, also refusing a document nested deeper than the tool accepts, before any DOM
// builds it.
bool ReadTemplateText(const std::filesystem::path& path, std::string& bytes, std::string& refusal);

// True for the names of UTF-8 an XML declaration may give ("UTF-8", "utf8", ...).
bool IsUtf8Name(std::string_view name);

// A template whose declaration names Windows-1252 (as files edited on Windows often do), turned
// into the same document in UTF-8 with a declaration that says so; neither DOM reads that code
// page by itself. Any other text is left as it is.
void DecodeWindows1252Template(std::string& bytes);

}  // namespace veltra
