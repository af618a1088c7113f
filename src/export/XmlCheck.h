// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace veltra {

// What a strict XML parser of this platform makes of a whole document, read as a stream: no
// tree is built, so neither the size nor the depth of a file reaches the memory or the stack
// beyond its bytes.
struct XmlVerdict {
    bool wellFormed = false;
    std::string rootName;  // the root element's name as written, a prefix included
    std::size_t line = 0;  // where the parser gave up, counted from 1
    std::string reason;    // the parser's words for why; empty when well-formed
    std::string limit;     // set instead when the document is beyond what this parser takes
};

XmlVerdict CheckXmlDocument(std::string_view bytes);

}  // namespace veltra
