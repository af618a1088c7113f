// SPDX-License-Identifier: MIT
#include "export/ListText.h"

#include <algorithm>

#include "export/StandardCodes.h"
#include "export/TemplateText.h"
#include "export/XmlTags.h"

namespace veltra {
namespace {

bool IsIndent(char c) { return c == ' ' || c == '\t'; }

// Only a declaration that begins within the first four bytes counts, which leaves room for a
// three-byte byte-order mark; the encoding is read from the declaration alone, up to its "?>" or
// the end of the bytes, and a declaration without an encoding attribute means UTF-8.
bool DeclaresOtherEncoding(std::string_view bytes) {
    const std::size_t start = bytes.find("<?xml");
    if (start == std::string_view::npos || start > 3) return false;
    const std::size_t end = std::min(bytes.find("?>", start), bytes.size());
    const auto encoding = XmlTagAttribute(bytes.substr(start, end - start), "encoding");
    return encoding && !IsUtf8Name(*encoding);
}

}  // namespace

ListStyle ListStyle::Of(std::string_view bytes, std::optional<std::size_t> lastSat, std::size_t rootOpenEnd) {
    ListStyle style;
    // One CR LF anywhere makes every added line end in CR LF.
    if (bytes.find("\r\n") != std::string_view::npos) style.lineEnd = "\r\n";
    if (lastSat) style.satIndent = IndentBefore(bytes, *lastSat);
    // Nested one step deeper than the sat, by doubling its indentation ("  " gives "    "); an
    // empty sat indentation gives a single tab. The first transponder after the root's start tag,
    // in whichever sat it stands, overrides this.
    style.childIndent = style.satIndent + (style.satIndent.empty() ? "\t" : style.satIndent);
    const std::size_t first = bytes.find("<transponder", rootOpenEnd);
    if (first != std::string_view::npos) {
        if (const auto tag = NextXmlTag(bytes, first)) {
            style.childIndent = IndentBefore(bytes, first);
            // A file whose first transponder closes as " />" gets its new empty tags closed the
            // same way.
            if (tag->end >= 3 && bytes.substr(tag->end - 3, 3) == " />") style.emptyClose = " />";
        }
    }
    style.asciiOnly = DeclaresOtherEncoding(bytes);
    return style;
}

std::string IndentBefore(std::string_view bytes, std::size_t pos) {
    const auto start = LineStartIfAlone(bytes, pos);
    return start ? std::string(bytes.substr(*start, pos - *start)) : std::string();
}

// Walks back over spaces and tabs; the start of the bytes counts as a line start. In "x\n\t<sat"
// with pos 3 the result is 2.
std::optional<std::size_t> LineStartIfAlone(std::string_view bytes, std::size_t pos) {
    std::size_t start = pos;
    while (start > 0 && IsIndent(bytes[start - 1])) --start;
    if (start > 0 && bytes[start - 1] != '\n') return std::nullopt;
    return start;
}

std::optional<std::size_t> LineEndIfAlone(std::string_view bytes, std::size_t pos) {
    while (pos < bytes.size() && IsIndent(bytes[pos])) ++pos;
    // A blank-only tail with no line end after it gives nothing.
    if (bytes.substr(pos).starts_with("\r\n")) return pos + 2;
    if (bytes.substr(pos).starts_with("\n")) return pos + 1;
    return std::nullopt;
}

std::string TransponderTag(const FoundCarrier& carrier, const ListStyle& style) {
    const XmlCodes codes = XmlCodesOf(carrier);
    return "<transponder frequency=\"" + std::to_string(carrier.frequencyKHz) + "\" symbol_rate=\"" +
           std::to_string(carrier.symbolRate) + "\" polarization=\"" + std::to_string(codes.polarization) +
           "\" fec_inner=\"" + std::to_string(codes.fecInner) + "\" system=\"" +
           std::to_string(codes.system) + "\" modulation=\"" + std::to_string(codes.modulation) + "\"" +
           style.emptyClose;
}

std::string SatContent(const std::vector<FoundCarrier>& carriers, const ListStyle& style,
                       const std::string& satIndent) {
    std::string content;
    for (const FoundCarrier& carrier : carriers)
        content += style.lineEnd + style.childIndent + TransponderTag(carrier, style);
    // Puts the end tag on its own line at the sat's indentation; no carriers gives an empty
    // string, so the tags stay as they are.
    if (!carriers.empty()) content += style.lineEnd + satIndent;
    return content;
}

std::string OpenForm(std::string_view emptyTag) {
    // Expects a tag of at least two bytes ending in "/>"; the blanks before it go too.
    std::size_t end = emptyTag.size() - 2;  // the "/>"
    while (end > 0 && IsIndent(emptyTag[end - 1])) --end;
    return std::string(emptyTag.substr(0, end)) + ">";
}

std::string ApplyEdits(std::string_view bytes, std::vector<ByteEdit> edits) {
    // An insertion sorts before a replacement at the same place because its end is smaller; stable
    // sorting keeps equal edits in the order given.
    std::stable_sort(edits.begin(), edits.end(), [](const ByteEdit& a, const ByteEdit& b) {
        return a.begin != b.begin ? a.begin < b.begin : a.end < b.end;
    });
    std::size_t size = bytes.size();
    // The sum of all texts plus the original size is an upper bound on the result.
    for (const ByteEdit& edit : edits) size += edit.text.size();
    std::string out;
    out.reserve(size);
    std::size_t pos = 0;
    for (const ByteEdit& edit : edits) {
        // Overlapping edits would make begin smaller than pos here, so the edits must not overlap.
        out.append(bytes.substr(pos, edit.begin - pos));
        out += edit.text;
        pos = edit.end;
    }
    out.append(bytes.substr(pos));
    return out;
}

}  // namespace veltra
