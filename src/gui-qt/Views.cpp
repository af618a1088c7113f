// SPDX-License-Identifier: MIT
#include "gui-qt/Views.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ControlIds.h"
#include "ui/AboutDialog.h"

namespace veltra::qt {
namespace {

// The template ids a dialog's TemplateId() may report; MakeView builds a view only for these four.
constexpr int kDeviceTemplate = 131;
constexpr int kMainTemplate = 102;
constexpr int kNoticeTemplate = 130;
constexpr int kAboutTemplate = 100;

// The stretch before the widgets pushes them to the right edge; the row has no parent until the
// caller adds it to a layout.
QLayout* RightAligned(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QWidget* widget : widgets) row->addWidget(widget);
    return row;
}

}  // namespace

void BuildDeviceListView(FormWindow& window, const ViewOptions& options) {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Device:"), &window));
    auto* list = new QListWidget(&window);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setMinimumSize(Dlu(window, 169, 81));
    // Bound before SetItemMark, which finds the list by its id; the mark text and the predicate
    // come straight from the options.
    window.Bind(ids::kList, list);
    window.SetItemMark(ids::kList, options.deviceMark, options.deviceMarked);
    layout->addWidget(list);
    layout->addLayout(RightAligned({MakeButton(window, ids::kOk, "OK", true),
                                    MakeButton(window, ids::kCancel, "Cancel")}));
    // Called last, so the finished layout gets its fixed size; no minimize box.
    SetDialogFrame(window, false);
}

void BuildNoticeView(FormWindow& window) {
    auto* layout = new QVBoxLayout(&window);
    // Bound with no text for the logic to fill; word wrap with a 290-unit minimum width breaks
    // long notices into lines of one width.
    auto* text = MakeBoundLabel(window, ids::kNoticeText, nullptr);
    text->setWordWrap(true);
    text->setMinimumWidth(Dlu(window, 290, 0).width());
    layout->addWidget(text);
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(new QLabel(QStringLiteral("Progress:"), &window));
    auto* progress = new QProgressBar(&window);
    window.Bind(ids::kProgress, progress);
    // Stretch factor 1 lets the bar take the row's remaining width beside its label.
    progressRow->addWidget(progress, 1);
    layout->addLayout(progressRow);
    auto* line = new QFrame(&window);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    layout->addWidget(line);
    layout->addLayout(RightAligned({MakeButton(window, ids::kOk, "OK", true)}));
    window.setWindowTitle(QStringLiteral("Notice"));
    SetDialogFrame(window, false);
}

void BuildAboutView(FormWindow& window, const ViewOptions& options) {
    auto* grid = new QGridLayout(&window);
    auto* icon = new QLabel(&window);
    const QIcon appIcon = options.icon.isNull() ? AppIcon() : options.icon;
    // The pixmap edge is 20 vertical dialog units, e.g. 20*16/8 = 40 pixels at 16-pixel lines; a
    // null options icon falls back to AppIcon.
    icon->setPixmap(appIcon.pixmap(Dlu(window, 20, 20).height()));
    // The icon spans rows 0 to 2 of column 0, beside the three text rows.
    grid->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("Veltra VidorUviv Tool"), &window), 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Version: "), &window), 1, 1);
    // The version value is a label bound under ids::kPosition, so the logic writes it.
    grid->addWidget(MakeBoundLabel(window, ids::kPosition, nullptr), 1, 2);
    grid->addWidget(new QLabel(QString::fromUtf8(AboutDialog::kNotice), &window), 2, 1, 1, 2);
    grid->addWidget(MakeButton(window, ids::kOk, "OK", true), 0, 3, Qt::AlignTop);
    // Only column 2 stretches, so extra width goes to the texts while OK stays in column 3.
    grid->setColumnStretch(2, 1);
    window.setWindowTitle(QStringLiteral("Veltra Blind Scan Tool"));
    SetDialogFrame(window, false);
}

std::unique_ptr<FormWindow> MakeView(int templateId, QWidget* parent, const ViewOptions& options) {
    // The window exists with its parent before any builder adds widgets and binds controls to it.
    auto window = std::make_unique<FormWindow>(templateId, parent);
    switch (templateId) {
        case kDeviceTemplate: BuildDeviceListView(*window, options); break;
        case kMainTemplate: BuildMainDialogView(*window, options); break;
        case kNoticeTemplate: BuildNoticeView(*window); break;
        case kAboutTemplate: BuildAboutView(*window, options); break;
        // For an unknown template the unique_ptr deletes the empty window and the caller gets
        // nullptr, which QtModalHost::Make turns into a logic_error.
        default: return nullptr;
    }
    window->setWindowIcon(options.icon.isNull() ? AppIcon() : options.icon);
    // Runs after the builder and the icon, once every control of the template is bound.
    window->FinishBuilding();
    return window;
}

}  // namespace veltra::qt
