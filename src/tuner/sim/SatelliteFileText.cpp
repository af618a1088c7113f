// SPDX-License-Identifier: MIT
#include "tuner/sim/SatelliteFileText.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/FileTarget.h"
#include "core/InputLimits.h"

namespace veltra::sim {

// The steps run in order: the kind of file is checked, then it is opened, then it is read in
// pieces.
Expected<std::string> ReadTextFile(const std::string& path) {
    // Judged before it is opened: opening a pipe waits for a writer that may never come.
    if (const auto kind = NotARegularFile(std::filesystem::path(path)))
        return Expected<std::string>::Failure(FileError(path, 0, *kind));
    std::ifstream file(path, std::ios::binary);
    if (!file) return Expected<std::string>::Failure(FileError(path, 0, "cannot open the file"));
    // Read in pieces up to the limit, so a huge file (or an endless one) is refused early.
    std::string content;
    // A 64 KiB buffer, reused for every piece.
    std::string piece(64 * 1024, '\0');
    const auto pieceSize = static_cast<std::streamsize>(piece.size());
    // At the end of the file, read fails but gcount still holds the last partial piece, so it is
    // appended. The next read returns nothing and ends the loop. The limit is checked after each
    // append, so at most one piece beyond it is ever held.
    while (file.read(piece.data(), pieceSize) || file.gcount() > 0) {
        content.append(piece.data(), static_cast<std::size_t>(file.gcount()));
        if (content.size() > kMaxInputFileBytes)
            return Expected<std::string>::Failure(FileError(path, 0, TooLargeReason()));
    }
    // Only bad() marks a real read error. The fail and eof flags are expected once the end is
    // reached.
    if (file.bad()) return Expected<std::string>::Failure(FileError(path, 0, "cannot read the file"));
    return content;
}

int LineOfOffset(std::string_view text, std::size_t offset) {
    const std::size_t end = std::min(offset, text.size());
    const auto lineFeeds = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n');
    return static_cast<int>(lineFeeds) + 1;
}

// Gives "path:12: what", or "path: what" when the line is 0 or below.
std::string FileError(const std::string& path, int line, std::string_view what) {
    std::string message = path;
    if (line > 0) message.append(":").append(std::to_string(line));
    message += ": ";
    message += what;
    return message;
}

// Accepts a leading '-' but no '+', no blanks and no trailing text. A number too large for int64
// also fails.
std::optional<std::int64_t> ParseInteger(std::string_view text) {
    std::int64_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (text.empty() || error != std::errc() || end != last) return std::nullopt;
    return value;
}

// Text made only of blanks gives an empty view.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlank = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlank);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

// Only the UTF-8 mark is recognised.
std::string_view SkipByteOrderMark(std::string_view text) {
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    if (text.substr(0, kUtf8Mark.size()) == kUtf8Mark) text.remove_prefix(kUtf8Mark.size());
    return text;
}

// Lowers ASCII letters only. Texts of different length never match, because this form of
// std::equal compares the lengths too.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
        return lower(x) == lower(y);
    });
}

}  // namespace veltra::sim
