// SPDX-License-Identifier: MIT
#pragma once

#include <QValidator>

namespace veltra::qt {

// What an edit field lets a person type: decimal digits only for the numeric fields, and at
// most the field's length limit. Text that the program sets is not checked, as with a Windows
// edit's limit, so the logic's values always show in full.
class FieldValidator final : public QValidator {
public:
    FieldValidator(bool digitsOnly, QObject* parent) : QValidator(parent), m_digitsOnly(digitsOnly) {}

    void SetLimit(int maxChars) { m_limit = maxChars; }
    int Limit() const { return m_limit; }

    State validate(QString& input, int& position) const override;

private:
    bool m_digitsOnly;
    int m_limit = 0;  // 0: no limit
};

}  // namespace veltra::qt
