// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace veltra {

// The tags of an XML text, one after another, read straight off its bytes so that an edit can
// keep every other byte as it stands. Flat on purpose: nesting is a count the caller keeps, so
// no input makes this recurse. Declarations, comments, CDATA and a DOCTYPE are stepped over.
struct XmlTag {
    enum class Kind { Start, End, Empty };
    Kind kind = Kind::Start;
    std::string_view name;
    std::size_t begin = 0;  // the '<'
    std::size_t end = 0;    // just past the '>'
};

// The first tag at or after `pos`; nothing when there is none or the text breaks off.
std::optional<XmlTag> NextXmlTag(std::string_view text, std::size_t pos);

// Where an attribute's value stands in a tag's text, between its quotes, as written.
struct XmlAttributeValue {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// An attribute of a start or empty tag (or a declaration such as <?xml ...?>), read name by
// name, so a name inside another attribute's value is never taken for one; nothing when the
// tag has no such attribute or breaks off before it.
std::optional<XmlAttributeValue> FindXmlTagAttribute(std::string_view tag, std::string_view name);

// That attribute's value as an XML reader gives it: references resolved, each literal line
// end or tab a blank.
std::optional<std::string> XmlTagAttribute(std::string_view tag, std::string_view name);

// `text` as an attribute value in double quotes may hold it. With `asciiOnly`, characters
// beyond ASCII are written as character references, for files in another encoding.
std::string EscapeXmlAttribute(std::string_view utf8, bool asciiOnly);

}  // namespace veltra
