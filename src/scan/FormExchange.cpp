// SPDX-License-Identifier: MIT
#include "scan/FormExchange.h"

#include <cctype>
#include <cstdint>
#include <limits>

#include "core/ControlIds.h"
#include "scan/ScanTexts.h"

namespace veltra {
namespace {

// The thirteen input controls in the dialog's order. SetInputControlsEnabled walks only this list,
// so a control left out here is not touched when the inputs are locked or unlocked.
constexpr int kInputOrder[] = {ids::kFreqLower, ids::kFreqUpper, ids::kPol,      ids::kBand,
                               ids::kLnbType,   ids::kLof1,      ids::kLofSwitch, ids::kLof2,
                               ids::kDiseqc,    ids::kFileName,  ids::kSatName,  ids::kOutFormat,
                               ids::kPosition};

// On failure it warns, focuses the field and returns false with the target unchanged. This is what
// lets ReadForm stop without updating a value only in part.
bool ReadIntField(Form& form, int id, std::atomic<std::int32_t>& target) {
    const auto value = ParseLeadingInt(form.GetText(id));
    if (!value) {
        form.MessageBox(texts::kEnterInteger, texts::kAppTitle, MessageIcon::Warning);
        form.Focus(id, true);
        return false;
    }
    target = *value;
    return true;
}

void WriteField(Form& form, int id, const std::string& text) {
    if (form.GetText(id) != text) form.SetText(id, text);
}

}  // namespace

// Mirrors a decimal read: it skips leading whitespace, takes one sign, then needs a digit right
// after it. So "+", " -x" and "" give nothing, while "12abc" gives 12.
std::optional<std::int32_t> ParseLeadingInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        // Capping at 2^31 stops long digit runs from overflowing and keeps the negative edge
        // exact. "-2147483648" reaches 2147483648, negates and fits, while "99999999999" caps at
        // 2147483648 and clamps to 2147483647.
        value = std::min<std::int64_t>(value * 10 + (text[i] - '0'),
                                       std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1);
    }
    if (negative) value = -value;
    value = std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(value);
}

std::int32_t LeadingIntOrZero(const std::string& text) { return ParseLeadingInt(text).value_or(0); }

bool ReadForm(Form& form, DialogState& state) {
    // The guard holds the exchange depth raised for the whole read and lowers it on every return,
    // the early false ones included.
    ExchangeGuard guard(state);
    // LOF 1 is read first, so when it fails, LOF 2 and the three texts are not read at all.
    if (!ReadIntField(form, ids::kLof1, state.m_lof1))
        return false;
    if (!ReadIntField(form, ids::kLof2, state.m_lof2))
        return false;
    state.m_fileName = form.GetText(ids::kFileName);
    state.m_satName = form.GetText(ids::kSatName);
    state.m_position = form.GetText(ids::kPosition);
    return true;
}

void WriteForm(Form& form, DialogState& state) {
    ExchangeGuard guard(state);
    // Each atomic is loaded once and written in plain decimal, the form ParseLeadingInt reads
    // back.
    WriteField(form, ids::kLof1, std::to_string(state.m_lof1.load()));
    WriteField(form, ids::kLof2, std::to_string(state.m_lof2.load()));
    WriteField(form, ids::kFileName, state.m_fileName);
    WriteField(form, ids::kSatName, state.m_satName);
    WriteField(form, ids::kPosition, state.m_position);
}

void SetInputControlsEnabled(Form& form, bool enabled) {
    for (const int id : kInputOrder) form.Enable(id, enabled);
}

}  // namespace veltra
