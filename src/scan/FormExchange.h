// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "core/Form.h"
#include "scan/DialogState.h"

namespace veltra {

// The dialog's data exchange: LOF 1, LOF 2 and the three export texts, in that order.
// Reading stops at the first LOF field that does not begin with an integer, tells the user,
// focuses that field and leaves it and the later values as they were; false then.
bool ReadForm(Form& form, DialogState& state);
// Writes each field only where its text differs; raises no rule.
void WriteForm(Form& form, DialogState& state);

// Locks or unlocks the inputs (not the Start, Stop and Output buttons), in the dialog's order.
void SetInputControlsEnabled(Form& form, bool enabled);

// Leading blanks, an optional sign and at least one digit, as a decimal read takes them;
// values beyond 32 bits saturate. Nothing when the text does not begin with an integer.
std::optional<std::int32_t> ParseLeadingInt(const std::string& text);
// The same, with 0 for a text without digits.
std::int32_t LeadingIntOrZero(const std::string& text);

// Marks a form exchange in progress for as long as it lives.
class ExchangeGuard {
public:
    explicit ExchangeGuard(DialogState& state) : m_state(state) { ++m_state.m_exchangeDepth; }
    ~ExchangeGuard() { --m_state.m_exchangeDepth; }
    ExchangeGuard(const ExchangeGuard&) = delete;
    ExchangeGuard& operator=(const ExchangeGuard&) = delete;

private:
    DialogState& m_state;
};

}  // namespace veltra
