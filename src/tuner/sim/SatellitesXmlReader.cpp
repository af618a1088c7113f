// SPDX-License-Identifier: MIT
#include <pugixml.hpp>

#include <limits>

#include "core/InputLimits.h"
#include "tuner/sim/SatelliteFileText.h"

namespace veltra::sim {
namespace {

// The attribute codes of the common set-top-box satellites.xml.
constexpr CodeEntry<Polarization> kPolarizations[] = {
    {"0", Polarization::Horizontal},
    {"1", Polarization::Vertical},
    {"2", Polarization::CircularLeft},
    {"3", Polarization::CircularRight},
};

// The codes are 0 to 10 and 15, so any other value, such as 11, fails the transponder as unknown.
// A transponder with no fec_inner attribute gets Auto through the fallback passed in
// ReadTransponder.
constexpr CodeEntry<CodeRate> kFecInner[] = {
    {"0", CodeRate::Auto},  {"1", CodeRate::R1_2}, {"2", CodeRate::R2_3},  {"3", CodeRate::R3_4},
    {"4", CodeRate::R5_6},  {"5", CodeRate::R7_8}, {"6", CodeRate::R8_9},  {"7", CodeRate::R3_5},
    {"8", CodeRate::R4_5},  {"9", CodeRate::R9_10}, {"10", CodeRate::R6_7}, {"15", CodeRate::None},
};

// Only two system codes exist, so any other value fails the transponder. A missing attribute falls
// back to DvbS.
constexpr CodeEntry<DeliverySystem> kSystems[] = {
    {"0", DeliverySystem::DvbS},
    {"1", DeliverySystem::DvbS2},
};

// A missing modulation attribute falls back to Auto, while a present value outside 0 to 5 fails
// the transponder.
constexpr CodeEntry<Modulation> kModulations[] = {
    {"0", Modulation::Auto},  {"1", Modulation::Qpsk},   {"2", Modulation::Psk8},
    {"3", Modulation::Qam16}, {"4", Modulation::Apsk16}, {"5", Modulation::Apsk32},
};

// The reader holds references to the caller's path and text, so both must outlive it.
// ParseSatellitesXml uses it as a temporary for a single Read.
class XmlReader {
public:
    XmlReader(const std::string& path, const std::string& text) : m_path(path), m_text(text) {}

    Expected<Satellite> Read(std::optional<std::int32_t> position);

private:
    Expected<Carrier> ReadTransponder(const pugi::xml_node& node) const;
    std::optional<std::int64_t> Number(const pugi::xml_node& node, const char* name,
                                       std::int64_t low, std::int64_t high,
                                       std::string& error) const;
    template <typename T, std::size_t N>
    std::optional<T> Coded(const pugi::xml_node& node, const char* name,
                           const CodeEntry<T> (&table)[N], std::optional<T> fallback,
                           std::string& error) const;
    pugi::xml_node FindSat(const pugi::xml_node& root, std::optional<std::int32_t> position) const;
    std::string ErrorAt(const pugi::xml_node& node, std::string_view what) const;

    const std::string& m_path;
    const std::string& m_text;
};

// Every step that fails returns at once with a message that names the file, so a failed read never
// gives a partly filled Satellite.
Expected<Satellite> XmlReader::Read(std::optional<std::int32_t> position) {
    if (NestedDeeperThan(m_text))
        return Expected<Satellite>::Failure(FileError(m_path, 0, TooDeepReason()));
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(m_text.data(), m_text.size());
    if (!parsed) {
        // The parser reports a byte offset, and this turns it into a 1-based line so the message
        // points at the bad spot.
        const int line = LineOfOffset(m_text, static_cast<std::size_t>(parsed.offset));
        return Expected<Satellite>::Failure(
            FileError(m_path, line, std::string("not well-formed XML: ") + parsed.description()));
    }
    // The <satellites> element must be a top-level element of the document; nested deeper, it is
    // not found.
    const pugi::xml_node root = document.child("satellites");
    if (!root) return Expected<Satellite>::Failure(FileError(m_path, 0, "no <satellites> element"));
    const pugi::xml_node sat = FindSat(root, position);
    if (!sat) {
        // With a position, the message reads, for example, "no <sat> with position 192".
        const std::string what = position ? "no <sat> with position " + std::to_string(*position)
                                          : std::string("no <sat> element");
        return Expected<Satellite>::Failure(FileError(m_path, 0, what));
    }
    Satellite satellite;
    satellite.name = sat.attribute("name").value();
    // A missing or non-numeric position attribute gives 0 instead of failing.
    satellite.position = static_cast<std::int32_t>(ParseInteger(sat.attribute("position").value()).value_or(0));
    // The first transponder that fails stops the whole read, and its message is returned
    // unchanged.
    for (const pugi::xml_node& node : sat.children("transponder")) {
        Expected<Carrier> carrier = ReadTransponder(node);
        if (!carrier) return Expected<Satellite>::Failure(carrier.Error());
        satellite.carriers.push_back(*carrier);
    }
    return satellite;
}

// Without a position, the first <sat> is taken whatever its position. With one, the first <sat>
// whose position parses to that number is taken. A <sat> with an unparsable position never
// matches, because an empty optional never equals a value.
pugi::xml_node XmlReader::FindSat(const pugi::xml_node& root,
                                  std::optional<std::int32_t> position) const {
    if (!position) return root.child("sat");
    for (const pugi::xml_node& sat : root.children("sat")) {
        if (ParseInteger(sat.attribute("position").value()) == *position) return sat;
    }
    return {};
}

// All six attributes are read before the check, and each reader writes `error` only while it is
// empty. So the message names the first problem in this order: frequency, symbol_rate,
// polarization, fec_inner, system, modulation. Every reader that yields no value also sets
// `error`, so an empty `error` means all six values are present and the dereferences below are
// valid.
Expected<Carrier> XmlReader::ReadTransponder(const pugi::xml_node& node) const {
    std::string error;
    Carrier carrier;
    // The bounds keep each value within its Carrier field, so the casts below cannot wrap:
    // frequency is 1 to INT32_MAX kHz and the symbol rate is 1 to UINT32_MAX. Zero fails both.
    const auto frequency = Number(node, "frequency", 1, std::numeric_limits<std::int32_t>::max(), error);
    const auto symbolRate = Number(node, "symbol_rate", 1, std::numeric_limits<std::uint32_t>::max(), error);
    // Polarization has no fallback, so a transponder without it fails with "missing attribute
    // polarization".
    const auto polarization = Coded<Polarization>(node, "polarization", kPolarizations, std::nullopt, error);
    const auto fec = Coded<CodeRate>(node, "fec_inner", kFecInner, CodeRate::Auto, error);
    const auto system = Coded<DeliverySystem>(node, "system", kSystems, DeliverySystem::DvbS, error);
    const auto modulation = Coded<Modulation>(node, "modulation", kModulations, Modulation::Auto, error);
    // The message carries the line of the <transponder> element, not the line of the attribute.
    if (!error.empty()) return Expected<Carrier>::Failure(ErrorAt(node, error));
    carrier.frequencyKHz = static_cast<std::int32_t>(*frequency);
    carrier.symbolRate = static_cast<std::uint32_t>(*symbolRate);
    carrier.polarization = *polarization;
    carrier.fec = *fec;
    carrier.system = *system;
    carrier.modulation = *modulation;
    return carrier;
}

// Required attribute in [low, high]; the first problem found is kept in `error`.
std::optional<std::int64_t> XmlReader::Number(const pugi::xml_node& node, const char* name,
                                              std::int64_t low, std::int64_t high,
                                              std::string& error) const {
    const pugi::xml_attribute attribute = node.attribute(name);
    const std::string_view text = attribute.value();
    const auto value = ParseInteger(text);
    // For example, frequency="0" is below the low bound of 1 and gives "bad frequency '0'". A
    // missing attribute reads as empty text and gives "missing attribute frequency".
    if (value && *value >= low && *value <= high) return value;
    if (error.empty()) {
        error = attribute ? "bad " + std::string(name) + " '" + std::string(text) + "'"
                          : "missing attribute " + std::string(name);
    }
    return std::nullopt;
}

template <typename T, std::size_t N>
std::optional<T> XmlReader::Coded(const pugi::xml_node& node, const char* name,
                                  const CodeEntry<T> (&table)[N], std::optional<T> fallback,
                                  std::string& error) const {
    const pugi::xml_attribute attribute = node.attribute(name);
    // The fallback applies only when the attribute is absent. A present but empty attribute is
    // looked up, matches no code and is reported as unknown.
    if (!attribute && fallback) return fallback;
    const auto value = FindCode(table, attribute.value());
    if (value) return value;
    if (error.empty()) {
        error = attribute ? "unknown " + std::string(name) + " '" + attribute.value() + "'"
                          : "missing attribute " + std::string(name);
    }
    return std::nullopt;
}

std::string XmlReader::ErrorAt(const pugi::xml_node& node, std::string_view what) const {
    const std::ptrdiff_t offset = node.offset_debug();
    const int line = offset < 0 ? 0 : LineOfOffset(m_text, static_cast<std::size_t>(offset));
    return FileError(m_path, line, what);
}

}  // namespace

Expected<Satellite> ParseSatellitesXml(const std::string& path, const std::string& text,
                                       std::optional<std::int32_t> position) {
    return XmlReader(path, text).Read(position);
}

}  // namespace veltra::sim
