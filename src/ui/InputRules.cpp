// SPDX-License-Identifier: MIT
#include "ui/InputRules.h"

#include "core/ControlIds.h"
#include "core/Saturate.h"
#include "scan/FormExchange.h"
#include "scan/Lnb.h"
#include "scan/ScanTexts.h"

namespace veltra {
namespace {

constexpr int kCheckThreshold = 1600;
constexpr const char* kCaption = "Error";

// How each LNB type shows its oscillator fields; the oscillators themselves come with the type.
struct LnbFields {
    int lnbType;
    bool showLof2;
    int lof1Limit;
};

constexpr LnbFields kLnbFields[] = {
    {kLnbUniversal, true, 4},
    {kLnbCircular, false, 5},
    {kLnbCBand, false, 4},
};

struct RangeMessage {
    int lnbType;
    const MessageText* lower;
    const MessageText* upper;
};

constexpr RangeMessage kRangeMessages[] = {
    {kLnbUniversal, &texts::kFreqLowOutside, &texts::kFreqUpOutsideUniversal},
    {kLnbCircular, &texts::kFreqLowOutside, &texts::kFreqUpOutsideCircular},
    {kLnbCBand, &texts::kFrqLowOutside, &texts::kFreqUpOutsideCBand},
};


constexpr int kLof2Controls[] = {ids::kLofSwitchLabel, ids::kLof2Label, ids::kLofSwitch,
                                 ids::kLof2};

}  // namespace

bool InputRules::Window(int lnbType, std::int64_t& low, std::int64_t& high) const {
    const auto window = LnbWindow(lnbType, m_state.m_lof1, m_state.m_lof2);
    if (!window)
        return false;
    low = window->low;
    high = window->high;
    return true;
}

void InputRules::LnbTypeRule() {
    const int lnbType = m_form.GetComboSelection(ids::kLnbType);
    const auto oscillators = DefaultOscillators(lnbType);
    for (const LnbFields& f : kLnbFields) {
        if (f.lnbType != lnbType || !oscillators)
            continue;
        for (const int id : kLof2Controls)
            m_form.Show(id, f.showLof2);
        m_state.m_lof1 = oscillators->lof1;
        if (oscillators->lof2)
            m_state.m_lof2 = *oscillators->lof2;
        m_form.SetLimit(ids::kLof1, f.lof1Limit);
        if (f.showLof2) {
            m_form.SetLimit(ids::kLofSwitch, 5);
            m_form.SetLimit(ids::kLof2, 5);
        }
    }
    WriteForm(m_form, m_state);
    Lof1Rule();
    Lof2Rule();
}

// The window's edges that LOF 1 decides; under the universal LNB the upper one follows LOF 2.
void InputRules::DeriveFromLof1(int lnbType, int lof1) {
    const auto window = LnbWindow(lnbType, lof1, lof1);
    if (!window)
        return;
    m_form.SetText(ids::kFreqLower, std::to_string(Saturate32(window->low)));
    if (lnbType != kLnbUniversal)
        m_form.SetText(ids::kFreqUpper, std::to_string(Saturate32(window->high)));
}

void InputRules::Lof1Rule() {
    const int previous = m_state.m_lof1;
    ReadForm(m_form, m_state);
    const int lnbType = m_form.GetComboSelection(ids::kLnbType);
    const int lof1 = m_state.m_lof1;
    if (lof1 > kLof1Ceiling) {
        m_state.m_lof1 = previous;
        WriteForm(m_form, m_state);
        return;
    }
    if (lof1 > kLof1Floor && lof1 < kLof1Ceiling)
        DeriveFromLof1(lnbType, lof1);
    ReadForm(m_form, m_state);
}

void InputRules::Lof2Rule() {
    const int previous = m_state.m_lof2;
    ReadForm(m_form, m_state);
    // Writing back the previous value runs this rule again; when that value is refused too
    // (only a hand-edited settings file can do that) the entry is accepted, or it never ends.
    if (m_state.m_lof2 > kLof2Ceiling && previous <= kLof2Ceiling) {
        m_form.SetText(ids::kLof2, std::to_string(previous));
    }
    const int lnbType = m_form.GetComboSelection(ids::kLnbType);
    const int lof2 = LeadingIntOrZero(m_form.GetText(ids::kLof2));
    if (lof2 > kLof2DeriveFloor && lnbType == kLnbUniversal) {
        m_form.SetText(ids::kFreqUpper,
                       std::to_string(Saturate32(std::int64_t{lof2} + kIfHighMHz)));
    }
}

void InputRules::FreqLowerRule() {
    RangeRule(ids::kFreqLower, true);
}
void InputRules::FreqUpperRule() {
    RangeRule(ids::kFreqUpper, false);
}

// The message for a range edge the window does not hold; nothing when the edge is fine.
const MessageText* InputRules::RangeProblem(int lnbType, int value, bool lower, std::int64_t low,
                                            std::int64_t high) const {
    if (value >= low && value <= high)
        return nullptr;
    for (const RangeMessage& m : kRangeMessages) {
        if (m.lnbType == lnbType)
            return lower ? m.lower : m.upper;
    }
    return nullptr;
}

void InputRules::RangeRule(int fieldId, bool lower) {
    if (m_resetting)
        return;
    const int lnbType = m_form.GetComboSelection(ids::kLnbType);
    const int value = LeadingIntOrZero(m_form.GetText(fieldId));
    std::int64_t low = 0;
    std::int64_t high = 0;
    if (value < kCheckThreshold || !Window(lnbType, low, high))
        return;  // still being typed
    const MessageText* problem = RangeProblem(lnbType, value, lower, low, high);
    if (!problem)
        return;
    m_form.MessageBox(*problem, kCaption, MessageIcon::None);
    // The reset value is the window's edge; when the window is empty it lies outside as well,
    // and judging it again would repeat the message for ever.
    m_resetting = true;
    m_form.SetText(fieldId, std::to_string(Saturate32(lower ? low : high)));
    m_resetting = false;
}

}  // namespace veltra
