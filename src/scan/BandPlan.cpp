// SPDX-License-Identifier: MIT
#include "scan/BandPlan.h"

#include <optional>

#include "core/Spans.h"
#include "scan/Lnb.h"

namespace veltra {
namespace {

// The bandChoice value meaning both halves; 0 and 1 pick the low or high half and index every
// two-element array here.
constexpr int kBandAll = 2;
constexpr const char* kHalfNames[] = {"low band", "high band"};

using HalfSpans = std::array<std::optional<DownlinkSpan>, 2>;

// For example, Stretch(10700, 11700) gives "10700 to 11700 MHz".
std::string Stretch(std::int64_t a, std::int64_t b) {
    return std::to_string(a) + " to " + std::to_string(b) + " MHz";
}

// A universal band half's own window: what its oscillator brings into the IF band.
std::string HalfWindow(const RangeRequest& r, int band) {
    const std::int64_t lof = band == 0 ? r.lof1 : r.lof2;
    return Stretch(lof + kIfLowMHz, lof + kIfHighMHz);
}

std::string RangeText(const RangeRequest& r) { return Stretch(r.lower, r.upper); }

// Whether the switch gives a universal band half a part of the range.
bool OnItsSide(const RangeRequest& r, int band) {
    return band == 0 ? r.lower < r.switchMHz : r.upper > r.switchMHz;
}

// The edges are inclusive, so equal spans contain each other.
bool Contains(const DownlinkSpan& outer, const DownlinkSpan& inner) {
    return outer.lower <= inner.lower && inner.upper <= outer.upper;
}

// What of the range the running halves leave unswept.
std::vector<Span> Unswept(const RangeRequest& r, const HalfSpans& spans, const BandPlan& plan) {
    std::vector<Span> covered;
    for (int band = 0; band < 2; ++band) {
        if (plan.sweeps[band] && spans[band]) covered.push_back({spans[band]->lower, spans[band]->upper});
    }
    return Uncovered(r.lower, r.upper, covered);
}

// Writes one note per gap, for example "Not swept: 10700 to 10750 MHz, which neither band half
// reaches."
void NoteUnswept(const RangeRequest& r, const HalfSpans& spans, const BandPlan& plan,
                 const std::string& why, std::vector<std::string>& notes) {
    for (const Span& gap : Unswept(r, spans, plan))
        notes.push_back("Not swept: " + Stretch(gap.low, gap.high) + ", which " + why + ".");
}

// The other half's sweeps flag stays false, so Unswept counts only the chosen half. Gaps go to
// unreached, not to notes.
BandPlan PlanOneHalf(const RangeRequest& r, const HalfSpans& spans, int band) {
    BandPlan plan;
    if (!spans[band]) {
        plan.refusal = std::string("The ") + kHalfNames[band] + " reaches no part of " + RangeText(r) +
                       ": its window is " + HalfWindow(r, band) + ".";
        return plan;
    }
    plan.sweeps[band] = true;
    NoteUnswept(r, spans, plan, std::string("the ") + kHalfNames[band] + " does not reach", plan.unreached);
    return plan;
}

// What of a half's stretch the other half, if it runs, leaves unswept.
std::vector<Span> LostWithout(const HalfSpans& spans, const BandPlan& plan, int band) {
    const int other = 1 - band;
    std::vector<Span> covered;
    if (plan.sweeps[other] && spans[other]) covered.push_back({spans[other]->lower, spans[other]->upper});
    return Uncovered(spans[band]->lower, spans[band]->upper, covered);
}

// The switch skipped `band` although the other half does not sweep all of its stretch: the
// switch must lie inside the range on the side of every half that is needed so.
std::string SwitchRefusal(const RangeRequest& r, const HalfSpans& spans, const BandPlan& plan,
                          int band) {
    // A half is needed when it has a span that the other half's span does not fully contain.
    const auto needed = [&](int b) {
        const int other = 1 - b;
        return spans[b] && !(spans[other] && Contains(*spans[other], *spans[b]));
    };
    const bool low = needed(0);
    const bool high = needed(1);
    const std::string where = low && high ? "above " + std::to_string(r.lower) + " and below " +
                                                std::to_string(r.upper) + " MHz"
                              : low ? "above " + std::to_string(r.lower) + " MHz"
                                    : "below " + std::to_string(r.upper) + " MHz";
    // front() is sound because the caller calls this only when LostWithout is not empty.
    const Span lost = LostWithout(spans, plan, band).front();
    return "With the switch at " + std::to_string(r.switchMHz) + " MHz no band half sweeps " +
           Stretch(lost.low, lost.high) + ": the switch frequency must lie " + where + ".";
}

std::string SkipNote(const RangeRequest& r, const HalfSpans& spans, int band) {
    const std::string half = std::string("The ") + kHalfNames[band] + " is skipped: ";
    if (!spans[band])
        return half + "its window (" + HalfWindow(r, band) + ") reaches no part of " + RangeText(r) + ".";
    return half + RangeText(r) + " has no part " + (band == 0 ? "below" : "above") +
           " the switch frequency (" + std::to_string(r.switchMHz) + " MHz).";
}

// For a non-universal LNB the switch is ignored and every half with a span runs. A failed check
// returns at once, so no skip or gap notes are added to a refusal.
BandPlan PlanBothHalves(const RangeRequest& r, const HalfSpans& spans) {
    BandPlan plan;
    const bool universal = r.lnbType == kLnbUniversal;
    for (int band = 0; band < 2; ++band)
        plan.sweeps[band] = spans[band].has_value() && (!universal || OnItsSide(r, band));
    if (!spans[0] && !spans[1]) {
        plan.refusal = "No band half reaches " + RangeText(r) + ": the low band's window is " +
                       HalfWindow(r, 0) + " and the high band's " + HalfWindow(r, 1) + ".";
        return plan;
    }
    for (int band = 0; band < 2; ++band) {
        // A half that has a span but is switched off refuses the scan when the other running half
        // leaves part of its stretch unswept. The low half is checked first.
        if (spans[band] && !plan.sweeps[band] && !LostWithout(spans, plan, band).empty()) {
            plan.refusal = SwitchRefusal(r, spans, plan, band);
            return plan;
        }
    }
    // A half is also skipped when it has no span, and SkipNote words that case differently.
    for (int band = 0; band < 2; ++band)
        if (!plan.sweeps[band]) plan.notes.push_back(SkipNote(r, spans, band));
    NoteUnswept(r, spans, plan, "neither band half reaches", plan.notes);
    return plan;
}

}  // namespace

// Both spans are computed whatever the choice, since PlanBothHalves and the refusal texts read
// both. Any other choice returns an empty plan: no half runs and nothing is refused.
BandPlan PlanBandHalves(const RangeRequest& request, int bandChoice) {
    HalfSpans spans;
    for (int band = 0; band < 2; ++band) {
        spans[band] = BandHalfSpan(request.lnbType, band, request.lower, request.upper, request.lof1,
                                   request.lof2);
    }
    if (bandChoice == 0 || bandChoice == 1) return PlanOneHalf(request, spans, bandChoice);
    if (bandChoice == kBandAll) return PlanBothHalves(request, spans);
    return {};
}

}  // namespace veltra
