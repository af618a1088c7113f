// SPDX-License-Identifier: MIT
#include "export/OrbitalPosition.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "export/ExportTexts.h"

namespace veltra {
namespace {

// Turns orbital positions as people type them into signed tenths of a degree, east positive, and
// back into ini text. ParseOrbitalPosition trims the text, takes a trailing E or W or else a
// leading sign, then reads the number as tenths or as degrees. StandardPositionTenths may turn a
// bare result west from the satellite name.
constexpr int kHalfCircleTenths = 1800;
constexpr int kFullCircleTenths = 3600;
constexpr std::size_t kMostDigits = 5;  // more than any position needs, few enough for an int

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool AllDigits(std::string_view text) {
    // Empty text and texts longer than five characters are refused, so atoi in Number never sees
    // more than 99999 and stays within an int.
    if (text.empty() || text.size() > kMostDigits) return false;
    for (const char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) return false;
    }
    return true;
}

int Number(std::string_view digits) { return std::atoi(std::string(digits).c_str()); }

// "19.2" or "105" as tenths; nothing for anything else.
std::optional<int> DegreesAsTenths(std::string_view text) {
    const std::size_t point = text.find_first_of(".,");
    // With no decimal mark the whole text is degrees, so "105" gives 1050; a comma counts as a
    // point, so "13,0" gives 130.
    if (point == std::string_view::npos) return AllDigits(text) ? std::optional(Number(text) * 10) : std::nullopt;
    const std::string_view whole = text.substr(0, point);
    const std::string_view tenth = text.substr(point + 1);
    // Exactly one digit must follow the mark: "19.25" and "19." are both refused.
    if (!AllDigits(whole) || tenth.size() != 1 || !AllDigits(tenth)) return std::nullopt;
    return Number(whole) * 10 + Number(tenth);
}

// The hemisphere letter at the end, if any, and what is left before it.
int TakeHemisphere(std::string_view& text) {
    if (text.empty()) return 0;
    const char last = static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
    if (last != 'E' && last != 'W') return 0;
    text = Trim(text.substr(0, text.size() - 1));
    return last == 'E' ? 1 : -1;
}

}  // namespace

std::optional<int> ParseOrbitalPosition(std::string_view text) {
    text = Trim(text);
    const int hemisphere = TakeHemisphere(text);
    int sign = 1;
    // A sign is read only when no hemisphere letter was found; "-105W" keeps its minus and fails
    // in DegreesAsTenths.
    if (hemisphere == 0 && !text.empty() && (text.front() == '-' || text.front() == '+')) {
        sign = text.front() == '-' ? -1 : 1;
        text.remove_prefix(1);
    }
    std::optional<int> tenths;
    // With a hemisphere, bare digits are still read as degrees, so "105W" gives -1050 while "1050"
    // alone is already tenths.
    if (hemisphere == 0 && AllDigits(text)) {
        tenths = Number(text);  // a bare integer is tenths already
    } else {
        tenths = DegreesAsTenths(text);
    }
    // The limit is checked before the sign is applied: 1800 (180.0 degrees) passes and 1801 does
    // not.
    if (!tenths || *tenths > kHalfCircleTenths) return std::nullopt;
    return *tenths * (hemisphere != 0 ? hemisphere : sign);
}

int StandardPositionTenths(std::string_view satName, std::string_view position, int parsedTenths) {
    if (!AllDigits(Trim(position))) return parsedTenths;
    const std::size_t open = satName.rfind('(');
    const std::size_t close = satName.find(')', open == std::string_view::npos ? 0 : open);
    if (open == std::string_view::npos || close == std::string_view::npos) return parsedTenths;
    std::string_view named = Trim(satName.substr(open + 1, close - open - 1));
    // Only a west name changes the result: name "Sat (105W)" with position "1050" gives named
    // degrees 1050, which equal the parsed 1050, so -1050 is returned.
    if (TakeHemisphere(named) != -1) return parsedTenths;
    const auto degrees = DegreesAsTenths(named);
    return degrees && *degrees == parsedTenths ? -parsedTenths : parsedTenths;
}

std::string IniPositionText(int tenths) {
    char text[16];
    // West wraps round the circle: -1050 becomes 3600 - 1050 = 2550, written "2550", and 192 is
    // padded to "0192".
    std::snprintf(text, sizeof text, "%04d", tenths < 0 ? kFullCircleTenths + tenths : tenths);
    return text;
}

std::string PositionRefusalText(const std::string& position) {
    return texts::kPositionRefused.text + position +
           "\" is no orbital position. Write it like 192 (tenths, east positive), 19.2E or 105W.";
}

}  // namespace veltra
