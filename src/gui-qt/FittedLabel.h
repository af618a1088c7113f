// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

namespace veltra::qt {

// A one-line label whose text, where it is wider than the label, is shown cut after a whole
// word with "…" rather than clipped mid-letter; the text itself stays whole, as the form reads
// it back.
class FittedLabel final : public QLabel {
public:
    explicit FittedLabel(QWidget* parent);

    QString ShownText() const;  // what is drawn at the label's present width

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace veltra::qt
