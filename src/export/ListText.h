// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scan/FoundCarrier.h"

namespace veltra {

// The text of a satellites list as an update writes into it: the file's own way of writing,
// the tags it gets, and the edits of its bytes.

// Line ends, indentation, and how an empty tag closes, as the file has them.
struct ListStyle {
    std::string lineEnd = "\n";
    std::string satIndent = "\t";
    std::string childIndent = "\t\t";
    std::string emptyClose = "/>";
    bool asciiOnly = false;  // the file declares an encoding other than UTF-8

    // `lastSat` is the '<' of the list's last sat, if it has one; `rootOpenEnd` is past the
    // root's start tag.
    static ListStyle Of(std::string_view bytes, std::optional<std::size_t> lastSat, std::size_t rootOpenEnd);
};

// The blanks that stand before `pos` on its line; empty when something else does.
std::string IndentBefore(std::string_view bytes, std::size_t pos);

// Where the line of `pos` starts when only blanks stand before it there.
std::optional<std::size_t> LineStartIfAlone(std::string_view bytes, std::size_t pos);

// Past the line end after `pos` when only blanks stand between.
std::optional<std::size_t> LineEndIfAlone(std::string_view bytes, std::size_t pos);

std::string TransponderTag(const FoundCarrier& carrier, const ListStyle& style);

// What goes between a new or empty sat's start and end tags: one line per carrier.
std::string SatContent(const std::vector<FoundCarrier>& carriers, const ListStyle& style,
                       const std::string& satIndent);

// An empty tag's text as a start tag: "<sat a=\"1\" />" becomes "<sat a=\"1\">".
std::string OpenForm(std::string_view emptyTag);

// The bytes [begin, end) replaced by `text`; an insertion when begin == end.
struct ByteEdit {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string text;
};

// The bytes with the edits made, which must not overlap. Edits at one place keep their order,
// and an insertion goes before a replacement that begins there.
std::string ApplyEdits(std::string_view bytes, std::vector<ByteEdit> edits);

}  // namespace veltra
