// SPDX-License-Identifier: MIT
#include "cli/InputHints.h"

#include "core/ControlIds.h"
#include "scan/BandPlan.h"
#include "scan/FormExchange.h"
#include "scan/Lnb.h"
#include "scan/ScanTexts.h"
#include "ui/InputRules.h"

namespace veltra::cli {
namespace {

// What the LOF rules take and derive a range from.
constexpr int kLof1Lowest = kLof1Floor + 1;
// LOF1 takes the values one inside its floor and ceiling; LOF2 takes one above its derive floor,
// up to and including its ceiling.
constexpr int kLof1Highest = kLof1Ceiling - 1;
constexpr int kLof2Lowest = kLof2DeriveFloor + 1;
constexpr int kLof2Highest = kLof2Ceiling;

// Indexed by LNB type 0 to 2, always through Clamp.
constexpr const char* kLnbNames[] = {"a universal LNB", "a circular LNB", "a C-band LNB"};

// Matched by address in IsRangeMessage, so only these exact entries count, whatever their words.
constexpr const MessageText* kRangeMessages[] = {
    &texts::kFreqLowOutside,        &texts::kFrqLowOutside,       &texts::kFreqUpOutsideUniversal,
    &texts::kFreqUpOutsideCircular, &texts::kFreqUpOutsideCBand, &texts::kInvalidRange};

// Any type outside 0 to 2 becomes 0: 5 gives 0, and so does -1.
int Clamp(int index) { return index < 0 || index > 2 ? 0 : index; }

// Only the universal type shows both oscillators ("9750/10600"); the others show LOF1 alone.
std::string Oscillators(const LnbFacts& lnb) {
    return lnb.type == kLnbUniversal ? std::to_string(lnb.lof1) + "/" + std::to_string(lnb.lof2)
                                     : std::to_string(lnb.lof1);
}

// For example, ("--lof1", "12000", "the first oscillator", 9001, 11999, "") gives "--lof1 12000:
// the first oscillator must lie between 9001 and 11999 MHz."
std::string OutsideText(const char* option, const std::string& value, const char* what, long long low,
                        long long high, const std::string& lnb) {
    return std::string(option) + " " + value + ": " + what + " must lie between " + std::to_string(low) +
           " and " + std::to_string(high) + " MHz" + lnb + ".";
}

}  // namespace

// As the dialog loads them: each key that is there, whichever others are missing.
LnbFacts LnbOfRun(const CliOptions& options, SettingsStore* config) {
    // Without settings, the run starts from the struct's defaults.
    LnbFacts lnb;
    if (config) {
        lnb.type = Clamp(LeadingIntOrZero(config->Read("Config", "LNBType")));
        // The type's default LOF1 holds unless the file gives its own; LOF2 keeps the struct's
        // default unless the file gives one.
        const auto oscillators = DefaultOscillators(lnb.type);
        lnb.lof1 = oscillators->lof1;
        const std::string lof1 = config->Read("Config", "LOF1");
        const std::string lof2 = config->Read("Config", "LOF2");
        // A key that is present but blank counts as missing and keeps the default.
        if (!lof1.empty()) lnb.lof1 = LeadingIntOrZero(lof1);
        if (!lof2.empty()) lnb.lof2 = LeadingIntOrZero(lof2);
    }
    // Naming the type the run has anyway changes nothing, as the form's Fill does.
    if (options.lnbType && *options.lnbType != lnb.type) {
        // A different type resets both oscillators to that type's defaults, LOF2 only when the
        // type has one, and drops any oscillators read from the file.
        lnb.type = *options.lnbType;
        const auto oscillators = DefaultOscillators(lnb.type);
        lnb.lof1 = oscillators->lof1;
        if (oscillators->lof2) lnb.lof2 = *oscillators->lof2;
    }
    // Applied after the type, so a --lof1 given with a new --lnb-type keeps the value given.
    if (options.lof1) lnb.lof1 = LeadingIntOrZero(*options.lof1);
    if (options.lof2) lnb.lof2 = LeadingIntOrZero(*options.lof2);
    return lnb;
}

std::optional<std::string> OscillatorProblem(const CliOptions& options, const LnbFacts& lnb) {
    // Only oscillators named on the command line are judged, so an out-of-range LOF1 from the
    // settings file is not reported here. LOF2 is judged only for the universal type.
    if (options.lof1 && (lnb.lof1 < kLof1Lowest || lnb.lof1 > kLof1Highest))
        return OutsideText("--lof1", *options.lof1, "the first oscillator", kLof1Lowest, kLof1Highest, "");
    if (options.lof2 && lnb.type == kLnbUniversal && (lnb.lof2 < kLof2Lowest || lnb.lof2 > kLof2Highest))
        return OutsideText("--lof2", *options.lof2, "the second oscillator", kLof2Lowest, kLof2Highest, "");
    return std::nullopt;
}

std::string RangeHint(const LnbFacts& lnb) {
    // No window for these oscillators means no hint at all.
    const auto window = LnbWindow(lnb.type, lnb.lof1, lnb.lof2);
    if (!window) return {};
    return "Allowed: " + std::to_string(window->low) + " to " + std::to_string(window->high) +
           " MHz for " + kLnbNames[Clamp(lnb.type)] + " with LOF " + Oscillators(lnb) +
           " MHz.";
}

std::vector<std::string> UnreachedByChosenHalf(Form& form) {
    const int band = form.GetComboSelection(ids::kBand);
    RangeRequest r;
    r.lnbType = form.GetComboSelection(ids::kLnbType);
    r.lower = LeadingIntOrZero(form.GetText(ids::kFreqLower));
    r.upper = LeadingIntOrZero(form.GetText(ids::kFreqUpper));
    r.switchMHz = LeadingIntOrZero(form.GetText(ids::kLofSwitch));
    r.lof1 = LeadingIntOrZero(form.GetText(ids::kLof1));
    r.lof2 = LeadingIntOrZero(form.GetText(ids::kLof2));
    const auto window = LnbWindow(r.lnbType, r.lof1, r.lof2);
    // Only halves 0 and 1 are judged; any other selection gives nothing. So does a range outside
    // the window, or an empty or reversed one: lower 11000 with upper 11000 gives nothing.
    if ((band != 0 && band != 1) || !window || r.lower < window->low || r.upper > window->high ||
        r.lower >= r.upper)
        return {};
    return PlanBandHalves(r, band).unreached;
}

// Compares addresses, not texts.
bool IsRangeMessage(const MessageText* source) {
    for (const MessageText* message : kRangeMessages) {
        if (source == message) return true;
    }
    return false;
}

}  // namespace veltra::cli
