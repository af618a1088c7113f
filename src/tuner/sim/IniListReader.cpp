// SPDX-License-Identifier: MIT
#include <vector>

#include "tuner/sim/SatelliteFileText.h"

namespace veltra::sim {
namespace {

constexpr CodeEntry<Polarization> kPolarizations[] = {
    {"H", Polarization::Horizontal},
    {"V", Polarization::Vertical},
    {"L", Polarization::CircularLeft},
    {"R", Polarization::CircularRight},
};

// FEC written as its digits: "34" is 3/4, "910" is 9/10.
constexpr CodeEntry<CodeRate> kFecDigits[] = {
    {"14", CodeRate::R1_4}, {"13", CodeRate::R1_3}, {"25", CodeRate::R2_5},
    {"12", CodeRate::R1_2}, {"35", CodeRate::R3_5}, {"23", CodeRate::R2_3},
    {"34", CodeRate::R3_4}, {"45", CodeRate::R4_5}, {"56", CodeRate::R5_6},
    {"67", CodeRate::R6_7}, {"78", CodeRate::R7_8}, {"89", CodeRate::R8_9},
    {"910", CodeRate::R9_10}, {"AUTO", CodeRate::Auto},
};

// "S2" and "DVB-S2" are two spellings of one system.
constexpr CodeEntry<DeliverySystem> kSystems[] = {
    {"DVB-S", DeliverySystem::DvbS},
    {"S2", DeliverySystem::DvbS2},
    {"DVB-S2", DeliverySystem::DvbS2},
};

// Both "16QAM" and "QAM16" are accepted for the same modulation.
constexpr CodeEntry<Modulation> kModulations[] = {
    {"QPSK", Modulation::Qpsk},     {"8PSK", Modulation::Psk8},     {"16APSK", Modulation::Apsk16},
    {"32APSK", Modulation::Apsk32}, {"16QAM", Modulation::Qam16},   {"QAM16", Modulation::Qam16},
    {"AUTO", Modulation::Auto},
};

// Positions are in tenths of a degree: 3600 is the full circle and 1800 is 180 degrees.
constexpr std::int64_t kFullCircleTenths = 3600;
constexpr std::int64_t kHalfCircleTenths = 1800;
constexpr std::size_t kShortFields = 3;  // MHz, polarisation, kS/s: the lists this tool writes
constexpr std::size_t kFullFields = 6;   // ... FEC, system, modulation

// Always returns at least one field: an empty value gives one empty field, and "a,,b" gives three
// with an empty middle. At the last field, comma is npos, so substr takes the rest.
std::vector<std::string_view> SplitFields(std::string_view value) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t comma = value.find(',', start);
        fields.push_back(Trim(value.substr(start, comma - start)));
        if (comma == std::string_view::npos) return fields;
        start = comma + 1;
    }
}

// "8PSK ACM/VCM": the suffix tells how the carrier is run, not what it is.
std::string_view FirstWord(std::string_view text) { return text.substr(0, text.find(' ')); }

// Holds the path by reference and the text as a view, so both must outlive the reader.
// ParseIniTransponderList uses it within a single expression.
class IniReader {
public:
    // A UTF-8 byte-order mark is skipped once, before the first line, so it does not spoil the
    // first key or section.
    IniReader(const std::string& path, std::string_view text)
        : m_path(path), m_text(SkipByteOrderMark(text)) {}

    Expected<Satellite> Read();

private:
    std::string ReadLine(std::string_view line);
    std::string ReadSatType(std::string_view key, std::string_view value);
    std::string ReadDvb(std::string_view key, std::string_view value);
    std::string ReadCarrier(std::string_view value);
    std::string ReadDetails(const std::vector<std::string_view>& fields, Carrier& carrier);

    const std::string& m_path;
    std::string_view m_text;
    std::string m_section;
    bool m_sawDvb = false;
    Satellite m_satellite;
};

Expected<Satellite> IniReader::Read() {
    int lineNumber = 0;
    for (std::size_t start = 0; start < m_text.size();) {
        const std::size_t end = std::min(m_text.find('\n', start), m_text.size());
        ++lineNumber;
        // Trimming also removes the '\r' of CRLF line ends.
        const std::string error = ReadLine(Trim(m_text.substr(start, end - start)));
        if (!error.empty()) return Expected<Satellite>::Failure(FileError(m_path, lineNumber, error));
        start = end + 1;
    }
    if (!m_sawDvb) return Expected<Satellite>::Failure(FileError(m_path, 0, "no [DVB] section"));
    return m_satellite;
}

// Returns what is wrong with the line, or nothing.
std::string IniReader::ReadLine(std::string_view line) {
    // Blank lines and lines starting with ';' are comments.
    if (line.empty() || line.front() == ';') return {};
    if (line.front() == '[') {
        // A lone "[" fails here, because its last character is '[' itself. "[]" sets an empty
        // section name.
        if (line.back() != ']') return "unterminated section header";
        m_section = std::string(Trim(line.substr(1, line.size() - 2)));
        // Sticky and case-insensitive: once any [DVB] or [dvb] header appears, the file counts as
        // having one, even if the section is empty.
        m_sawDvb = m_sawDvb || EqualsIgnoringCase(m_section, "DVB");
        return {};
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return "expected key=value";
    const std::string_view key = Trim(line.substr(0, equals));
    const std::string_view value = Trim(line.substr(equals + 1));
    // Keys in every other section are ignored, as are keys before the first header.
    if (EqualsIgnoringCase(m_section, "SATTYPE")) return ReadSatType(key, value);
    if (EqualsIgnoringCase(m_section, "DVB")) return ReadDvb(key, value);
    return {};
}

std::string IniReader::ReadSatType(std::string_view key, std::string_view value) {
    // Key 2 is the name and key 1 the position; any other key is ignored.
    if (key == "2") m_satellite.name = std::string(value);
    if (key != "1") return {};
    const auto tenths = ParseInteger(value);
    if (!tenths || *tenths < 0 || *tenths > kFullCircleTenths) {
        return "bad position '" + std::string(value) + "'";
    }
    // West longitudes are written as 3600 minus the tenths.
    m_satellite.position = static_cast<std::int32_t>(
        *tenths > kHalfCircleTenths ? *tenths - kFullCircleTenths : *tenths);
    return {};
}

std::string IniReader::ReadDvb(std::string_view key, std::string_view value) {
    const auto number = ParseInteger(key);
    // Entry 0 is the count and every positive number is a carrier. Numbers are not checked against
    // the count or for repeats, so duplicates are all added, in file order.
    if (!number || *number < 0) return "bad entry number '" + std::string(key) + "'";
    if (*number > 0) return ReadCarrier(value);
    const auto count = ParseInteger(value);  // informative only: the entries are what count
    if (!count || *count < 0) return "bad count '" + std::string(value) + "'";
    return {};
}

std::string IniReader::ReadCarrier(std::string_view value) {
    const std::vector<std::string_view> fields = SplitFields(value);
    // Four or five fields are refused along with every other count than three or six.
    if (fields.size() != kShortFields && fields.size() != kFullFields) {
        return "expected MHz,polarisation,kS/s[,FEC,system,modulation], got '" +
               std::string(value) + "'";
    }
    Carrier carrier;
    const auto mhz = ParseInteger(fields[0]);
    // Limits keep the later multiplications in range: 2000000 MHz is 2000000000 kHz, under the
    // int32 maximum, and 4000000 kS/s is 4000000000 S/s, under the uint32 maximum.
    if (!mhz || *mhz <= 0 || *mhz > 2'000'000) return "bad frequency '" + std::string(fields[0]) + "'";
    const auto polarization = FindCode(kPolarizations, fields[1]);
    if (!polarization) return "unknown polarisation '" + std::string(fields[1]) + "'";
    const auto kilo = ParseInteger(fields[2]);
    if (!kilo || *kilo <= 0 || *kilo > 4'000'000) return "bad symbol rate '" + std::string(fields[2]) + "'";
    carrier.frequencyKHz = static_cast<std::int32_t>(*mhz * 1000);
    carrier.polarization = *polarization;
    carrier.symbolRate = static_cast<std::uint32_t>(*kilo * 1000);
    // The three-field form leaves FEC, system and modulation at the carrier's defaults.
    if (fields.size() == kFullFields) {
        if (std::string error = ReadDetails(fields, carrier); !error.empty()) return error;
    }
    // A carrier is added only after every field of it has been read without error.
    m_satellite.carriers.push_back(carrier);
    return {};
}

std::string IniReader::ReadDetails(const std::vector<std::string_view>& fields, Carrier& carrier) {
    const auto fec = FindCode(kFecDigits, fields[3]);
    if (!fec) return "unknown FEC '" + std::string(fields[3]) + "'";
    const auto system = FindCode(kSystems, fields[4]);
    if (!system) return "unknown system '" + std::string(fields[4]) + "'";
    // Only the first word is looked up, so "8PSK ACM/VCM" reads as 8PSK. The error message quotes
    // the whole field.
    const auto modulation = FindCode(kModulations, FirstWord(fields[5]));
    if (!modulation) return "unknown modulation '" + std::string(fields[5]) + "'";
    carrier.fec = *fec;
    carrier.system = *system;
    carrier.modulation = *modulation;
    return {};
}

}  // namespace

// Parses text already in memory. The path is used only to name the file in error messages.
Expected<Satellite> ParseIniTransponderList(const std::string& path, std::string_view text) {
    return IniReader(path, text).Read();
}

Expected<Satellite> LoadIniTransponderList(const std::string& path) {
    // File errors such as a missing file or an oversized one come back unchanged and carry the
    // path.
    const Expected<std::string> text = ReadTextFile(path);
    if (!text) return Expected<Satellite>::Failure(text.Error());
    return ParseIniTransponderList(path, *text);
}

}  // namespace veltra::sim
