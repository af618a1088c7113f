// SPDX-License-Identifier: MIT
#include "export/SatellitesListUpdate.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "export/OrbitalPosition.h"
#include "export/StandardCodes.h"
#include "export/TemplateText.h"
#include "export/XmlTags.h"

namespace veltra {
namespace {

constexpr std::int64_t kSameTransponderKHz = 2000;
// A measured rate this close to the listed one is the same rate: tuners estimate it to a few
// kS/s, while a transponder that really changes moves by far more (27500 to 30000 kS/s).
constexpr std::int64_t kSameRatePerMille = 10;

struct SatSpan {
    std::size_t begin = 0;       // its '<'
    std::size_t openEnd = 0;     // past its start tag
    std::size_t closeBegin = 0;  // its end tag's '<' (openEnd for an empty tag)
    std::size_t end = 0;         // past its end
    bool empty = false;          // <sat .../>
};

struct ListShape {
    std::size_t rootBegin = 0;
    std::size_t rootOpenEnd = 0;
    std::size_t rootCloseBegin = 0;
    bool rootEmpty = false;
    std::vector<SatSpan> sats;
};

// One step of the flat walk: the depth is a count, the sats are spans at depth 1.
bool TakeTag(const XmlTag& tag, int& depth, ListShape& shape, SatSpan& open) {
    const bool isSat = depth == 1 && tag.name == "sat";
    switch (tag.kind) {
        case XmlTag::Kind::Start:
            if (depth == 0 && (tag.name != "satellites" || shape.rootOpenEnd != 0)) return false;
            if (depth == 0) shape = {tag.begin, tag.end, 0, false, {}};
            if (isSat) open = {tag.begin, tag.end, 0, 0, false};
            ++depth;
            return true;
        case XmlTag::Kind::Empty:
            if (depth == 0 && (tag.name != "satellites" || shape.rootOpenEnd != 0)) return false;
            if (depth == 0) shape = {tag.begin, tag.end, tag.begin, true, {}};
            if (isSat) shape.sats.push_back({tag.begin, tag.end, tag.end, tag.end, true});
            return true;
        case XmlTag::Kind::End:
            if (depth == 0) return false;
            --depth;
            if (depth == 1 && tag.name == "sat") {
                open.closeBegin = tag.begin;
                open.end = tag.end;
                shape.sats.push_back(open);
            }
            if (depth == 0) shape.rootCloseBegin = tag.begin;
            return true;
    }
    return false;
}

std::optional<ListShape> Locate(std::string_view bytes) {
    ListShape shape;
    SatSpan open;
    int depth = 0;
    std::size_t pos = 0;
    while (const auto tag = NextXmlTag(bytes, pos)) {
        pos = tag->end;
        if (!TakeTag(*tag, depth, shape, open)) return std::nullopt;
    }
    if (shape.rootOpenEnd == 0 || depth != 0) return std::nullopt;
    return shape;
}

std::string_view TagText(std::string_view bytes, std::size_t begin, std::size_t end) {
    return bytes.substr(begin, end - begin);
}

// The first sat whose position reads as `tenths`; the number of sats when there is none.
std::size_t SatAt(std::string_view bytes, const ListShape& shape, int tenths) {
    for (std::size_t i = 0; i < shape.sats.size(); ++i) {
        const SatSpan& sat = shape.sats[i];
        const auto position = XmlTagAttribute(TagText(bytes, sat.begin, sat.openEnd), "position");
        if (position && ParseOrbitalPosition(*position) == tenths) return i;
    }
    return shape.sats.size();
}

struct Entry {
    std::int64_t frequencyKHz = 0;
    std::int64_t rate = 0;  // symbols per second
    int polarization = 0;
    std::optional<int> fec, system, modulation;
};

std::optional<int> IntAttribute(std::string_view tag, std::string_view name) {
    const auto text = XmlTagAttribute(tag, name);
    if (!text || text->empty()) return std::nullopt;
    return static_cast<int>(std::strtol(text->c_str(), nullptr, 10));
}

std::vector<Entry> OldEntries(std::string_view bytes, const SatSpan& sat) {
    std::vector<Entry> entries;
    std::size_t pos = sat.openEnd;
    while (const auto tag = NextXmlTag(bytes, pos)) {
        if (tag->begin >= sat.closeBegin) break;
        pos = tag->end;
        if (tag->kind == XmlTag::Kind::End || tag->name != "transponder") continue;
        const std::string_view text = TagText(bytes, tag->begin, tag->end);
        const auto frequency = XmlTagAttribute(text, "frequency");
        const auto rate = XmlTagAttribute(text, "symbol_rate");
        entries.push_back({frequency ? std::atoll(frequency->c_str()) : 0,
                           rate ? std::atoll(rate->c_str()) : 0,
                           IntAttribute(text, "polarization").value_or(-1),
                           IntAttribute(text, "fec_inner"), IntAttribute(text, "system"),
                           IntAttribute(text, "modulation")});
    }
    return entries;
}

Entry NewEntry(const FoundCarrier& carrier) {
    const XmlCodes codes = XmlCodesOf(carrier);
    return {carrier.frequencyKHz, static_cast<std::int64_t>(carrier.symbolRate),
            codes.polarization, codes.fecInner, codes.system, codes.modulation};
}

bool Differ(const std::optional<int>& a, const std::optional<int>& b) { return a && b && *a != *b; }

bool RateDiffers(std::int64_t was, std::int64_t now) {
    return std::llabs(was - now) * 1000 > kSameRatePerMille * (was > now ? was : now);
}

bool Changed(const Entry& was, const Entry& now) {
    return RateDiffers(was.rate, now.rate) || Differ(was.fec, now.fec) || Differ(was.system, now.system) ||
           Differ(was.modulation, now.modulation);
}

// Each carrier pairs with the nearest unpaired old transponder of its polarisation.
void Compare(std::vector<Entry> old, const std::vector<FoundCarrier>& carriers, ListUpdateCounts& counts) {
    std::vector<bool> paired(old.size(), false);
    for (const FoundCarrier& carrier : carriers) {
        const Entry now = NewEntry(carrier);
        std::size_t best = old.size();
        for (std::size_t i = 0; i < old.size(); ++i) {
            const std::int64_t distance = std::llabs(old[i].frequencyKHz - now.frequencyKHz);
            if (paired[i] || old[i].polarization != now.polarization || distance > kSameTransponderKHz) continue;
            if (best == old.size() || distance < std::llabs(old[best].frequencyKHz - now.frequencyKHz)) best = i;
        }
        if (best == old.size()) {
            ++counts.added;
            continue;
        }
        paired[best] = true;
        if (Changed(old[best], now)) ++counts.changed;
    }
    for (const bool p : paired) counts.gone += p ? 0 : 1;
}

// The blanks that stand before `pos` on its line; empty when something else does.
std::string IndentBefore(std::string_view bytes, std::size_t pos) {
    std::size_t start = pos;
    while (start > 0 && (bytes[start - 1] == ' ' || bytes[start - 1] == '\t')) --start;
    if (start > 0 && bytes[start - 1] != '\n') return {};
    return std::string(bytes.substr(start, pos - start));
}

// The file's own way of writing: line ends, indentation, and how an empty tag closes.
struct Style {
    std::string lineEnd = "\n";
    std::string satIndent = "\t";
    std::string childIndent = "\t\t";
    std::string emptyClose = "/>";
    bool asciiOnly = false;  // the file declares an encoding other than UTF-8
};

bool DeclaresOtherEncoding(std::string_view bytes) {
    const std::size_t start = bytes.find("<?xml");
    if (start == std::string_view::npos || start > 3) return false;
    const std::size_t end = bytes.find("?>", start);
    const auto encoding = XmlTagAttribute(TagText(bytes, start, end == std::string_view::npos ? bytes.size() : end), "encoding");
    return encoding && !IsUtf8Name(*encoding);
}

Style StyleOf(std::string_view bytes, const ListShape& shape) {
    Style style;
    if (bytes.find("\r\n") != std::string_view::npos) style.lineEnd = "\r\n";
    if (!shape.sats.empty()) style.satIndent = IndentBefore(bytes, shape.sats.back().begin);
    style.childIndent = style.satIndent + (style.satIndent.empty() ? "\t" : style.satIndent);
    const std::size_t first = bytes.find("<transponder", shape.rootOpenEnd);
    if (first != std::string_view::npos) {
        if (const auto tag = NextXmlTag(bytes, first)) {
            style.childIndent = IndentBefore(bytes, first);
            if (tag->end >= 3 && bytes.substr(tag->end - 3, 3) == " />") style.emptyClose = " />";
        }
    }
    style.asciiOnly = DeclaresOtherEncoding(bytes);
    return style;
}

std::string TransponderTag(const FoundCarrier& carrier, const Style& style) {
    const XmlCodes codes = XmlCodesOf(carrier);
    return "<transponder frequency=\"" + std::to_string(carrier.frequencyKHz) + "\" symbol_rate=\"" +
           std::to_string(carrier.symbolRate) + "\" polarization=\"" + std::to_string(codes.polarization) +
           "\" fec_inner=\"" + std::to_string(codes.fecInner) + "\" system=\"" +
           std::to_string(codes.system) + "\" modulation=\"" + std::to_string(codes.modulation) + "\"" +
           style.emptyClose;
}

// What goes between a sat's start and end tags.
std::string SatContent(const StandardExportInput& input, const Style& style, const std::string& satIndent) {
    std::string content;
    for (const FoundCarrier& carrier : input.carriers)
        content += style.lineEnd + style.childIndent + TransponderTag(carrier, style);
    if (!input.carriers.empty()) content += style.lineEnd + satIndent;
    return content;
}

// An empty tag's text as a start tag: "<sat a=\"1\" />" becomes "<sat a=\"1\">".
std::string OpenForm(std::string_view emptyTag) {
    std::size_t end = emptyTag.size() - 2;  // the "/>"
    while (end > 0 && (emptyTag[end - 1] == ' ' || emptyTag[end - 1] == '\t')) --end;
    return std::string(emptyTag.substr(0, end)) + ">";
}

std::string ReplaceSat(std::string_view bytes, const SatSpan& sat, const StandardExportInput& input,
                       const Style& style) {
    const std::string content = SatContent(input, style, IndentBefore(bytes, sat.begin));
    if (sat.empty) {
        return std::string(bytes.substr(0, sat.begin)) + OpenForm(TagText(bytes, sat.begin, sat.end)) +
               content + "</sat>" + std::string(bytes.substr(sat.end));
    }
    return std::string(bytes.substr(0, sat.openEnd)) + content + std::string(bytes.substr(sat.closeBegin));
}

std::string AddSat(std::string_view bytes, const ListShape& shape, const StandardExportInput& input,
                   const Style& style) {
    const std::string sat = style.satIndent + "<sat name=\"" + EscapeXmlAttribute(input.satName, style.asciiOnly) +
                            "\" flags=\"1\" position=\"" + std::to_string(input.positionTenths) + "\">" +
                            SatContent(input, style, style.satIndent) + "</sat>" + style.lineEnd;
    if (shape.rootEmpty) {
        return std::string(bytes.substr(0, shape.rootBegin)) +
               OpenForm(TagText(bytes, shape.rootBegin, shape.rootOpenEnd)) + style.lineEnd + sat +
               "</satellites>" + std::string(bytes.substr(shape.rootOpenEnd));
    }
    std::size_t at = shape.rootCloseBegin;
    const std::size_t lineStart = at - IndentBefore(bytes, at).size();
    const bool ownLine = lineStart > shape.rootOpenEnd && bytes[lineStart - 1] == '\n';
    if (ownLine) at = lineStart;
    return std::string(bytes.substr(0, at)) + (ownLine ? "" : style.lineEnd) + sat +
           std::string(bytes.substr(at));
}

}  // namespace

std::optional<ListUpdate> UpdateSatellitesList(std::string_view bytes, const StandardExportInput& input) {
    const auto shape = Locate(bytes);
    if (!shape) return std::nullopt;
    const Style style = StyleOf(bytes, *shape);
    const std::size_t index = SatAt(bytes, *shape, input.positionTenths);
    ListUpdate update;
    update.counts.transponders = input.carriers.size();
    update.counts.otherSats = shape->sats.size() - (index < shape->sats.size() ? 1 : 0);
    if (index == shape->sats.size()) {
        update.counts.added = input.carriers.size();
        update.bytes = AddSat(bytes, *shape, input, style);
        return update;
    }
    Compare(OldEntries(bytes, shape->sats[index]), input.carriers, update.counts);
    update.bytes = ReplaceSat(bytes, shape->sats[index], input, style);
    return update;
}

std::optional<std::size_t> OtherSatellites(std::string_view bytes, int positionTenths) {
    const auto shape = Locate(bytes);
    if (!shape) return std::nullopt;
    return shape->sats.size() - (SatAt(bytes, *shape, positionTenths) < shape->sats.size() ? 1 : 0);
}

}  // namespace veltra
