// SPDX-License-Identifier: MIT
#include "gui-qt/FieldValidator.h"

#include <algorithm>

namespace veltra::qt {

QValidator::State FieldValidator::validate(QString& input, int& /*position*/) const {
    // A limit of 0 or below allows any length. Longer input is Invalid, so the keystroke is
    // refused.
    if (m_limit > 0 && input.size() > m_limit) return Invalid;
    if (m_digitsOnly &&
        !std::all_of(input.begin(), input.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        return Invalid;
    }
    return Acceptable;
}

}  // namespace veltra::qt
