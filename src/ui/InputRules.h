// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "core/Form.h"
#include "scan/DialogState.h"

namespace veltra {

// The oscillator bounds of the LOF rules, MHz: LOF 1 derives a range only strictly between its
// floor and ceiling (above the ceiling it is refused), LOF 2 above its ceiling is refused and
// derives FreqUpper only above its floor.
inline constexpr int kLof1Floor = 3000;
inline constexpr int kLof1Ceiling = 22000;
inline constexpr int kLof2Ceiling = 30000;
inline constexpr int kLof2DeriveFloor = 10000;

// The rules that keep the frequency range inside the window the LNB can bring into the tuner's
// IF band, re-deriving it when the oscillators change. They run on change events of the
// fields they watch, so a rule that writes a field runs that field's rule in turn.
class InputRules {
public:
    InputRules(Form& form, DialogState& state) : m_form(form), m_state(state) {}

    void LnbTypeRule();
    void Lof1Rule();
    void Lof2Rule();
    void FreqLowerRule();
    void FreqUpperRule();

    // The window of an LNB type, both edges included; false for no type.
    bool Window(int lnbType, std::int64_t& low, std::int64_t& high) const;

private:
    void RangeRule(int fieldId, bool lower);
    const MessageText* RangeProblem(int lnbType, int value, bool lower, std::int64_t low,
                                    std::int64_t high) const;
    void DeriveFromLof1(int lnbType, int lof1);

    Form& m_form;
    DialogState& m_state;
    bool m_resetting = false;  // a reset value is being written: do not judge it again
};

}  // namespace veltra
