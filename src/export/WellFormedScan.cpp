// SPDX-License-Identifier: MIT
#include "export/WellFormedScan.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace veltra {
namespace {

// Bytes that may stand for themselves in character data or an attribute value: printable
// ASCII and the three white-space controls, minus the ones with a meaning of their own.
constexpr std::array<bool, 256> PlainBytes(std::string_view special) {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x7F; ++c) plain[c] = true;
    plain['\t'] = plain['\n'] = plain['\r'] = true;
    for (char c : special) plain[static_cast<unsigned char>(c)] = false;
    return plain;
}

constexpr auto kPlainText = PlainBytes("<&]");
constexpr auto kPlainValue = PlainBytes("<&\"'");

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
constexpr bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The ASCII names the scan vouches for, looked up by byte: names are most of a template's
// markup, and a chain of comparisons per byte showed in its time.
constexpr std::array<bool, 256> NameBytes(bool start) {
    std::array<bool, 256> name{};
    for (int c = 0; c < 256; ++c) name[c] = IsAsciiLetter(static_cast<char>(c));
    name['_'] = name[':'] = true;
    if (start) return name;
    for (int c = '0'; c <= '9'; ++c) name[c] = true;
    name['-'] = name['.'] = true;
    return name;
}

constexpr auto kNameStart = NameBytes(true);
constexpr auto kNameChar = NameBytes(false);

bool IsNameStart(char c) { return kNameStart[static_cast<unsigned char>(c)]; }
bool IsNameChar(char c) { return kNameChar[static_cast<unsigned char>(c)]; }

// Characters XML allows, less the C1 controls and the non-characters, which some readers
// refuse: those documents are left to the strict parser.
bool IsPlainCodePoint(std::uint32_t cp) {
    if (cp < 0x20) return cp == 0x9 || cp == 0xA || cp == 0xD;
    if (cp >= 0x7F && cp <= 0x9F) return false;
    if (cp >= 0xD800 && cp <= 0xDFFF) return false;
    if (cp >= 0xFDD0 && cp <= 0xFDEF) return false;
    return (cp & 0xFFFE) != 0xFFFE && cp <= 0x10FFFF;
}

class Scanner {
public:
    explicit Scanner(std::string_view text) : m_text(text) {}
    bool Document();

private:
    bool AtEnd() const { return m_at >= m_text.size(); }
    char Peek() const { return m_text[m_at]; }
    bool Starts(std::string_view s) const { return m_text.substr(m_at).starts_with(s); }
    bool Skip(std::string_view s);
    bool SkipSpace();
    bool Char();
    bool Name(std::string_view& name);
    bool Eq();
    bool Quoted(std::string_view& value);
    bool Declaration();
    bool SkipMisc();
    bool Comment();
    bool Pi();
    bool CData();
    bool Reference();
    bool CharRef();
    bool AttValue();
    bool Attributes(bool& empty);
    bool StartTag(bool& empty);
    bool EndTag();
    bool ContentItem();
    bool Element();

    std::string_view m_text;
    std::size_t m_at = 0;
    std::vector<std::string_view> m_open;   // names of the elements not yet closed
    std::vector<std::string_view> m_names;  // attribute names of the current start tag
};

bool Scanner::Skip(std::string_view s) {
    if (!Starts(s)) return false;
    m_at += s.size();
    return true;
}

bool Scanner::SkipSpace() {
    const std::size_t from = m_at;
    while (!AtEnd() && IsSpace(Peek())) ++m_at;
    return m_at > from;
}

// One character in UTF-8, whole and allowed.
bool Scanner::Char() {
    const auto lead = static_cast<unsigned char>(Peek());
    if (lead < 0x80) {
        ++m_at;
        return IsPlainCodePoint(lead);
    }
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC2 || lead > 0xF4 || m_at + length > m_text.size()) return false;
    std::uint32_t cp = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(m_text[m_at + i]);
        if ((next & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (next & 0x3F);
    }
    constexpr std::uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    m_at += length;
    return cp >= kShortest[length] && IsPlainCodePoint(cp);
}

bool Scanner::Name(std::string_view& name) {
    const std::size_t from = m_at;
    if (AtEnd() || !IsNameStart(Peek())) return false;
    const std::size_t size = m_text.size();
    const char* text = m_text.data();
    std::size_t at = from + 1;  // a local index, which the loop need not store at each byte
    while (at < size && IsNameChar(text[at])) ++at;
    m_at = at;
    name = m_text.substr(from, at - from);
    return true;
}

bool Scanner::Eq() {
    SkipSpace();
    if (!Skip("=")) return false;
    SkipSpace();
    return true;
}

bool Scanner::Quoted(std::string_view& value) {
    if (AtEnd() || (Peek() != '"' && Peek() != '\'')) return false;
    const std::size_t close = m_text.find(m_text[m_at], m_at + 1);
    if (close == std::string_view::npos) return false;
    value = m_text.substr(m_at + 1, close - m_at - 1);
    m_at = close + 1;
    return true;
}

bool IsUtf8Label(std::string_view name) {
    if (name.size() != 5 || name[3] != '-' || name[4] != '8') return false;
    return (name[0] | 0x20) == 'u' && (name[1] | 0x20) == 't' && (name[2] | 0x20) == 'f';
}

// Version 1.0 and, optionally, UTF-8; anything else (a standalone mark, another code page)
// goes to the strict parser.
bool Scanner::Declaration() {
    std::string_view value;
    if (!Skip("<?xml") || !SkipSpace() || !Skip("version") || !Eq() || !Quoted(value) ||
        value != "1.0") {
        return false;
    }
    const bool spaced = SkipSpace();
    if (Skip("?>")) return true;
    if (!spaced || !Skip("encoding") || !Eq() || !Quoted(value) || !IsUtf8Label(value)) {
        return false;
    }
    SkipSpace();
    return Skip("?>");
}

bool Scanner::Comment() {
    m_at += 4;  // "<!--"
    while (!AtEnd()) {
        if (Starts("--")) return Skip("-->");
        if (!Char()) return false;
    }
    return false;
}

bool Scanner::Pi() {
    m_at += 2;  // "<?"
    std::string_view target;
    if (!Name(target)) return false;
    if (target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' &&
        (target[2] | 0x20) == 'l') {
        return false;
    }
    if (Skip("?>")) return true;
    if (!SkipSpace()) return false;
    while (!AtEnd()) {
        if (Skip("?>")) return true;
        if (!Char()) return false;
    }
    return false;
}

bool Scanner::CData() {
    m_at += 9;  // "<![CDATA["
    while (!AtEnd()) {
        if (Skip("]]>")) return true;
        if (!Char()) return false;
    }
    return false;
}

// Comments, processing instructions and white space outside the root element, up to the
// first other thing; false when one of them is malformed.
bool Scanner::SkipMisc() {
    while (true) {
        if (SkipSpace()) continue;
        if (Starts("<!--")) {
            if (!Comment()) return false;
        } else if (Starts("<?")) {
            if (!Pi()) return false;
        } else {
            return true;
        }
    }
}

bool Scanner::CharRef() {
    const bool hex = Skip("x");
    const std::size_t from = m_at;
    std::uint32_t cp = 0;
    while (!AtEnd() && m_at - from < 8) {
        const char c = Peek();
        int digit = c >= '0' && c <= '9' ? c - '0' : -1;
        if (hex && IsAsciiLetter(c) && (c | 0x20) <= 'f') digit = (c | 0x20) - 'a' + 10;
        if (digit < 0) break;
        cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
        ++m_at;
    }
    return m_at > from && Skip(";") && IsPlainCodePoint(cp);
}

bool Scanner::Reference() {
    ++m_at;  // '&'
    if (Skip("#")) return CharRef();
    for (std::string_view entity : {"amp;", "lt;", "gt;", "apos;", "quot;"}) {
        if (Skip(entity)) return true;
    }
    return false;  // an entity only a DOCTYPE could declare
}

bool Scanner::AttValue() {
    if (AtEnd() || (Peek() != '"' && Peek() != '\'')) return false;
    const char quote = m_text[m_at++];
    while (!AtEnd()) {
        while (m_at < m_text.size() && kPlainValue[static_cast<unsigned char>(m_text[m_at])]) ++m_at;
        if (AtEnd()) break;
        const char c = Peek();
        if (c == quote) return ++m_at, true;
        if (c == '<') return false;
        if (c == '"' || c == '\'') ++m_at;
        else if (!(c == '&' ? Reference() : Char())) return false;
    }
    return false;
}

// Each name once: a repeated attribute makes the document malformed.
bool Scanner::Attributes(bool& empty) {
    constexpr std::size_t kMostCompared = 32;
    m_names.clear();
    while (true) {
        const bool spaced = SkipSpace();
        if (Skip("/>")) return empty = true, true;
        if (Skip(">")) return empty = false, true;
        std::string_view name;
        if (!spaced || !Name(name) || !Eq() || !AttValue()) return false;
        if (m_names.size() == kMostCompared) return false;
        for (std::string_view seen : m_names) {
            if (seen == name) return false;
        }
        m_names.push_back(name);
    }
}

bool Scanner::StartTag(bool& empty) {
    ++m_at;  // '<'
    std::string_view name;
    if (!Name(name) || !Attributes(empty)) return false;
    if (!empty) m_open.push_back(name);
    return true;
}

bool Scanner::EndTag() {
    m_at += 2;  // "</"
    std::string_view name;
    if (!Name(name) || name != m_open.back()) return false;
    SkipSpace();
    m_open.pop_back();
    return Skip(">");
}

// One piece of an element's content: a run of text, a reference, a tag, a comment, ...
bool Scanner::ContentItem() {
    while (m_at < m_text.size() && kPlainText[static_cast<unsigned char>(m_text[m_at])]) ++m_at;
    if (AtEnd()) return false;
    const char c = Peek();
    if (c == '&') return Reference();
    if (c == ']') return !Starts("]]>") && (++m_at, true);
    if (c != '<') return Char();
    if (Starts("</")) return EndTag();
    if (Starts("<!--")) return Comment();
    if (Starts("<![CDATA[")) return CData();
    if (Starts("<?")) return Pi();
    bool empty = false;
    return StartTag(empty);
}

bool Scanner::Element() {
    bool empty = false;
    if (AtEnd() || Peek() != '<' || !StartTag(empty)) return false;
    while (!m_open.empty()) {
        if (!ContentItem()) return false;
    }
    return true;
}

bool Scanner::Document() {
    Skip("\xEF\xBB\xBF");
    if (Starts("<?xml") && m_at + 5 < m_text.size() && IsSpace(m_text[m_at + 5]) &&
        !Declaration()) {
        return false;
    }
    return SkipMisc() && Element() && SkipMisc() && AtEnd();
}

}  // namespace

ScanVerdict ScanWellFormed(std::string_view text) {
    return Scanner(text).Document() ? ScanVerdict::WellFormed : ScanVerdict::Unsure;
}

}  // namespace veltra
