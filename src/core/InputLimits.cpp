// SPDX-License-Identifier: MIT
#include "core/InputLimits.h"

namespace veltra {
namespace {

// Past `close`, searched from `at`; npos when the text ends first.
std::size_t Past(std::string_view text, std::size_t at, std::string_view close) {
    const std::size_t found = text.find(close, at);
    return found == std::string_view::npos ? found : found + close.size();
}

// A declaration such as DOCTYPE may carry an internal subset in brackets, itself full of '>'.
std::size_t PastDeclaration(std::string_view text, std::size_t at) {
    const std::size_t bracket = text.find('[', at);
    const std::size_t close = text.find('>', at);
    if (bracket != std::string_view::npos && bracket < close) return Past(text, bracket, "]>");
    return close == std::string_view::npos ? close : close + 1;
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
