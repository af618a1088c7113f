// SPDX-License-Identifier: MIT
#include "export/ListedTransponder.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <cstdlib>
#include <string>

#include "export/StandardCodes.h"
#include "export/XmlTags.h"

namespace veltra {
namespace {

// The 2 MHz window within which a measured carrier is taken as a listed transponder.
constexpr std::int64_t kSameTransponderKHz = 2000;
// A measured rate this close to the listed one is the same rate: tuners estimate it to a few
// kS/s, while a transponder that really changes moves by far more (27500 to 30000 kS/s).
constexpr std::int64_t kSameRatePerMille = 10;
// The code the lists write for a FEC or modulation nobody knows.
constexpr int kAutoCode = 0;

// Only spaces are trimmed, and a leading '+' is skipped because from_chars refuses it; the rest
// must be all digits, so " +27500 " gives 27500 while "27500kS" or an all-blank value gives
// nothing.
std::optional<std::int64_t> Number(std::string_view tag, std::string_view name) {
    const auto text = XmlTagAttribute(tag, name);
    if (!text) return std::nullopt;
    std::size_t begin = text->find_first_not_of(' ');
    const std::size_t end = text->find_last_not_of(' ') + 1;
    if (begin == std::string::npos) return std::nullopt;
    if ((*text)[begin] == '+') ++begin;
    std::int64_t value = 0;
    const auto [past, error] = std::from_chars(text->data() + begin, text->data() + end, value);
    if (error != std::errc() || past != text->data() + end) return std::nullopt;
    return value;
}

// A number beyond the range of int is treated as missing, not truncated.
std::optional<int> Code(std::string_view tag, std::string_view name) {
    const auto value = Number(tag, name);
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*value);
}

// A code of 0 ("auto") names no value and so is treated as not known.
std::optional<int> Known(std::optional<int> code) {
    return code && *code != kAutoCode ? code : std::nullopt;
}

// A side that is not known never makes a difference.
bool Differ(const std::optional<int>& a, const std::optional<int>& b) { return a && b && *a != *b; }

// In doubles, so that no number a file can hold overflows.
bool RateDiffers(const std::optional<std::int64_t>& was, const std::optional<std::int64_t>& now) {
    if (!was || !now) return false;
    const double a = static_cast<double>(*was);
    const double b = static_cast<double>(*now);
    // The difference is compared with 1 % of the larger rate: 27500 against 27800 differs (300000
    // > 278000), 27500 against 27700 does not (200000 < 277000).
    return std::fabs(a - b) * 1000.0 > static_cast<double>(kSameRatePerMille) * std::fmax(a, b);
}

// In unsigned arithmetic and saturated, for numbers a file may hold at the ends of their range.
std::int64_t Distance(std::int64_t a, std::int64_t b) {
    const auto ua = static_cast<std::uint64_t>(a);
    const auto ub = static_cast<std::uint64_t>(b);
    // Unsigned subtraction of the larger minus the smaller is exact; INT64_MAX against INT64_MIN
    // gives 2^64 - 1, which saturates to INT64_MAX.
    const std::uint64_t difference = a >= b ? ua - ub : ub - ua;
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return static_cast<std::int64_t>(difference > kMax ? kMax : difference);
}

}  // namespace

ListedTransponder ListedTransponder::OfTag(std::string_view tag) {
    // Polarization and system keep a read 0; only FEC and modulation treat 0 as unknown.
    return {Number(tag, "frequency"), Number(tag, "symbol_rate"), Code(tag, "polarization"),
            Known(Code(tag, "fec_inner")), Code(tag, "system"), Known(Code(tag, "modulation"))};
}

ListedTransponder ListedTransponder::OfCarrier(const FoundCarrier& carrier) {
    const XmlCodes codes = XmlCodesOf(carrier);
    // Frequency and polarization are always set here, which FoundAgainAs relies on when it reads a
    // measured frequency.
    const bool systemKnown = carrier.mode.system != DeliverySystem::Unknown;
    return {carrier.frequencyKHz, static_cast<std::int64_t>(carrier.symbolRate), codes.polarization,
            Known(codes.fecInner), systemKnown ? std::optional<int>(codes.system) : std::nullopt,
            Known(codes.modulation)};
}

TransponderChange ChangeOf(const ListedTransponder& listed, const ListedTransponder& measured) {
    // Frequency and polarization are not compared: the match by FoundAgainAs already stands for
    // them.
    return {RateDiffers(listed.symbolRate, measured.symbolRate), Differ(listed.fec, measured.fec),
            Differ(listed.system, measured.system), Differ(listed.modulation, measured.modulation)};
}

std::vector<std::optional<std::size_t>> FoundAgainAs(const std::vector<ListedTransponder>& listed,
                                                     const std::vector<ListedTransponder>& measured) {
    std::vector<std::optional<std::size_t>> owners(listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const ListedTransponder& line = listed[i];
        // A line missing its frequency or polarization is never matched.
        if (!line.frequencyKHz || !line.polarization) continue;
        // Starting at 2001 admits a distance of exactly 2000 kHz.
        std::int64_t best = kSameTransponderKHz + 1;  // nearer than this, or none
        for (std::size_t c = 0; c < measured.size(); ++c) {
            if (measured[c].polarization != line.polarization) continue;
            const std::int64_t distance = Distance(*measured[c].frequencyKHz, *line.frequencyKHz);
            // Strict "less than" keeps the first of two equally near carriers: for a line at
            // 11000000 kHz, carriers at 11001500 and 10998500 both lie 1500 away, and the earlier
            // one wins.
            if (distance < best) {
                best = distance;
                owners[i] = c;
            }
        }
    }
    return owners;
}

// Builds a carrier with only its polarisation set and reads its code, so this code always agrees
// with the one that TransponderTag writes.
int PolarizationCode(CarrierPolarisation polarisation) {
    FoundCarrier carrier;
    carrier.polarisation = polarisation;
    return XmlCodesOf(carrier).polarization;
}

}  // namespace veltra
