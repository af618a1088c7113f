#include "ui/InputRules.h"

#include "core/ControlIds.h"
#include "core/Saturate.h"
#include "scan/FormExchange.h"
#include "scan/ScanController.h"

namespace veltra {
namespace {

constexpr int kIfLow = 950;
constexpr int kIfHigh = 2150;
constexpr int kCheckThreshold = 1600;
constexpr int kLof1Floor = 3000;
constexpr int kLof1Ceiling = 22000;
constexpr int kLof2Ceiling = 30000;
constexpr int kLof2DeriveFloor = 10000;
constexpr const char* kCaption = "Error";

struct LnbDefaults {
    int lnbType;
    bool showLof2;
    int lof1;
    int lof1Limit;
};

constexpr LnbDefaults kLnbDefaults[] = {
    {kLnbUniversal, true, 9750, 4},
    {kLnbCircular, false, 10750, 5},
    {kLnbCBand, false, 5150, 4},
};

struct RangeMessage {
    int lnbType;
    const char* lowerText;
    const char* upperText;
};

constexpr RangeMessage kRangeMessages[] = {
    {kLnbUniversal, "This Freqlow value is not within the scope",
     "This Frequp value is not within the scope111"},
    {kLnbCircular, "This Freqlow value is not within the scope",
     "This Frequp value is not within the scope222"},
    {kLnbCBand, "This Frqlow value is not within the scope",
     "This Frequp value is not within the scope333"},
};

constexpr int kLof2Controls[] = {ids::kLofSwitchLabel, ids::kLof2Label, ids::kLofSwitch,
                                 ids::kLof2};

}  // namespace

bool InputRules::Window(int lnbType, int& low, int& high) const {
    const std::int64_t lof1 = m_state.m_nLof1;
    const std::int64_t lof2 = m_state.m_nLof2;
    switch (lnbType) {
        case kLnbUniversal:
            low = Saturate32(lof1 + kIfLow), high = Saturate32(lof2 + kIfHigh);
            return true;
        case kLnbCircular:
            low = Saturate32(lof1 + kIfLow), high = Saturate32(lof1 + kIfHigh);
            return true;
        case kLnbCBand:
            low = Saturate32(lof1 - kIfHigh), high = Saturate32(lof1 - kIfLow);
            return true;
        default:
            return false;
    }
}

void InputRules::LnbTypeRule() {
    const int lnbType = m_form.GetComboSelection(ids::kLnbType);
    for (const LnbDefaults& d : kLnbDefaults) {
        if (d.lnbType != lnbType)
            continue;
        for (const int id : kLof2Controls)
            m_form.Show(id, d.showLof2);
        m_state.m_nLof1 = d.lof1;
        m_form.SetLimit(ids::kLof1, d.lof1Limit);
        if (d.showLof2) {
            m_state.m_nLof2 = 10600;
            m_form.SetLimit(ids::kLofSwitch, 5);
            m_form.SetLimit(ids::kLof2, 5);
        }
    }
    WriteForm(m_form, m_state);
    Lof1Rule();
    Lof2Rule();
}

void InputRules::DeriveFromLof1(int lnbType, int lof1) {
    switch (lnbType) {
        case kLnbUniversal:
            m_form.SetText(ids::kFreqLower, std::to_string(lof1 + kIfLow));
            break;
        case kLnbCircular:
            m_form.SetText(ids::kFreqLower, std::to_string(lof1 + kIfLow));
            m_form.SetText(ids::kFreqUpper, std::to_string(lof1 + kIfHigh));
            break;
        case kLnbCBand:
            m_form.SetText(ids::kFreqLower, std::to_string(lof1 - kIfHigh));
            m_form.SetText(ids::kFreqUpper, std::to_string(lof1 - kIfLow));
            break;
        default:
            break;
    }
}

void InputRules::Lof1Rule() {
    const int previous = m_state.m_nLof1;
    ReadForm(m_form, m_state);
    const int lnbType = m_form.GetComboSelection(ids::kLnbType);
    const int lof1 = m_state.m_nLof1;
    if (lof1 > kLof1Ceiling) {
        m_state.m_nLof1 = previous;
        WriteForm(m_form, m_state);
        return;
    }
    if (lof1 > kLof1Floor && lof1 < kLof1Ceiling)
        DeriveFromLof1(lnbType, lof1);
    ReadForm(m_form, m_state);
}

void InputRules::Lof2Rule() {
    const int previous = m_state.m_nLof2;
    ReadForm(m_form, m_state);
    // Writing back the previous value runs this rule again; when that value is refused too
    // (only a hand-edited settings file can do that) the entry is accepted, or it never ends.
    if (m_state.m_nLof2 > kLof2Ceiling && previous <= kLof2Ceiling) {
        m_form.SetText(ids::kLof2, std::to_string(previous));
    }
    const int lnbType = m_form.GetComboSelection(ids::kLnbType);
    const int lof2 = LeadingIntOrZero(m_form.GetText(ids::kLof2));
    if (lof2 > kLof2DeriveFloor && lnbType == kLnbUniversal) {
        m_form.SetText(ids::kFreqUpper, std::to_string(Saturate32(std::int64_t{lof2} + kIfHigh)));
    }
}

void InputRules::FreqLowerRule() {
    RangeRule(ids::kFreqLower, true);
}
void InputRules::FreqUpperRule() {
    RangeRule(ids::kFreqUpper, false);
}

void InputRules::RangeRule(int fieldId, bool lower) {
    if (m_resetting)
        return;
    const int lnbType = m_form.GetComboSelection(ids::kLnbType);
    const int value = LeadingIntOrZero(m_form.GetText(fieldId));
    int low = 0;
    int high = 0;
    if (value < kCheckThreshold || !Window(lnbType, low, high))
        return;  // still being typed
    if (value >= low && value <= high)
        return;
    for (const RangeMessage& m : kRangeMessages) {
        if (m.lnbType == lnbType)
            m_form.MessageBox(lower ? m.lowerText : m.upperText, kCaption, MessageIcon::None);
    }
    // The reset value is the window's edge; when the window is empty it lies outside as well,
    // and judging it again would repeat the message for ever.
    m_resetting = true;
    m_form.SetText(fieldId, std::to_string(lower ? low : high));
    m_resetting = false;
}

}  // namespace veltra
