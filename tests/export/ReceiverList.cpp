// SPDX-License-Identifier: MIT
// Reads lists with the platform's XML layer, so the Windows tests read what the system's DOM
// wrote.
#include "export/ReceiverList.h"

#include <cctype>
#include <map>
#include <sstream>

#include "export/PlatformXmlParse.h"

namespace veltra::test {
namespace {

using Codes = std::map<std::string, std::string>;

// XML attribute codes mapped to the readable names that ReceivedText joins. A code missing from a
// table makes the whole transponder unreadable.
const Codes kXmlPolarisations = {{"0", "H"}, {"1", "V"}, {"2", "L"}, {"3", "R"}};
const Codes kXmlFec = {{"0", "auto"}, {"1", "1/2"}, {"2", "2/3"}, {"3", "3/4"}, {"4", "5/6"},
                       {"5", "7/8"},  {"6", "8/9"}, {"7", "3/5"}, {"8", "4/5"}, {"9", "9/10"},
                       {"10", "6/7"}, {"15", "none"}};
const Codes kXmlSystems = {{"0", "DVB-S"}, {"1", "S2"}};
const Codes kXmlModulations = {{"0", "auto"},   {"1", "QPSK"},   {"2", "8PSK"},
                               {"3", "QAM16"},  {"4", "16APSK"}, {"5", "32APSK"}};

// The ini's own codes for the same fields. Here an absent field has no default, because an ini
// carrier line must hold all six.
const Codes kIniPolarisations = {{"H", "H"}, {"V", "V"}, {"L", "L"}, {"R", "R"}};
const Codes kIniFec = {{"12", "1/2"}, {"23", "2/3"}, {"34", "3/4"}, {"35", "3/5"},
                       {"45", "4/5"}, {"56", "5/6"}, {"67", "6/7"}, {"78", "7/8"},
                       {"89", "8/9"}, {"910", "9/10"}, {"AUTO", "auto"}};
const Codes kIniSystems = {{"DVB-S", "DVB-S"}, {"S2", "S2"}};
const Codes kIniModulations = {{"QPSK", "QPSK"}, {"8PSK", "8PSK"}, {"16APSK", "16APSK"},
                               {"32APSK", "32APSK"}, {"AUTO", "auto"}};

// Accepts an optional leading minus and then digits only, so "+5", "-" and "" give nothing. The
// 15-character cap keeps std::stoll within range.
std::optional<long long> Number(const std::string& text) {
    const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() == start || text.size() > 15) return std::nullopt;
    for (std::size_t i = start; i < text.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(text[i])) == 0) return std::nullopt;
    }
    return std::stoll(text);
}

// An absent field gives `absent` when one is passed, or nothing otherwise. A present value outside
// `codes` always gives nothing, so fec_inner="11" fails even though FEC has a default.
std::optional<std::string> Code(const Codes& codes, const std::optional<std::string>& text,
                                const char* absent) {
    if (!text) return absent ? std::optional<std::string>(absent) : std::nullopt;
    const auto found = codes.find(*text);
    return found == codes.end() ? std::nullopt : std::optional(found->second);
}

// Frequency and symbol rate must be present and numeric, and polarisation has no default. The
// other three fall back to auto, DVB-S and QPSK.
std::optional<std::string> Transponder(XMLParse& xml, XMLNode t) {
    const auto frequency = Number(xml.GetAttribute(t, "frequency").value_or(""));
    const auto rate = Number(xml.GetAttribute(t, "symbol_rate").value_or(""));
    const auto pol = Code(kXmlPolarisations, xml.GetAttribute(t, "polarization"), nullptr);
    const auto fec = Code(kXmlFec, xml.GetAttribute(t, "fec_inner"), "auto");
    const auto system = Code(kXmlSystems, xml.GetAttribute(t, "system"), "DVB-S");
    const auto modulation = Code(kXmlModulations, xml.GetAttribute(t, "modulation"), "QPSK");
    if (!frequency || !rate || !pol || !fec || !system || !modulation) return std::nullopt;
    return ReceivedText(*frequency, *rate, *pol, *fec, *system, *modulation);
}

// Because std::getline is used, a trailing separator adds no empty last part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
    return parts;
}

// The fields run frequency, polarisation, symbol rate, FEC, system, modulation. Frequency and rate
// are multiplied by 1000, so "11362,H,22000,23,S2,8PSK" reads as
// "11362000/22000000/H/2/3/S2/8PSK".
std::optional<std::string> IniCarrier(const std::string& value) {
    const auto f = Split(value, ',');
    if (f.size() != 6) return std::nullopt;
    const auto frequency = Number(f[0]);
    const auto rate = Number(f[2]);
    const auto pol = Code(kIniPolarisations, f[1], nullptr);
    const auto fec = Code(kIniFec, f[3], nullptr);
    const auto system = Code(kIniSystems, f[4], nullptr);
    const auto modulation = Code(kIniModulations, f[5], nullptr);
    if (!frequency || !rate || !pol || !fec || !system || !modulation) return std::nullopt;
    return ReceivedText(*frequency * 1000, *rate * 1000, *pol, *fec, *system, *modulation);
}

// One "key=value" line of the ini into the satellite; false when the rules cannot read it.
bool IniLine(const std::string& section, const std::string& line, ReceivedSat& sat,
             std::optional<long long>& count) {
    // A line without '=' fails the whole read.
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) return false;
    const std::string key = line.substr(0, equals);
    const std::string value = line.substr(equals + 1);
    if (section == "SATTYPE") {
        // Key "2" names the satellite. Every other key of this section except "1" is accepted and
        // ignored.
        if (key == "2") sat.name = value;
        if (key != "1") return true;
        const auto tenths = Number(value);
        // The position must be exactly four digits below 3600. Values above 1800 are west: "2550"
        // gives 2550 - 3600 = -1050, while "1800" stays 1800.
        if (!tenths || value.size() != 4 || *tenths >= 3600) return false;
        sat.position = static_cast<int>(*tenths > 1800 ? *tenths - 3600 : *tenths);
        return true;
    }
    // This branch covers every other section, including lines before the first header. There key
    // "0" holds the carrier count, which ReadReceiverIni checks once all lines are read.
    if (key == "0") return (count = Number(value)).has_value();
    const auto carrier = IniCarrier(value);
    // Carrier keys must run 1, 2, 3 and so on in file order, so a gap, a repeat or key "0" written
    // twice out of place fails.
    if (!carrier || Number(key) != static_cast<long long>(sat.carriers.size()) + 1) return false;
    sat.carriers.push_back(*carrier);
    return true;
}

}  // namespace

std::string ReceivedText(long long frequencyKHz, long long symbolRate, const std::string& pol,
                         const std::string& fec, const std::string& system,
                         const std::string& modulation) {
    return std::to_string(frequencyKHz) + "/" + std::to_string(symbolRate) + "/" + pol + "/" +
           fec + "/" + system + "/" + modulation;
}

// The platform's parser is used, so the list is read the way the system DOM sees it. The root must
// be "satellites". One sat without a numeric position, or one unreadable transponder, discards the
// whole list.
std::optional<std::vector<ReceivedSat>> ReadReceiverXml(const std::filesystem::path& file) {
    auto xml = MakePlatformXmlParse();
    if (!xml->Load(file)) return std::nullopt;
    const XMLNode root = xml->Find({}, "satellites");
    if (!root) return std::nullopt;
    std::vector<ReceivedSat> sats;
    for (XMLNode sat = xml->Find(root, "sat"); sat; sat = xml->FindNext(sat, "sat")) {
        // The sat is appended before its position is checked, but on failure the function returns
        // nothing, so a half-read entry is never seen.
        ReceivedSat& received = sats.emplace_back();
        received.name = xml->GetAttribute(sat, "name").value_or("");
        const auto position = Number(xml->GetAttribute(sat, "position").value_or(""));
        if (!position) return std::nullopt;
        received.position = static_cast<int>(*position);
        for (XMLNode t = xml->Find(sat, "transponder"); t; t = xml->FindNext(t, "transponder")) {
            const auto carrier = Transponder(*xml, t);
            if (!carrier) return std::nullopt;
            received.carriers.push_back(*carrier);
        }
    }
    return sats;
}

std::optional<ReceivedSat> ReadReceiverIni(const std::string& bytes) {
    ReceivedSat sat;
    std::string section;
    std::optional<long long> count;
    for (std::string line : Split(bytes, '\n')) {
        // Split drops only the part after a final '\n', so every line, the last included, must end
        // in CR LF. An empty line with no CR also fails.
        if (line.empty() || line.back() != '\r') return std::nullopt;  // CR LF lines only
        line.pop_back();
        // The CR is already removed here, so a blank CR LF line and a ';' comment are both
        // skipped.
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
        } else if (!IniLine(section, line, sat, count)) {
            return std::nullopt;
        }
    }
    // A missing count also fails: nullopt never equals a size, even zero.
    if (count != static_cast<long long>(sat.carriers.size())) return std::nullopt;
    return sat;
}

}  // namespace veltra::test
