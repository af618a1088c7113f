// SPDX-License-Identifier: MIT
#include "core/TextFit.h"

#include <string_view>
#include <vector>

namespace veltra {
namespace {

// What may stand between the parts of a title or a status text, and so never ends a cut one.
constexpr std::string_view kSeparators[] = {" ", "\u00b7", "\u2013", ",", ";", ":", "-", "(", "/"};

bool EndsWith(const std::string& text, std::string_view tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string WithoutTrailingSeparators(std::string text) {
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (const std::string_view separator : kSeparators) {
            if (!EndsWith(text, separator)) continue;
            text.resize(text.size() - separator.size());
            trimmed = true;
        }
    }
    return text;
}

// The longest of the cuts (byte offsets, ascending) whose kept text with "…" fits.
std::string LongestFitting(const std::string& text, const std::vector<std::size_t>& cuts, double room,
                           const TextWidth& width) {
    for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
        const std::string kept = WithoutTrailingSeparators(text.substr(0, *cut));
        if (!kept.empty() && width(kept + kTextEllipsis) <= room) return kept + kTextEllipsis;
    }
    return {};
}

bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }

}  // namespace

std::string FitWords(const std::string& text, double room, const TextWidth& width) {
    if (width(text) <= room) return text;
    std::vector<std::size_t> words;
    std::vector<std::size_t> characters;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] == ' ' && text[i - 1] != ' ') words.push_back(i);
        if (StartsCharacter(text[i])) characters.push_back(i);
    }
    const std::string fitted = LongestFitting(text, words, room, width);
    return fitted.empty() ? LongestFitting(text, characters, room, width) : fitted;
}

}  // namespace veltra
