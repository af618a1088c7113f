// SPDX-License-Identifier: MIT
#include "core/InputLimits.h"

namespace veltra {
namespace {

// Past `close`, searched from `at`; npos when the text ends first.
std::size_t Past(std::string_view text, std::size_t at, std::string_view close) {
    const std::size_t found = text.find(close, at);
    return found == std::string_view::npos ? found : found + close.size();
}

// Past the quoted literal that opens at `at`; npos when it is never closed.
std::size_t PastQuoted(std::string_view text, std::size_t at) {
    const std::size_t close = text.find(text[at], at + 1);
    return close == std::string_view::npos ? close : close + 1;
}

// Past the ']' that closes an internal subset begun before `at`. Its comments, processing
// instructions and quoted literals may hold ']' and '>' of their own.
std::size_t PastInternalSubset(std::string_view text, std::size_t at) {
    while (at != std::string_view::npos && at < text.size()) {
        const std::string_view rest = text.substr(at);
        if (rest[0] == ']') return at + 1;
        if (rest.starts_with("<!--")) at = Past(text, at + 4, "-->");
        else if (rest.starts_with("<?")) at = Past(text, at + 2, "?>");
        else if (rest[0] == '"' || rest[0] == '\'') at = PastQuoted(text, at);
        else ++at;
    }
    return std::string_view::npos;
}

// A declaration such as DOCTYPE may carry quoted literals and an internal subset in brackets,
// full of '>'; blanks may stand between the subset and the closing '>'.
std::size_t PastDeclaration(std::string_view text, std::size_t at) {
    while (at != std::string_view::npos && at < text.size()) {
        const char c = text[at];
        if (c == '>') return at + 1;
        if (c == '"' || c == '\'') at = PastQuoted(text, at);
        else if (c == '[') at = PastInternalSubset(text, at + 1);
        else ++at;
    }
    return std::string_view::npos;
}

// A start or end tag from its '<': where it ends, and whether it closed itself ("/>").
std::size_t SkipTag(std::string_view text, std::size_t at, bool& selfClosing) {
    const std::size_t close = TagClose(text, at + 1);
    selfClosing = close != std::string_view::npos && text[close - 1] == '/';
    return close == std::string_view::npos ? text.size() : close + 1;
}

}  // namespace

std::size_t TagClose(std::string_view text, std::size_t pos) {
    char quote = 0;
    for (std::size_t i = pos; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return std::string_view::npos;
}

std::size_t PastOtherMarkup(std::string_view text, std::size_t pos) {
    const std::string_view rest = text.substr(pos);
    if (rest.starts_with("<!--")) return Past(text, pos + 4, "-->");
    if (rest.starts_with("<![CDATA[")) return Past(text, pos + 9, "]]>");
    if (rest.starts_with("<?")) return Past(text, pos + 2, "?>");
    if (rest.starts_with("<!")) return PastDeclaration(text, pos + 2);
    return pos;
}

bool NestedDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    std::size_t at = text.find('<');
    while (at < text.size()) {
        const std::size_t past = PastOtherMarkup(text, at);
        if (past != at) {
            at = text.find('<', past);  // npos (unclosed markup) ends the walk
            continue;
        }
        bool selfClosing = false;
        const bool endTag = text.substr(at).starts_with("</");
        at = SkipTag(text, at, selfClosing);
        if (endTag) {
            --depth;
        } else if (!selfClosing && ++depth > limit) {
            return true;
        }
        at = text.find('<', at);
    }
    return false;
}

std::string TooLargeReason(std::uintmax_t limit) {
    return "the file is larger than " + std::to_string(limit / (1024 * 1024)) + " MB";
}

std::string TooDeepReason() {
    return "elements are nested deeper than " + std::to_string(kMaxNestingDepth) + " levels";
}

}  // namespace veltra
