// SPDX-License-Identifier: MIT
#include <algorithm>
#include <string_view>

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QSplitter>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ControlIds.h"
#include "gui-qt/CarrierMapView.h"
#include "gui-qt/FittedLabel.h"
#include "gui-qt/CarrierTableView.h"
#include "gui-qt/Views.h"

namespace veltra::qt {
namespace {

using K = CellKind;

// The template's input settings: the scan range, then the LNB, each in a frame of its own.
constexpr Cell kRangeFrame[] = {
    {0, 0, K::Label, 0, "FreqLower:"},  {0, 1, K::Digits, ids::kFreqLower, nullptr},
    {0, 2, K::Label, 0, "MHz"},         {0, 3, K::Label, 0, "FreqUpper:"},
    {0, 4, K::Digits, ids::kFreqUpper, nullptr}, {0, 5, K::Label, 0, "MHz"},
    {1, 0, K::Label, 0, "Pol:"},        {1, 1, K::Combo, ids::kPol, nullptr, 2},
    {1, 3, K::Label, ids::kBandLabel, "Band/22K:"}, {1, 4, K::Combo, ids::kBand, nullptr, 2},
};

constexpr Cell kLnbFrame[] = {
    {0, 0, K::Label, 0, "LNB Type:"},   {0, 1, K::Combo, ids::kLnbType, nullptr, 3},
    {0, 4, K::Label, 0, "Diseqc:"},     {0, 5, K::Combo, ids::kDiseqc, nullptr},
    {1, 0, K::Label, ids::kLof1Label, "LOF 1:"},      {1, 1, K::Digits, ids::kLof1, nullptr},
    {1, 2, K::Label, ids::kLofSwitchLabel, "LOF SW:"}, {1, 3, K::Digits, ids::kLofSwitch, nullptr},
    {1, 4, K::Label, ids::kLof2Label, "LOF 2:"},      {1, 5, K::Digits, ids::kLof2, nullptr},
};

constexpr Cell kOutputSettings[] = {
    {0, 0, K::Label, 0, "File Name:"},     {0, 1, K::Edit, ids::kFileName, nullptr},
    {0, 2, K::Label, 0, "Satellite Name:"}, {0, 3, K::Edit, ids::kSatName, nullptr, 2},
    {1, 0, K::Label, 0, "Position:"},      {1, 1, K::Edit, ids::kPosition, nullptr},
    {1, 2, K::Label, 0, "Output Format:"}, {1, 3, K::Combo, ids::kOutFormat, nullptr},
    {1, 4, K::Button, ids::kOutput, "Output"},
};

// A unit after a field ("MHz") keeps a gap before the next field's label.
void GiveUnitsRoom(FormWindow& window, QGridLayout& grid, std::span<const Cell> cells) {
    const QFontMetrics metrics(window.font());
    for (const Cell& cell : cells) {
        if (cell.kind != K::Label || !cell.text || std::string_view(cell.text) != "MHz") continue;
        const int room = metrics.horizontalAdvance(QStringLiteral("MHz")) + Dlu(window, 8, 0).width();
        grid.setColumnMinimumWidth(cell.column, std::max(grid.columnMinimumWidth(cell.column), room));
    }
}

QFrame* FramedGrid(FormWindow& window, std::span<const Cell> cells) {
    auto* frame = new QFrame(&window);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* grid = new QGridLayout(frame);
    BuildGrid(window, *grid, cells);
    GiveUnitsRoom(window, *grid, cells);
    return frame;
}

QGroupBox* InputSettings(FormWindow& window) {
    auto* group = new QGroupBox(QStringLiteral("Input Settings"), &window);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(FramedGrid(window, kRangeFrame));
    layout->addWidget(FramedGrid(window, kLnbFrame));
    return group;
}

// The dialog's list is the form's control, kept for the logic and not shown; the person sees the
// scan's carriers in a table of their own, which a click on a column header sorts. Below it, on
// a splitter, the carrier map.
QGroupBox* ChannelInfo(FormWindow& window, CarrierMapView*& map) {
    auto* group = new QGroupBox(QStringLiteral("Channel Info:"), &window);
    auto* list = new QTableWidget(&window);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->hide();
    window.Bind(ids::kList, list);
    auto* table = new CarrierTableView(window, *list);
    table->setMinimumSize(Dlu(window, 310, 100));
    window.SetShownList(ids::kList, table);
    auto* splitter = new QSplitter(Qt::Vertical, group);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(table);
    map = new CarrierMapView(window, *list);
    splitter->addWidget(map);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(splitter);
    return group;
}

QGroupBox* OutputSettings(FormWindow& window) {
    auto* group = new QGroupBox(QStringLiteral("Output Settings"), &window);
    auto* grid = new QGridLayout(group);
    BuildGrid(window, *grid, kOutputSettings);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 3);
    return group;
}

// The window opens at the template's size (the list as large as the template draws it), within
// the screen. It may then be made smaller, down to a few rows of the list above the map, so that
// on a small screen or a tiled desktop the map and the buttons stay in view: the list gives up
// its height first, the map keeps its least.
void StartAtTemplateSize(FormWindow& window) {
    QTableView* table = window.ShownList(ids::kList);
    window.layout()->activate();
    QSize size = window.sizeHint();
    if (const QScreen* screen = window.screen()) size = size.boundedTo(screen->availableGeometry().size());
    table->setMinimumSize(Dlu(window, 120, 24));
    window.resize(size);
}

QLayout* StatusLine(FormWindow& window, const ViewOptions& options) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("State:"), &window));
    auto* status = new FittedLabel(&window);
    window.Bind(ids::kStatus, status);
    status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // the window keeps its size
    row->addWidget(status, 1);
    const std::string note = options.statusNote ? options.statusNote() : std::string();
    if (!note.empty()) {
        auto* label = new QLabel(QString::fromStdString(note), &window);
        label->setObjectName(QStringLiteral("statusNote"));
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->setToolTip(label->text());
        row->addWidget(label, 1);
    }
    return row;
}

QLayout* ButtonRow(FormWindow& window) {
    auto* row = new QHBoxLayout;
    auto* menu = new QToolButton(&window);
    menu->setText(QStringLiteral("?"));
    window.SetMenuButton(menu);
    row->addWidget(menu);
    row->addStretch(1);
    row->addWidget(MakeButton(window, ids::kStart, "Start"));
    row->addWidget(MakeButton(window, ids::kStop, "Stop"));
    return row;
}

}  // namespace

void BuildMainDialogView(FormWindow& window, const ViewOptions& options) {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(InputSettings(window));
    CarrierMapView* map = nullptr;
    layout->addWidget(ChannelInfo(window, map));
    layout->addWidget(OutputSettings(window));
    map->FollowFields();
    layout->addLayout(StatusLine(window, options));
    auto* progress = new QProgressBar(&window);
    progress->setTextVisible(false);
    window.Bind(ids::kProgress, progress);
    layout->addWidget(progress);
    layout->addLayout(ButtonRow(window));
    SetDialogFrame(window, true, true);
    StartAtTemplateSize(window);
}

}  // namespace veltra::qt
