// SPDX-License-Identifier: MIT
#include "export/XmlTags.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "core/InputLimits.h"
#include "export/XmlText.h"

namespace veltra {
namespace {

// Bytes from 0x80 up count as name characters, so a UTF-8 name passes whole without being decoded;
// the test only has to find where a name stops, and it is looser than XML's own name rules.
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-' || c == '.' ||
           c == ':' || static_cast<unsigned char>(c) >= 0x80;
}

// These are the four blanks XML allows between tokens; Unescape also turns each of them into a
// single space.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::size_t PastBlanks(std::string_view text, std::size_t i) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    return i;
}

// Returns `i` unchanged when no name character stands there, which FindXmlTagAttribute reads as
// the end of a tag's attributes.
std::size_t PastName(std::string_view text, std::size_t i) {
    while (i < text.size() && IsNameChar(text[i])) ++i;
    return i;
}

struct NamedEntity {
    std::string_view name;
    char value;
};

// These are the five entities XML predefines; any other named reference is written back unchanged
// by AppendUnresolved.
constexpr NamedEntity kEntities[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};

// A reference no reader resolves is kept as it stands.
void AppendUnresolved(std::string& out, std::string_view reference) {
    out += '&';
    out.append(reference);
    out += ';';
}

// One reference at `text` (after its '&', up to its ';'), appended to `out`.
void AppendReference(std::string& out, std::string_view reference) {
    for (const NamedEntity& entity : kEntities) {
        if (reference == entity.name) return void(out += entity.value);
    }
    // A character reference needs '#' and at least one more character: "#x41" is read in base 16
    // and "#65" in base 10, and both give 'A'.
    if (reference.size() < 2 || reference[0] != '#') return AppendUnresolved(out, reference);
    const bool hex = reference[1] == 'x';
    const std::string digits(reference.substr(hex ? 2 : 1));
    char* end = nullptr;
    const unsigned long cp = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
    // The digits must be non-empty, wholly consumed by strtoul and at most U+10FFFF; otherwise the
    // reference is kept as written. For example, "&#12a;" leaves `end` on 'a', so it stays
    // "&#12a;".
    if (digits.empty() || *end != 0 || cp > 0x10FFFF) return AppendUnresolved(out, reference);
    AppendUtf8(out, static_cast<char32_t>(cp));
}

// An XML reader hands a value over with each literal line end (CR LF counts as one) and tab
// as a blank, and its references resolved.
std::string Unescape(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (IsBlank(value[i])) {
            // A CR directly followed by LF is stepped over, so the pair gives one space: "a\r\nb"
            // becomes "a b".
            if (value[i] == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
            out += ' ';
            continue;
        }
        // Only an '&' with some ';' after it starts a reference; a lone '&' is copied as a plain
        // byte.
        const std::size_t semicolon = value[i] == '&' ? value.find(';', i) : std::string_view::npos;
        if (semicolon == std::string_view::npos) {
            out += value[i];
            continue;
        }
        AppendReference(out, value.substr(i + 1, semicolon - i - 1));
        // The loop's ++i then moves past the ';'.
        i = semicolon;
    }
    return out;
}

}  // namespace

std::optional<XmlTag> NextXmlTag(std::string_view text, std::size_t pos) {
    // Each '<' that PastOtherMarkup steps over (it returns a later position) is skipped, and the
    // first '<' it leaves in place is read as a tag; npos from either helper means the text breaks
    // off.
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        const std::size_t past = PastOtherMarkup(text, pos);
        if (past == std::string_view::npos) return std::nullopt;
        if (past != pos) {
            pos = past;
            continue;
        }
        const std::size_t close = TagClose(text, pos);
        if (close == std::string_view::npos) return std::nullopt;
        XmlTag tag;
        tag.begin = pos;
        tag.end = close + 1;
        // For "</list>" the name starts two bytes in, and for "<list a='1'/>" one byte in. The
        // name stops at the first non-name character, and the '/' just before '>' marks the tag
        // Empty.
        const bool isEnd = pos + 1 < text.size() && text[pos + 1] == '/';
        const std::size_t nameBegin = pos + (isEnd ? 2 : 1);
        std::size_t nameEnd = nameBegin;
        while (nameEnd < close && IsNameChar(text[nameEnd])) ++nameEnd;
        tag.name = text.substr(nameBegin, nameEnd - nameBegin);
        tag.kind = isEnd ? XmlTag::Kind::End
                         : (text[close - 1] == '/' ? XmlTag::Kind::Empty : XmlTag::Kind::Start);
        return tag;
    }
    return std::nullopt;
}

std::optional<XmlAttributeValue> FindXmlTagAttribute(std::string_view tag, std::string_view name) {
    // A declaration such as "<?xml" has two bytes before its name; stepping over the tag's own
    // name keeps that name from being read as an attribute.
    std::size_t i = tag.starts_with("<?") ? 2 : 1;
    i = PastName(tag, i);  // the tag's own name
    for (;;) {
        const std::size_t nameBegin = PastBlanks(tag, i);
        i = PastName(tag, nameBegin);
        if (i == nameBegin) return std::nullopt;  // the tag's end, or what starts no attribute
        const std::string_view attribute = tag.substr(nameBegin, i - nameBegin);
        i = PastBlanks(tag, i);
        if (i >= tag.size() || tag[i] != '=') return std::nullopt;
        i = PastBlanks(tag, i + 1);
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
        // The value ends at the next quote of the same kind, so in a='x"y' the value is x"y; the
        // other quote kind is plain text inside it.
        const std::size_t close = tag.find(tag[i], i + 1);
        if (close == std::string_view::npos) return std::nullopt;
        // The offsets lie inside `tag` and leave out both quotes: in <a k="v"> the value of k
        // gives begin 6 and end 7, so a caller can replace the value in place.
        if (attribute == name) return XmlAttributeValue{i + 1, close};
        i = close + 1;
    }
}

std::optional<std::string> XmlTagAttribute(std::string_view tag, std::string_view name) {
    const auto value = FindXmlTagAttribute(tag, name);
    if (!value) return std::nullopt;
    return Unescape(tag.substr(value->begin, value->end - value->begin));
}

std::string EscapeXmlAttribute(std::string_view utf8, bool asciiOnly) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        switch (c) {
            case '&': out += "&amp;"; continue;
            case '<': out += "&lt;"; continue;
            case '>': out += "&gt;"; continue;
            case '"': out += "&quot;"; continue;
            // Tab, LF and CR are written as references because a reader turns literal ones into
            // spaces (as Unescape does); written this way, they survive a reload.
            case '\t': out += "&#9;"; continue;
            case '\n': out += "&#10;"; continue;
            case '\r': out += "&#13;"; continue;
            default: break;
        }
        // Without `asciiOnly`, UTF-8 bytes pass through unchanged; with it, each multibyte
        // sequence becomes one numeric reference.
        if (c < 0x80 || !asciiOnly) {
            out += static_cast<char>(c);
            continue;
        }
        // The lead byte gives the sequence's length and its own payload bits. For "é" (0xC3 0xA9):
        // length 2, cp = 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 233, written "&#233;".
        const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        std::uint32_t cp = c & (0x7F >> length);
        // The bound on `i` stops a sequence that is cut off at the end of the text from reading
        // past it.
        for (int k = 1; k < length && i + 1 < utf8.size(); ++k) cp = (cp << 6) | (utf8[++i] & 0x3F);
        out += "&#" + std::to_string(cp) + ";";
    }
    return out;
}

}  // namespace veltra
