// SPDX-License-Identifier: MIT
#include "core/InputLimits.h"

namespace veltra {
namespace {

// Where the markup that opened at `at` ends: just past `close`, or the end of the text.
std::size_t SkipPast(std::string_view text, std::size_t at, std::string_view close) {
    const std::size_t found = text.find(close, at);
    return found == std::string_view::npos ? text.size() : found + close.size();
}

// A declaration such as DOCTYPE may carry an internal subset in brackets, itself full of '>'.
std::size_t SkipDeclaration(std::string_view text, std::size_t at) {
    const std::size_t bracket = text.find('[', at);
    const std::size_t close = text.find('>', at);
    if (bracket != std::string_view::npos && bracket < close) return SkipPast(text, bracket, "]>");
    return close == std::string_view::npos ? text.size() : close + 1;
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

bool NestedDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    std::size_t at = text.find('<');
    while (at < text.size()) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("<!--")) {
            at = SkipPast(text, at + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            at = SkipPast(text, at + 9, "]]>");
        } else if (rest.starts_with("<?")) {
            at = SkipPast(text, at + 2, "?>");
        } else if (rest.starts_with("<!")) {
            at = SkipDeclaration(text, at + 2);
        } else {
            bool selfClosing = false;
            const bool endTag = rest.starts_with("</");
            at = SkipTag(text, at, selfClosing);
            if (endTag) {
                --depth;
            } else if (!selfClosing && ++depth > limit) {
                return true;
            }
        }
        at = text.find('<', at);
    }
    return false;
}

std::string TooLargeReason() {
    return "the file is larger than " + std::to_string(kMaxInputFileBytes / (1024 * 1024)) +
           " MB";
}

std::string TooDeepReason() {
    return "elements are nested deeper than " + std::to_string(kMaxNestingDepth) + " levels";
}

}  // namespace veltra
