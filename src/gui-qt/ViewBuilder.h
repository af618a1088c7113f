// SPDX-License-Identifier: MIT
#pragma once

#include <span>

#include <QIcon>
#include <QSize>
#include <QString>

#include "gui-qt/FormWindow.h"

class QGridLayout;
class QLabel;
class QPushButton;

namespace veltra::qt {

// What the composition root tells the views.
struct ViewOptions {
    QString deviceMark;  // shown after each device of the device list, e.g. " (simulated)"
    QIcon icon;          // the application's icon; none: the built-in one
    std::function<bool(int position)> deviceMarked;  // which devices, by list position; all when empty
    // Said beside the main window's status text for as long as the window is open, e.g. that
    // its device is simulated; nothing when it returns an empty text.
    std::function<std::string()> statusNote;
};

// One cell of a template's grid: a static text (bound when it has an id) or a control.
enum class CellKind { Label, Edit, Digits, Combo, Button };
struct Cell {
    int row;
    int column;
    CellKind kind;
    int id;            // 0: a static text nobody changes
    const char* text;  // the template's caption, or nullptr
    int span = 1;
};

// Sizes in dialog units of the window's font, so that layouts scale as the templates do.
QSize Dlu(const QWidget& widget, int width, int height);
// Fills a grid from a template's cells, binding every control to its id.
void BuildGrid(FormWindow& window, QGridLayout& grid, std::span<const Cell> cells);
QPushButton* MakeButton(FormWindow& window, int id, const char* caption, bool isDefault = false);
QLabel* MakeBoundLabel(FormWindow& window, int id, const char* text);
// Title bar with the close button (and the minimize box where asked); a fixed size unless it is
// resizable.
void SetDialogFrame(FormWindow& window, bool minimizeBox, bool resizable = false);
QIcon AppIcon();

}  // namespace veltra::qt
