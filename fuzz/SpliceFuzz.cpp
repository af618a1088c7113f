// SPDX-License-Identifier: MIT
// Satellites lists through the in-place update of one satellite (UpdateSatellitesList), with a
// random position, random swept spans and random carriers inside them. The first byte chooses
// a list made by a generator here, which records where it wrote each sat and what each
// transponder line says, or the remaining bytes as they are.
// Invariants, judged against the generator's record and libxml2's reading, never the splice's:
// - a generated list is always updated; every byte before and after the target sat stays;
// - in the target, the lines outside the swept spans are the ones there were, in order; each
//   line inside them is near a carrier (same polarisation, within 2 MHz); every carrier has a
//   line; a line a carrier finds again keeps its other attributes (streams, PLS, T2-MI) and
//   never loses a known FEC, system or modulation; one the rule calls the same stays as it was;
// - "gone" counts exactly the lines inside the spans that no carrier finds; "transponders"
//   counts the sat's lines afterwards;
// - a new sat is one insertion, holding the carriers in order, at its place when the list is in
//   order of position;
// - any bytes that libxml2 reads as a satellites list are updated into a list it reads, every
//   other sat as it was.
#include <fuzzer/FuzzedDataProvider.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "XmlFiles.h"
#include "export/OrbitalPosition.h"
#include "export/SatellitesListUpdate.h"

namespace veltra::fuzz {
namespace {

using Attributes = std::map<std::string, std::string>;
using P = CarrierPolarisation;

constexpr std::int64_t kBaseKHz = 11000000;
constexpr std::int64_t kStepKHz = 700;  // close enough that carriers fall between lines
constexpr std::int64_t kSameKHz = 2000;
constexpr int kPositions[] = {-300, 90, 130, 160, 192, 235, 282};
constexpr P kPolarisations[] = {P::Horizontal, P::Vertical, P::CircularLeft, P::CircularRight};
// The list's codes of FEC and modulation, by the enumerators' order; 0 where none is written.
constexpr int kRateCodes[] = {0, 0, 0, 0, 1, 7, 2, 3, 8, 4, 10, 5, 6, 9};
constexpr int kModulationCodes[] = {0, 1, 2, 4, 5};
constexpr const char* kRates[] = {"22000000", "27500000", "27497000", "27800000", "30000000"};

struct Line {
    Attributes attributes;
};

struct Sat {
    int position = 0;
    std::size_t begin = 0;  // its '<'
    std::size_t end = 0;    // past its end
    std::vector<Line> lines;
};

struct List {
    std::string bytes;
    std::vector<Sat> sats;
};

struct Carrier {
    FoundCarrier found;
    int pol = 0, fec = 0, system = 0, modulation = 0;  // codes; system -1 when not told
};

std::optional<std::int64_t> Number(const Attributes& a, const char* name) {
    const auto it = a.find(name);
    if (it == a.end() || it->second.empty()) return std::nullopt;
    char* end = nullptr;
    const long long value = std::strtoll(it->second.c_str(), &end, 10);
    if (*end != 0) return std::nullopt;
    return value;
}

bool InSwept(const Attributes& a, const SweptSpans& swept) {
    const auto frequency = Number(a, "frequency");
    const auto pol = Number(a, "polarization");
    if (!frequency || !pol) return false;
    return std::any_of(swept.begin(), swept.end(), [&](const SweptSpan& s) {
        return static_cast<int>(s.polarisation) == *pol && *frequency >= s.lowKHz && *frequency < s.highKHz;
    });
}

bool Near(const Attributes& a, const Carrier& c) {
    const auto frequency = Number(a, "frequency");
    const auto pol = Number(a, "polarization");
    return frequency && pol && *pol == c.pol && std::llabs(*frequency - c.found.frequencyKHz) <= kSameKHz;
}

std::string Quoted(FuzzedDataProvider& in, const std::string& name, const std::string& value) {
    const char quote = in.ConsumeBool() ? '"' : '\'';
    return " " + name + (in.ConsumeIntegralInRange(0, 7) == 0 ? " = " : "=") + quote + value + quote;
}

Line MakeLine(FuzzedDataProvider& in) {
    Line line;
    Attributes& a = line.attributes;
    a["frequency"] = in.ConsumeIntegralInRange(0, 15) == 0 ? "x" : std::to_string(kBaseKHz + in.ConsumeIntegralInRange(0, 15) * kStepKHz);
    if (in.ConsumeIntegralInRange(0, 15) != 0) a["polarization"] = std::to_string(in.ConsumeIntegralInRange(0, 3));
    a["symbol_rate"] = kRates[in.ConsumeIntegralInRange(0, 4)];
    if (in.ConsumeBool()) a["fec_inner"] = std::to_string(in.ConsumeIntegralInRange(0, 10));
    if (in.ConsumeBool()) a["system"] = std::to_string(in.ConsumeIntegralInRange(0, 1));
    if (in.ConsumeBool()) a["modulation"] = std::to_string(in.ConsumeIntegralInRange(0, 5));
    if (in.ConsumeIntegralInRange(0, 3) == 0) a["is_id"] = std::to_string(in.ConsumeIntegralInRange(0, 3));
    if (in.ConsumeIntegralInRange(0, 5) == 0) a["pls_code"] = "262140";
    if (in.ConsumeIntegralInRange(0, 7) == 0) a["t2mi_plp_id"] = "0";
    return line;
}

std::string LineText(FuzzedDataProvider& in, const Line& line) {
    std::string text = "<transponder";
    for (const auto& [name, value] : line.attributes) text += Quoted(in, name, value);
    switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0: return text + "/>";
        case 1: return text + "></transponder>";
        default: return text + " />";
    }
}

std::string PositionText(FuzzedDataProvider& in, int tenths) {
    if (in.ConsumeBool()) return std::to_string(tenths);
    const int degrees = std::abs(tenths);
    return std::to_string(degrees / 10) + "." + std::to_string(degrees % 10) + (tenths < 0 ? "W" : "E");
}

// A sat with its lines, comments between them now and then.
void WriteSat(FuzzedDataProvider& in, List& list, int position, const std::string& eol) {
    Sat sat{position, 0, 0, {}};
    const char* names[] = {"Sat", "Astra position='130'", "a &amp; b", "x position=&quot;130&quot;"};
    std::string& out = list.bytes;
    out += "\t";
    sat.begin = out.size();
    out += "<sat name=\"" + std::string(names[in.ConsumeIntegralInRange(0, 3)]) + "\"" +
           Quoted(in, "position", PositionText(in, position));
    const int lines = in.ConsumeIntegralInRange(0, 8);
    if (lines == 0 && in.ConsumeBool()) {
        out += " />";
    } else {
        out += ">" + eol;
        for (int i = 0; i < lines; ++i) {
            if (in.ConsumeIntegralInRange(0, 7) == 0) out += "\t\t<!-- <transponder frequency=\"11000000\" polarization=\"1\"/> -->" + eol;
            sat.lines.push_back(MakeLine(in));
            out += "\t\t" + LineText(in, sat.lines.back()) + eol;
        }
        out += "\t</sat>";
    }
    sat.end = out.size();
    out += eol;
    list.sats.push_back(sat);
}

List MakeList(FuzzedDataProvider& in) {
    List list;
    const std::string eol = in.ConsumeBool() ? "\n" : "\r\n";
    if (in.ConsumeBool()) list.bytes += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + eol;
    if (in.ConsumeIntegralInRange(0, 3) == 0) list.bytes += "<!DOCTYPE satellites [" + eol + "<!ENTITY e \"]>\">" + eol + "] >" + eol;
    if (in.ConsumeBool()) list.bytes += "<!-- <sat position=\"130\"> -->" + eol;
    list.bytes += "<satellites>" + eol;
    std::vector<int> positions(in.ConsumeIntegralInRange(0, 6));
    for (int& p : positions) p = kPositions[in.ConsumeIntegralInRange(0, 6)];
    if (in.ConsumeBool()) std::sort(positions.begin(), positions.end());
    for (const int position : positions) WriteSat(in, list, position, eol);
    list.bytes += "</satellites>" + eol;
    return list;
}

// Carriers only where a span was swept: a scan finds nothing elsewhere.
std::vector<Carrier> MakeCarriers(FuzzedDataProvider& in, const SweptSpans& swept) {
    std::vector<Carrier> carriers;
    const int count = in.ConsumeIntegralInRange(0, 6);
    for (int i = 0; i < count && !swept.empty(); ++i) {
        const SweptSpan& span = swept[in.ConsumeIntegralInRange<std::size_t>(0, swept.size() - 1)];
        Carrier c;
        c.found.polarisation = span.polarisation;
        c.pol = static_cast<int>(span.polarisation);
        c.found.frequencyKHz = std::clamp<std::int64_t>(
            kBaseKHz + in.ConsumeIntegralInRange(0, 15) * kStepKHz + in.ConsumeIntegralInRange(-2500, 2500),
            span.lowKHz, span.highKHz - 1);
        c.found.symbolRate = std::strtoull(kRates[in.ConsumeIntegralInRange(0, 4)], nullptr, 10);
        const int rate = in.ConsumeIntegralInRange(0, 13);
        const int modulation = in.ConsumeIntegralInRange(0, 4);
        const int system = in.ConsumeIntegralInRange(0, 2);
        c.found.mode = {static_cast<DeliverySystem>(system), static_cast<Modulation>(modulation),
                        static_cast<CodeRate>(rate)};
        c.fec = kRateCodes[rate];
        c.modulation = kModulationCodes[modulation];
        c.system = system - 1;
        carriers.push_back(c);
    }
    std::sort(carriers.begin(), carriers.end(),
              [](const Carrier& a, const Carrier& b) { return a.found.frequencyKHz < b.found.frequencyKHz; });
    return carriers;
}

SweptSpans MakeSpans(FuzzedDataProvider& in) {
    SweptSpans swept(in.ConsumeIntegralInRange(0, 3));
    for (SweptSpan& span : swept) {
        span.polarisation = kPolarisations[in.ConsumeIntegralInRange(0, 3)];
        span.lowKHz = kBaseKHz + (in.ConsumeIntegralInRange(0, 17) - 1) * kStepKHz;
        span.highKHz = span.lowKHz + in.ConsumeIntegralInRange(1, 17) * kStepKHz;
    }
    return swept;
}

constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE;

xmlDoc* Parse(const std::string& bytes) {
    return xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "list.xml", nullptr, kParseOptions);
}

Attributes AttributesOf(xmlNode* node) {
    Attributes a;
    for (xmlAttr* attribute = node->properties; attribute; attribute = attribute->next) {
        xmlChar* value = xmlNodeListGetString(node->doc, attribute->children, 1);
        a[reinterpret_cast<const char*>(attribute->name)] = value ? reinterpret_cast<const char*>(value) : "";
        xmlFree(value);
    }
    return a;
}

std::string NoNsAttribute(xmlNode* node, const char* name) {
    xmlChar* value = xmlGetNoNsProp(node, reinterpret_cast<const xmlChar*>(name));
    std::string text = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

std::string Serialised(xmlNode* node) {
    xmlBuffer* buffer = xmlBufferCreate();
    xmlNodeDump(buffer, node->doc, node, 0, 0);
    std::string text(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    return text;
}

// What a line says beyond what a scan measures.
Attributes Unmeasured(Attributes a) {
    for (const char* name : {"symbol_rate", "fec_inner", "system", "modulation"}) a.erase(name);
    return a;
}

std::optional<std::size_t> NearestCarrier(const Attributes& a, const std::vector<Carrier>& carriers) {
    std::optional<std::size_t> best;
    std::int64_t distance = kSameKHz + 1;
    bool tie = false;
    for (std::size_t c = 0; c < carriers.size(); ++c) {
        if (!Near(a, carriers[c])) continue;
        const std::int64_t d = std::llabs(*Number(a, "frequency") - carriers[c].found.frequencyKHz);
        tie = d == distance || (tie && d > distance);
        if (d < distance) {
            distance = d;
            best = c;
        }
    }
    return tie ? std::nullopt : best;
}

// The rule: the same rate within 1 %, the same FEC, system and modulation where both know one.
bool Same(const Attributes& a, const Carrier& c) {
    const auto rate = Number(a, "symbol_rate");
    const double now = static_cast<double>(c.found.symbolRate);
    if (rate && std::abs(static_cast<double>(*rate) - now) * 100 > std::max(static_cast<double>(*rate), now)) return false;
    const auto differs = [&](const char* name, int measured, bool zeroUnknown) {
        const auto listed = Number(a, name);
        const bool listedKnown = listed && !(zeroUnknown && *listed == 0);
        const bool measuredKnown = measured >= 0 && !(zeroUnknown && measured == 0);
        return listedKnown && measuredKnown && *listed != measured;
    };
    return !differs("fec_inner", c.fec, true) && !differs("system", c.system, false) &&
           !differs("modulation", c.modulation, true);
}

// A found line afterwards: what it says beyond the measurement is what it said, and a value it
// knew is known still, either the one it had or the carrier's.
bool Kept(const Attributes& was, const Attributes& now, const Carrier& c) {
    if (Unmeasured(was) != Unmeasured(now)) return false;
    const auto ok = [&](const char* name, std::int64_t measured, bool zeroUnknown) {
        const auto before = was.find(name);
        const auto after = now.find(name);
        if (before == was.end()) return after == now.end();
        if (after == now.end()) return false;
        if (after->second == before->second) return true;
        return after->second == std::to_string(measured) && !(zeroUnknown && measured == 0);
    };
    return ok("symbol_rate", static_cast<std::int64_t>(c.found.symbolRate), false) && ok("fec_inner", c.fec, true) &&
           ok("system", c.system, false) && ok("modulation", c.modulation, true);
}

std::vector<Attributes> TransponderLines(xmlNode* sat) {
    std::vector<Attributes> lines;
    for (xmlNode* t : Elements(sat, "transponder")) lines.push_back(AttributesOf(t));
    return lines;
}

void CheckTarget(const List& list, const Sat& target, const ListUpdate& update, const SweptSpans& swept,
                 const std::vector<Carrier>& carriers) {
    const std::string& was = list.bytes;
    const std::string& now = update.bytes;
    const std::size_t tail = was.size() - target.end;
    Check(now.size() >= target.begin + tail && now.compare(0, target.begin, was, 0, target.begin) == 0 &&
              now.compare(now.size() - tail, tail, was, target.end, tail) == 0,
          "every byte outside the target sat stays");
    xmlDoc* doc = Parse(now.substr(target.begin, now.size() - tail - target.begin));
    Check(doc != nullptr, "the target sat is well-formed", now.substr(target.begin, 300));
    const std::vector<Attributes> lines = TransponderLines(xmlDocGetRootElement(doc));
    xmlFreeDoc(doc);
    std::vector<Attributes> outsideBefore, outsideAfter, inside;
    for (const Line& line : target.lines)
        if (!InSwept(line.attributes, swept)) outsideBefore.push_back(line.attributes);
    for (const Attributes& line : lines) (InSwept(line, swept) ? inside : outsideAfter).push_back(line);
    Check(outsideBefore == outsideAfter, "the lines outside the swept spans stay, in order");
    for (const Attributes& line : inside)
        Check(std::any_of(carriers.begin(), carriers.end(), [&](const Carrier& c) { return Near(line, c); }),
              "a line inside the spans is a carrier's");
    for (const Carrier& c : carriers)
        Check(std::any_of(lines.begin(), lines.end(), [&](const Attributes& line) { return Near(line, c); }),
              "every carrier has a line");
    std::size_t gone = 0;
    for (const Line& line : target.lines) {
        if (!InSwept(line.attributes, swept)) continue;
        const bool found = std::any_of(carriers.begin(), carriers.end(), [&](const Carrier& c) { return Near(line.attributes, c); });
        gone += found ? 0 : 1;
        const auto owner = NearestCarrier(line.attributes, carriers);
        if (!owner) continue;
        const bool same = Same(line.attributes, carriers[*owner]);
        auto match = std::find_if(inside.begin(), inside.end(), [&](const Attributes& a) {
            return same ? a == line.attributes : Kept(line.attributes, a, carriers[*owner]);
        });
        Check(match != inside.end(), same ? "a line the rule calls the same stays as it was"
                                          : "a changed line keeps what was not measured and what was known");
        inside.erase(match);
    }
    Check(update.counts.gone == gone, "gone counts the lines no carrier finds");
    Check(update.counts.transponders == lines.size(), "transponders counts the lines afterwards");
    Check(update.counts.transponders + update.counts.gone == target.lines.size() + update.counts.added,
          "the counts add up");
}

// Where a new sat belongs when the positions are in order: after those on its side.
std::size_t SortedPlace(const List& list, int position) {
    std::vector<int> positions;
    for (const Sat& sat : list.sats) positions.push_back(sat.position);
    if (std::is_sorted(positions.begin(), positions.end()))
        return std::count_if(positions.begin(), positions.end(), [&](int p) { return p < position; });
    if (std::is_sorted(positions.rbegin(), positions.rend()))
        return std::count_if(positions.begin(), positions.end(), [&](int p) { return p > position; });
    return positions.size();
}

void CheckNewSat(const List& list, const ListUpdate& update, int position, const std::vector<Carrier>& carriers) {
    const std::string& was = list.bytes;
    const std::string& now = update.bytes;
    std::size_t prefix = 0;
    while (prefix < was.size() && was[prefix] == now[prefix]) ++prefix;
    std::size_t suffix = 0;
    while (suffix < was.size() && was[was.size() - 1 - suffix] == now[now.size() - 1 - suffix]) ++suffix;
    Check(now.size() > was.size() && prefix + suffix >= was.size(), "a new sat is one insertion");
    xmlDoc* before = Parse(was);
    xmlDoc* after = Parse(now);
    Check(before && after, "both lists are well-formed");
    const auto old = Elements(xmlDocGetRootElement(before), "sat");
    const auto sats = Elements(xmlDocGetRootElement(after), "sat");
    Check(sats.size() == old.size() + 1, "one sat more");
    const std::size_t place = SortedPlace(list, position);
    for (std::size_t i = 0, j = 0; i < sats.size(); ++i) {
        if (i == place) continue;
        Check(Serialised(sats[i]) == Serialised(old[j++]), "every other sat as it was, in its order");
    }
    const std::vector<Attributes> lines = TransponderLines(sats[place]);
    Check(ParseOrbitalPosition(AttributesOf(sats[place])["position"]) == position, "the new sat at its place");
    Check(lines.size() == carriers.size(), "the new sat holds the carriers");
    for (std::size_t i = 0; i < lines.size(); ++i)
        Check(lines[i].count("frequency") && lines[i].at("frequency") == std::to_string(carriers[i].found.frequencyKHz),
              "the carriers in order");
    Check(update.counts.added == carriers.size() && update.counts.gone == 0, "all of them new");
    xmlFreeDoc(before);
    xmlFreeDoc(after);
}

void Generated(FuzzedDataProvider& in) {
    const int position = kPositions[in.ConsumeIntegralInRange(0, 6)];
    const SweptSpans swept = MakeSpans(in);
    const std::vector<Carrier> carriers = MakeCarriers(in, swept);
    const List list = MakeList(in);
    std::vector<FoundCarrier> found;
    for (const Carrier& c : carriers) found.push_back(c.found);
    const auto update = UpdateSatellitesList(list.bytes, {"New", position, found, swept});
    // Both checks below read the result with libxml2: the whole list for a new sat, and for an
    // update the target alone, all other bytes being the same as before.
    Check(update.has_value(), "a generated list is updated", list.bytes.substr(0, 300));
    const auto target = std::find_if(list.sats.begin(), list.sats.end(), [&](const Sat& s) { return s.position == position; });
    if (target == list.sats.end()) return CheckNewSat(list, *update, position, carriers);
    CheckTarget(list, *target, *update, swept, carriers);
}

// Bytes as they come: whatever libxml2 reads as a satellites list (no DOCTYPE, whose defaults
// and entities only a full reader knows) must come out as one with every other sat the same.
void Raw(FuzzedDataProvider& in) {
    const int position = kPositions[in.ConsumeIntegralInRange(0, 6)];
    const SweptSpans swept = MakeSpans(in);
    std::vector<FoundCarrier> found;
    for (const Carrier& c : MakeCarriers(in, swept)) found.push_back(c.found);
    const std::string bytes = in.ConsumeRemainingBytesAsString();
    // Another encoding than UTF-8 is no form an edit of the bytes can take, and a declaration
    // may give attributes and entities that only a full reader knows.
    const bool outOfReach = bytes.find('\0') != std::string::npos || bytes.starts_with("\xFE") ||
                               bytes.starts_with("\xFF") || bytes.find("<!") != std::string::npos;
    const auto update = UpdateSatellitesList(bytes, {"New", position, found, swept});
    xmlDoc* before = outOfReach ? nullptr : Parse(bytes);
    xmlNode* root = before ? xmlDocGetRootElement(before) : nullptr;
    if (!root || root->ns || xmlStrcmp(root->name, reinterpret_cast<const xmlChar*>("satellites")) != 0) {
        xmlFreeDoc(before);
        return;
    }
    Check(update.has_value(), "a list libxml2 reads is updated", bytes.substr(0, 300));
    xmlDoc* after = Parse(update->bytes);
    Check(after != nullptr, "the updated list is well-formed", update->bytes.substr(0, 300));
    std::vector<std::string> was, now;
    bool skipped = false;
    for (xmlNode* sat : Elements(root, "sat")) {
        const bool target = !skipped && ParseOrbitalPosition(NoNsAttribute(sat, "position")) == position;
        skipped = skipped || target;
        if (!target) was.push_back(Serialised(sat));
    }
    for (xmlNode* sat : Elements(xmlDocGetRootElement(after), "sat")) now.push_back(Serialised(sat));
    Check(now.size() == was.size() + 1, "one sat is the scan's");
    const auto extra = std::mismatch(was.begin(), was.end(), now.begin());
    now.erase(extra.second);
    Check(was == now, "every other sat as it was");
    xmlFreeDoc(before);
    xmlFreeDoc(after);
}

}  // namespace
}  // namespace veltra::fuzz

// A run makes many small strings and maps; ASan's default quarantine of 256 MB and its fill of
// each new block cost more than the run itself, so both are smaller here.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16:max_malloc_fill_size=0"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    if (in.ConsumeBool()) veltra::fuzz::Raw(in);
    else veltra::fuzz::Generated(in);
    return 0;
}
