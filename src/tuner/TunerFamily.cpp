// SPDX-License-Identifier: MIT
#include "tuner/TunerFamily.h"

#include <array>
#include <string>

namespace veltra {
namespace {

// Short aliases for the match kinds, so each table row below stays on one line.
constexpr MatchKind F = MatchKind::Fragment;
constexpr MatchKind N = MatchKind::FullName;

// Model numbers first, then the whole friendly names the drivers give each tuner; a card with
// several tuners has one entry per tuner. Full names come last so that they outrank fragments.
constexpr std::array<TunerModel, 48> kTunerModels{{
    {"6410", F, 19},
    {"6420", F, 22},
    {"6430", F, 25},
    {"6440", F, 9},
    {"6450", F, 8},
    {"Veltra 2100 DVB-S2 Tuner", N, 10},
    {"Veltra 2100R DVB-S2 Tuner", N, 40},
    {"Veltra 2200 DVB-S2 Tuner A", N, 17},
    {"Veltra 2200 DVB-S2 Tuner B", N, 18},
    {"Veltra 2310 DVB-S2 Tuner", N, 20},
    {"Veltra 2320 DVB-S2 Tuner", N, 21},
    {"Veltra 2330 DVB-S/S2 Tuner", N, 26},
    {"Veltra Orbiter DVB-S2 Tuner", N, 27},
    {"Veltra 3200 DVB-S2 Tuner A", N, 28},
    {"Veltra 3200 DVB-S2 Tuner B", N, 29},
    {"Veltra 3210 DVB-S2 Tuner A", N, 30},
    {"Veltra 3210 DVB-S2 Tuner B", N, 31},
    {"Veltra 3220 DVB-S2X Tuner A", N, 32},
    {"Veltra 3220 DVB-S2X Tuner B", N, 33},
    {"Veltra 3230 DVB-S2X Tuner A", N, 34},
    {"Veltra 3230 DVB-S2X Tuner B", N, 35},
    {"Veltra 3400 DVB-S2 Tuner A", N, 36},
    {"Veltra 3400 DVB-S2 Tuner B", N, 37},
    {"Veltra 3400 DVB-S2 Tuner C", N, 38},
    {"Veltra 3400 DVB-S2 Tuner D", N, 39},
    {"Veltra 3240 DVB-S2/T2 Tuner A", N, 41},
    {"Veltra 3240 DVB-S2/T2 Tuner B", N, 42},
    {"Veltra 4400 DVB-S2 Tuner 0", N, 44},
    {"Veltra 4400 DVB-S2 Tuner 1", N, 45},
    {"Veltra 4400 DVB-S2 Tuner 2", N, 46},
    {"Veltra 4400 DVB-S2 Tuner 3", N, 47},
    {"Veltra 4410 DVB-S2X Tuner 0", N, 48},
    {"Veltra 4410 DVB-S2X Tuner 1", N, 49},
    {"Veltra 4410 DVB-S2X Tuner 2", N, 50},
    {"Veltra 4410 DVB-S2X Tuner 3", N, 51},
    {"Veltra 4200 DVB-S2 Tuner 0", N, 52},
    {"Veltra 4200 DVB-S2 Tuner 1", N, 53},
    {"Veltra 4420 DVB-S2 Tuner 0", N, 54},
    {"Veltra 4420 DVB-S2 Tuner 1", N, 55},
    {"Veltra 4420 DVB-S2 Tuner 2", N, 56},
    {"Veltra 4420 DVB-S2 Tuner 3", N, 57},
    {"Veltra 4210 DVB-S2 Tuner 0", N, 58},
    {"Veltra 4210 DVB-S2 Tuner 1", N, 59},
    {"Veltra 4220 DVB-S2X Tuner A", N, 60},
    {"Veltra 4230 DVB-S2 Tuner 0", N, 61},
    {"Veltra 4230 DVB-S2 Tuner 1", N, 62},
    {"Veltra 4240 DVB-S2/C Tuner 0", N, 41},
    {"Veltra 4240 DVB-S2/C Tuner 1", N, 42},
}};

// ASCII letters only, as the C locale lowers them; other bytes stay as they are.
std::string LowerAscii(std::string_view text) {
    // Works on a copy and changes only the bytes 'A' to 'Z', so a byte of 0x80 and above, such as
    // part of a UTF-8 sequence, passes through unchanged; for example "Card 6410 PCIe" becomes
    // "card 6410 pcie".
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// A fragment is compared with the lowered name, so a fragment pattern must itself be written in
// lower case or it can never match; a full name is compared with the original name, so its case
// must agree exactly. Both are substring searches, so a full name also matches inside a longer
// name.
bool Matches(const TunerModel& model, std::string_view name, const std::string& lower) {
    const std::string_view haystack = model.kind == MatchKind::Fragment ? std::string_view(lower) : name;
    return haystack.find(model.pattern) != std::string_view::npos;
}

}  // namespace

// A view of the static table, so it stays valid for the whole run and always spans the 48 entries
// in test order.
std::span<const TunerModel> TunerModelTable() { return kTunerModels; }

// Every entry is tested with no early exit, so the last match decides. For example, a name holding
// both "6440" and "Veltra 2310 DVB-S2 Tuner" gives 20, not 9. An empty name matches nothing and
// gives 0.
int GetTunerFamily(std::string_view friendlyName) {
    const std::string lower = LowerAscii(friendlyName);
    int family = 0;
    for (const TunerModel& model : kTunerModels) {
        if (Matches(model, friendlyName, lower)) family = model.family;
    }
    return family;
}

// When the origin carries a family, that value is returned as it is, even 0, and the name is not
// looked at.
int DeviceFamily(std::string_view friendlyName, const DeviceOrigin& origin) {
    return origin.family ? *origin.family : GetTunerFamily(friendlyName);
}

}  // namespace veltra
