// SPDX-License-Identifier: MIT
#include "gui-qt/ViewBuilder.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui-qt/FieldValidator.h"

namespace veltra::qt {
namespace {

QLineEdit* MakeEdit(FormWindow& window, int id, bool digitsOnly) {
    auto* edit = new QLineEdit(&window);
    // The validator is parented to the edit and goes with it; digit-only fields get a floor of 36
    // dialog units, e.g. 36*7/4 = 63 pixels at an average letter width of 7.
    edit->setValidator(new FieldValidator(digitsOnly, edit));
    if (digitsOnly) edit->setMinimumWidth(Dlu(window, 36, 0).width());
    window.Bind(id, edit);
    return edit;
}

QComboBox* MakeCombo(FormWindow& window, int id) {
    auto* combo = new QComboBox(&window);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    window.Bind(id, combo);
    return combo;
}

QWidget* MakeCell(FormWindow& window, const Cell& cell) {
    switch (cell.kind) {
        case CellKind::Label: return MakeBoundLabel(window, cell.id, cell.text);
        case CellKind::Edit: return MakeEdit(window, cell.id, false);
        case CellKind::Digits: return MakeEdit(window, cell.id, true);
        case CellKind::Combo: return MakeCombo(window, cell.id);
        case CellKind::Button: return MakeButton(window, cell.id, cell.text);
    }
    return nullptr;
}

}  // namespace

QSize Dlu(const QWidget& widget, int width, int height) {
    const QFontMetrics metrics(widget.font());
    // The average width is the advance of the 52 Latin letters divided by 52; a horizontal unit is
    // a quarter of it and a vertical unit an eighth of the line height, so with 7-pixel letters
    // and 16-pixel lines Dlu(w, 169, 81) is 295 by 162 after integer division.
    const int averageWidth = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52;
    return {width * averageWidth / 4, height * metrics.height() / 8};
}

void BuildGrid(FormWindow& window, QGridLayout& grid, std::span<const Cell> cells) {
    for (const Cell& cell : cells) {
        // Each cell takes one row and cell.span columns; its maker has already bound the control
        // to cell.id.
        grid.addWidget(MakeCell(window, cell), cell.row, cell.column, 1, cell.span);
    }
}

QPushButton* MakeButton(FormWindow& window, int id, const char* caption, bool isDefault) {
    auto* button = new QPushButton(QString::fromUtf8(caption), &window);
    button->setAutoDefault(false);  // Enter goes to the dialog's logic, never to a button
    button->setDefault(isDefault);
    window.Bind(id, button);
    return button;
}

QLabel* MakeBoundLabel(FormWindow& window, int id, const char* text) {
    auto* label = new QLabel(text ? QString::fromUtf8(text) : QString(), &window);
    // An id of 0 marks fixed text, which stays unbound; a null text gives an empty label.
    if (id != 0) window.Bind(id, label);
    return label;
}

void SetDialogFrame(FormWindow& window, bool minimizeBox, bool resizable) {
    // CustomizeWindowHint makes the frame show only the listed hints: title, system menu and
    // close, plus minimize or maximize where asked.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimizeBox) flags |= Qt::WindowMinimizeButtonHint;
    if (resizable) flags |= Qt::WindowMaximizeButtonHint;
    window.setWindowFlags(flags);
    // The fixed size applies only to a layout already installed, so views call this after building
    // theirs.
    if (window.layout() && !resizable) window.layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Loaded from the Qt resource system; used wherever the options give no icon.
QIcon AppIcon() { return QIcon(QStringLiteral(":/veltra/veltra-blindscan.svg")); }

}  // namespace veltra::qt
