// SPDX-License-Identifier: MIT
#include "export/SatellitesListUpdate.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

#include "export/ListText.h"
#include "export/ListedTransponder.h"
#include "export/OrbitalPosition.h"
#include "export/XmlTags.h"

namespace veltra {
namespace {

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

std::optional<int> SatPosition(std::string_view bytes, const SatSpan& sat) {
    const auto position = XmlTagAttribute(TagText(bytes, sat.begin, sat.openEnd), "position");
    return position ? ParseOrbitalPosition(*position) : std::nullopt;
}

// The first sat whose position reads as `tenths`; the number of sats when there is none.
std::size_t SatAt(std::string_view bytes, const ListShape& shape, int tenths) {
    for (std::size_t i = 0; i < shape.sats.size(); ++i) {
        if (SatPosition(bytes, shape.sats[i]) == tenths) return i;
    }
    return shape.sats.size();
}

// A position as the list orders it: signed tenths as written, so that the common lists' C-band
// twins one tenth beside a satellite (1801 beside 180.0E) keep their places; or any other
// form a position is written in.
std::optional<int> OrderOf(std::string_view bytes, const SatSpan& sat) {
    const auto text = XmlTagAttribute(TagText(bytes, sat.begin, sat.openEnd), "position");
    if (!text) return std::nullopt;
    int tenths = 0;
    const char* end = text->data() + text->size();
    const auto [past, error] = std::from_chars(text->data(), end, tenths);
    if (error == std::errc() && past == end) return tenths;
    return ParseOrbitalPosition(*text);
}

// Where a new sat goes: before the first sat past it when every sat's position reads and they
// stand in order (rising, as the common lists keep them from west to east, or falling); at the
// end otherwise.
std::size_t SortedPlace(std::string_view bytes, const ListShape& shape, int tenths) {
    std::vector<int> positions;
    for (const SatSpan& sat : shape.sats) {
        const auto position = OrderOf(bytes, sat);
        if (!position) return shape.sats.size();
        positions.push_back(*position);
    }
    const bool rising = std::is_sorted(positions.begin(), positions.end());
    const bool falling = std::is_sorted(positions.rbegin(), positions.rend());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if ((rising && positions[i] > tenths) || (!rising && falling && positions[i] < tenths)) return i;
    }
    return shape.sats.size();
}

// One transponder child of a sat.
struct Line {
    std::size_t begin = 0;   // its '<'
    std::size_t tagEnd = 0;  // past its start tag
    std::size_t end = 0;     // past its element
    ListedTransponder listed;
};

// A step of the walk over a sat's content: `depth` counts the levels below the sat.
void TakeChild(std::string_view bytes, const XmlTag& tag, int& depth, std::vector<Line>& lines,
               std::optional<Line>& open) {
    if (tag.kind == XmlTag::Kind::End) {
        if (--depth == 0 && open) {
            open->end = tag.end;
            lines.push_back(*open);
            open.reset();
        }
        return;
    }
    if (depth == 0 && tag.name == "transponder") {
        Line line{tag.begin, tag.end, tag.end, ListedTransponder::OfTag(TagText(bytes, tag.begin, tag.end))};
        if (tag.kind == XmlTag::Kind::Empty) lines.push_back(line);
        else open = line;
    }
    if (tag.kind == XmlTag::Kind::Start) ++depth;
}

std::vector<Line> LinesOf(std::string_view bytes, const SatSpan& sat) {
    std::vector<Line> lines;
    std::optional<Line> open;
    int depth = 0;
    std::size_t pos = sat.openEnd;
    while (const auto tag = NextXmlTag(bytes, pos)) {
        if (tag->begin >= sat.closeBegin) break;
        pos = tag->end;
        TakeChild(bytes, *tag, depth, lines, open);
    }
    return lines;
}

bool InSwept(const ListedTransponder& listed, const SweptSpans& swept) {
    if (!listed.frequencyKHz || !listed.polarization) return false;
    for (const SweptSpan& span : swept) {
        if (PolarizationCode(span.polarisation) == *listed.polarization && *listed.frequencyKHz >= span.lowKHz &&
            *listed.frequencyKHz < span.highKHz)
            return true;
    }
    return false;
}

// Where the sat's lines go when no line of its own has a place for them: before its end tag.
ByteEdit AtTheEnd(std::string_view bytes, const SatSpan& sat, const std::vector<FoundCarrier>& carriers,
                  const ListStyle& style) {
    if (const auto start = LineStartIfAlone(bytes, sat.closeBegin)) {
        std::string text;
        for (const FoundCarrier& carrier : carriers) text += style.childIndent + TransponderTag(carrier, style) + style.lineEnd;
        return {*start, *start, text};
    }
    return {sat.closeBegin, sat.closeBegin, SatContent(carriers, style, IndentBefore(bytes, sat.begin))};
}

// A new line before `line`, in that line's indentation.
ByteEdit Before(std::string_view bytes, const Line& line, const FoundCarrier& carrier, const ListStyle& style) {
    const std::string tag = TransponderTag(carrier, style);
    if (const auto start = LineStartIfAlone(bytes, line.begin))
        return {*start, *start, std::string(bytes.substr(*start, line.begin - *start)) + tag + style.lineEnd};
    return {line.begin, line.begin, tag};
}

// A new line after `line`, in that line's indentation.
ByteEdit After(std::string_view bytes, const Line& line, const FoundCarrier& carrier, const ListStyle& style) {
    const std::string tag = TransponderTag(carrier, style);
    if (!LineEndIfAlone(bytes, line.end)) return {line.end, line.end, tag};
    const bool alone = LineStartIfAlone(bytes, line.begin).has_value();
    return {line.end, line.end, style.lineEnd + (alone ? IndentBefore(bytes, line.begin) : style.childIndent) + tag};
}

ByteEdit Removal(std::string_view bytes, const Line& line) {
    const auto start = LineStartIfAlone(bytes, line.begin);
    const auto end = LineEndIfAlone(bytes, line.end);
    if (start && end) return {*start, *end, {}};
    return {line.begin, line.end, {}};
}

// The measured values in place of the ones the carrier shows changed; every other byte of the
// tag stays.
void Rewrite(std::string_view bytes, const Line& line, const ListedTransponder& measured,
             std::vector<ByteEdit>& edits) {
    const TransponderChange change = ChangeOf(line.listed, measured);
    const std::string_view tag = TagText(bytes, line.begin, line.tagEnd);
    const auto replace = [&](bool changed, std::string_view name, std::int64_t value) {
        const auto at = changed ? FindXmlTagAttribute(tag, name) : std::nullopt;
        if (at) edits.push_back({line.begin + at->begin, line.begin + at->end, std::to_string(value)});
    };
    replace(change.symbolRate, "symbol_rate", measured.symbolRate.value_or(0));
    replace(change.fec, "fec_inner", measured.fec.value_or(0));
    replace(change.system, "system", measured.system.value_or(0));
    replace(change.modulation, "modulation", measured.modulation.value_or(0));
}

// What the scan found in the sat's lines: for each carrier its lines, and whether one of them
// is the same transponder.
struct Finding {
    std::vector<std::optional<std::size_t>> owner;  // per line
    std::vector<bool> found;                        // per carrier: it has a line
    std::vector<bool> same;                         // per carrier: a line of its own is unchanged
};

Finding Find(const std::vector<Line>& lines, const std::vector<ListedTransponder>& measured) {
    std::vector<ListedTransponder> listed;
    for (const Line& line : lines) listed.push_back(line.listed);
    Finding finding{FoundAgainAs(listed, measured), std::vector<bool>(measured.size()),
                    std::vector<bool>(measured.size())};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!finding.owner[i]) continue;
        const std::size_t c = *finding.owner[i];
        finding.found[c] = true;
        if (!ChangeOf(listed[i], measured[c]).Any()) finding.same[c] = true;
    }
    return finding;
}

// The lines of the sat in the swept spans: gone when no carrier is found in them, rewritten when
// their carrier changed. A line outside the spans stays as it is.
void EditLines(std::string_view bytes, const std::vector<Line>& lines, const Finding& finding,
               const std::vector<ListedTransponder>& measured, const StandardExportInput& input,
               std::vector<ByteEdit>& edits, ListUpdateCounts& counts) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!InSwept(lines[i].listed, input.swept)) continue;
        if (!finding.owner[i]) {
            edits.push_back(Removal(bytes, lines[i]));
            ++counts.gone;
        } else if (!finding.same[*finding.owner[i]]) {
            Rewrite(bytes, lines[i], measured[*finding.owner[i]], edits);
            ++counts.changed;
        }
    }
}

// A carrier new to the sat goes before the first line above its frequency, or after the last
// line that stays, or before the sat's end tag.
void AddLines(std::string_view bytes, const SatSpan& sat, const std::vector<Line>& lines, const Finding& finding,
              const StandardExportInput& input, const ListStyle& style, std::vector<ByteEdit>& edits) {
    std::optional<std::size_t> lastKept;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (finding.owner[i] || !InSwept(lines[i].listed, input.swept)) lastKept = i;
    }
    std::vector<FoundCarrier> atTheEnd;
    for (std::size_t c = 0; c < input.carriers.size(); ++c) {
        if (finding.found[c]) continue;
        const FoundCarrier& carrier = input.carriers[c];
        const auto above = std::find_if(lines.begin(), lines.end(), [&](const Line& line) {
            return line.listed.frequencyKHz > carrier.frequencyKHz;
        });
        if (above != lines.end()) edits.push_back(Before(bytes, *above, carrier, style));
        else if (lastKept) edits.push_back(After(bytes, lines[*lastKept], carrier, style));
        else atTheEnd.push_back(carrier);
    }
    if (!atTheEnd.empty()) edits.push_back(AtTheEnd(bytes, sat, atTheEnd, style));
}

std::string UpdateSat(std::string_view bytes, const SatSpan& sat, const StandardExportInput& input,
                      const ListStyle& style, ListUpdateCounts& counts) {
    if (sat.empty) {
        counts.added = input.carriers.size();
        counts.transponders = input.carriers.size();
        return std::string(bytes.substr(0, sat.begin)) + OpenForm(TagText(bytes, sat.begin, sat.end)) +
               SatContent(input.carriers, style, IndentBefore(bytes, sat.begin)) + "</sat>" +
               std::string(bytes.substr(sat.end));
    }
    const std::vector<Line> lines = LinesOf(bytes, sat);
    std::vector<ListedTransponder> measured;
    for (const FoundCarrier& carrier : input.carriers) measured.push_back(ListedTransponder::OfCarrier(carrier));
    const Finding finding = Find(lines, measured);
    std::vector<ByteEdit> edits;
    EditLines(bytes, lines, finding, measured, input, edits, counts);
    AddLines(bytes, sat, lines, finding, input, style, edits);
    counts.added = static_cast<std::size_t>(std::count(finding.found.begin(), finding.found.end(), false));
    counts.transponders = lines.size() - counts.gone + counts.added;
    return ApplyEdits(bytes, std::move(edits));
}

std::string NewSat(const StandardExportInput& input, const ListStyle& style, const std::string& indent) {
    return "<sat name=\"" + EscapeXmlAttribute(input.satName, style.asciiOnly) + "\" flags=\"1\" position=\"" +
           std::to_string(input.positionTenths) + "\">" + SatContent(input.carriers, style, indent) + "</sat>";
}

// A new sat before the sat `before`, in its indentation.
std::string AddSatBefore(std::string_view bytes, const SatSpan& before, const StandardExportInput& input,
                         const ListStyle& style) {
    const auto start = LineStartIfAlone(bytes, before.begin);
    if (!start) return ApplyEdits(bytes, {{before.begin, before.begin, NewSat(input, style, {})}});
    const std::string indent(bytes.substr(*start, before.begin - *start));
    return ApplyEdits(bytes, {{*start, *start, indent + NewSat(input, style, indent) + style.lineEnd}});
}

std::string AddSat(std::string_view bytes, const ListShape& shape, const StandardExportInput& input,
                   const ListStyle& style) {
    const std::size_t place = SortedPlace(bytes, shape, input.positionTenths);
    if (place < shape.sats.size()) return AddSatBefore(bytes, shape.sats[place], input, style);
    const std::string sat = style.satIndent + NewSat(input, style, style.satIndent) + style.lineEnd;
    if (shape.rootEmpty) {
        return std::string(bytes.substr(0, shape.rootBegin)) +
               OpenForm(TagText(bytes, shape.rootBegin, shape.rootOpenEnd)) + style.lineEnd + sat +
               "</satellites>" + std::string(bytes.substr(shape.rootOpenEnd));
    }
    const auto lineStart = LineStartIfAlone(bytes, shape.rootCloseBegin);
    const bool ownLine = lineStart && *lineStart > shape.rootOpenEnd;
    const std::size_t at = ownLine ? *lineStart : shape.rootCloseBegin;
    return ApplyEdits(bytes, {{at, at, (ownLine ? "" : style.lineEnd) + sat}});
}

}  // namespace

std::optional<ListUpdate> UpdateSatellitesList(std::string_view bytes, const StandardExportInput& input) {
    const auto shape = Locate(bytes);
    if (!shape) return std::nullopt;
    const auto lastSat = shape->sats.empty() ? std::nullopt : std::optional<std::size_t>(shape->sats.back().begin);
    const ListStyle style = ListStyle::Of(bytes, lastSat, shape->rootOpenEnd);
    const std::size_t index = SatAt(bytes, *shape, input.positionTenths);
    ListUpdate update;
    update.counts.otherSats = shape->sats.size() - (index < shape->sats.size() ? 1 : 0);
    if (index == shape->sats.size()) {
        update.counts.transponders = input.carriers.size();
        update.counts.added = input.carriers.size();
        update.bytes = AddSat(bytes, *shape, input, style);
        return update;
    }
    update.bytes = UpdateSat(bytes, shape->sats[index], input, style, update.counts);
    return update;
}

std::optional<std::size_t> OtherSatellites(std::string_view bytes, int positionTenths) {
    const auto shape = Locate(bytes);
    if (!shape) return std::nullopt;
    return shape->sats.size() - (SatAt(bytes, *shape, positionTenths) < shape->sats.size() ? 1 : 0);
}

}  // namespace veltra
