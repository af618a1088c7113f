// SPDX-License-Identifier: MIT
#include "settings/ProfileText.h"

#include <algorithm>
#include <cctype>

#include "settings/ProfileFile.h"

namespace veltra::profile_text {
namespace {

// Strips spaces, tabs, CR and LF from both ends; "  a b \r" gives "a b", and an all-blank text
// gives an empty view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Compares byte by byte, ignoring ASCII case, so "Key" matches "KEY"; the bytes go through
// unsigned char so tolower never receives a negative value.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// "[name]" gives the name; anything else nothing.
std::optional<std::string_view> SectionName(std::string_view line) {
    const std::string_view t = Trim(line);
    // "[" alone and any line not starting with '[' are no header; text after the first ']' is
    // ignored, so "[ Main ] ;x" gives "Main".
    if (t.size() < 2 || t.front() != '[') return std::nullopt;
    const auto close = t.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return Trim(t.substr(1, close - 1));
}

// Splits at the first '=', so the value may contain '=': for key "a", the line "A = b=c" matches
// with value "b=c". `value` may be null when only the position is wanted.
bool KeyMatches(std::string_view line, std::string_view key, std::string* value) {
    const auto eq = line.find('=');
    if (eq == std::string_view::npos || !SameName(Trim(line.substr(0, eq)), key)) return false;
    if (value) *value = Trim(line.substr(eq + 1));
    return true;
}

struct Location {
    std::optional<std::size_t> section;  // index of the header line
    std::optional<std::size_t> key;      // index of the key line
    // Set inserts a new key here, so blank lines at the end of a section stay after the new entry.
    std::size_t sectionEnd = 0;          // index after the section's last non-blank line
};

Location Locate(const std::vector<std::string>& lines, const std::string& section,
                const std::string& key, std::string* value) {
    Location at;
    bool inside = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (const auto name = SectionName(lines[i])) {
            // Once inside the matching section, the next header ends the scan, so a later section
            // of the same name is never looked at.
            if (at.section && inside) break;  // the first matching section is the one
            inside = SameName(*name, section);
            if (inside) at.section = i, at.sectionEnd = i + 1;
            continue;
        }
        if (!inside) continue;
        // Given "[S]", "a=1", "", "[T]", sectionEnd becomes 2, so a new key goes right after
        // "a=1".
        if (!Trim(lines[i]).empty()) at.sectionEnd = i + 1;
        // The first matching key line in the section wins.
        if (!at.key && KeyMatches(lines[i], key, value)) at.key = i;
    }
    return at;
}

// As the system's profile functions read a value: one pair of enclosing quotes, single or
// double, is dropped.
std::string StripQuotes(std::string value) {
    // "'x'" gives "x"; "\"x'" keeps its quotes because they differ, and a lone quote is too short
    // to count.
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front();
    if (quoted) value = value.substr(1, value.size() - 2);
    return value;
}

bool IsProfileLine(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    // An empty or all-blank line counts as a profile line.
    if (first == std::string_view::npos) return true;
    const char lead = line[first];
    return lead == ';' || lead == '#' || lead == '[' || line.find('=') != std::string_view::npos;
}

}  // namespace

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(begin, end - begin);
        // A final line end adds no empty line, since the loop stops at the text's end: "a\r\nb\n"
        // gives {"a", "b"}, while "a\n\n" gives {"a", ""}.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        begin = end + 1;
    }
    return lines;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    // Every line, the last included, gets CR LF, so Join(Lines(t)) turns LF endings into CR LF.
    for (const std::string& line : lines) text.append(line).append("\r\n");
    return text;
}

std::optional<std::string> Find(const std::vector<std::string>& lines, const std::string& section,
                                const std::string& key) {
    std::string value;
    if (!Locate(lines, section, key, &value).key) return std::nullopt;
    // The quotes are dropped before the value is cut to kProfileValueMax.
    return StripQuotes(value).substr(0, kProfileValueMax);
}

void Set(std::vector<std::string>& lines, const std::string& section, const std::string& key,
         const std::string& value) {
    const Location at = Locate(lines, section, key, nullptr);
    // The value is written exactly as given; Stored gives the form that Find reads back unchanged.
    const std::string entry = key + "=" + value;
    if (at.key) {
        lines[*at.key] = entry;
    } else if (at.section) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at.sectionEnd), entry);
    } else {
        // With no matching section, a new header and the entry are added at the end of the lines.
        lines.push_back("[" + section + "]");
        lines.push_back(entry);
    }
}

std::string Stored(const std::string& value) {
    if (value.empty()) return value;
    // For " a" this is true, so it is stored as "\" a\""; Find trims nothing inside the quotes and
    // StripQuotes gives back " a".
    const bool blankEdge = Trim(value).size() != value.size();
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front();
    return blankEdge || quoted ? "\"" + value + "\"" : value;
}

bool IsProfile(std::string_view text) {
    // A NUL byte marks the text as no settings file even when every line would pass.
    if (text.find('\0') != std::string_view::npos) return false;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        if (!IsProfileLine(text.substr(begin, end - begin))) return false;
        begin = end + 1;
    }
    return true;
}

std::optional<std::string> Problem(std::string_view text) {
    // The size is checked first, so a large file is rejected without scanning its lines.
    if (text.size() > kProfileFileMax) return "is larger than 1 MB";
    if (!IsProfile(text)) return "is no settings file";
    return std::nullopt;
}

}  // namespace veltra::profile_text
