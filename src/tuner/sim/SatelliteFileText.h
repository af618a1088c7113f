// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Expected.h"
#include "tuner/sim/Satellite.h"

namespace veltra::sim {

// A code of a list format and what it stands for.
template <typename T>
struct CodeEntry {
    std::string_view code;
    T value;
};

template <typename T, std::size_t N>
std::optional<T> FindCode(const CodeEntry<T> (&table)[N], std::string_view code);

// The whole file as bytes; a failure names the file.
Expected<std::string> ReadTextFile(const std::string& path);
// 1-based line of a byte offset.
int LineOfOffset(std::string_view text, std::size_t offset);
// "path:line: what", or "path: what" when there is no line (line 0).
std::string FileError(const std::string& path, int line, std::string_view what);

// A whole decimal integer with an optional leading '-', nothing else.
std::optional<std::int64_t> ParseInteger(std::string_view text);
std::string_view Trim(std::string_view text);
// The text without a leading UTF-8 byte-order mark.
std::string_view SkipByteOrderMark(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// The two parsers over text already read, so that the content sniffer reads a file once.
Expected<Satellite> ParseSatellitesXml(const std::string& path, const std::string& text,
                                       std::optional<std::int32_t> position);
Expected<Satellite> ParseIniTransponderList(const std::string& path, std::string_view text);

template <typename T, std::size_t N>
std::optional<T> FindCode(const CodeEntry<T> (&table)[N], std::string_view code) {
    for (const CodeEntry<T>& entry : table) {
        if (EqualsIgnoringCase(entry.code, code)) return entry.value;
    }
    return std::nullopt;
}

}  // namespace veltra::sim
