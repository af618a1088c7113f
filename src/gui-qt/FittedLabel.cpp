// SPDX-License-Identifier: MIT
#include "gui-qt/FittedLabel.h"

#include <QPainter>

#include "core/TextFit.h"
#include "gui-qt/QtText.h"

namespace veltra::qt {

FittedLabel::FittedLabel(QWidget* parent) : QLabel(parent) {}

QString FittedLabel::ShownText() const {
    const QFontMetrics metrics = fontMetrics();
    const TextWidth width = [metrics](const std::string& text) {
        return static_cast<double>(metrics.horizontalAdvance(ToQString(text)));
    };
    // Each candidate is measured by the font's horizontal advance against the contents width,
    // which leaves out margins. text() itself stays whole.
    return ToQString(FitWords(ToStd(text()), contentsRect().width(), width));
}

void FittedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Replaces QLabel's painting with the fitted text, still placed by the label's alignment.
    painter.drawText(contentsRect(), static_cast<int>(alignment()), ShownText());
}

}  // namespace veltra::qt
