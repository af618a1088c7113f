// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "gui-qt/FormWindow.h"
#include "gui-qt/ViewBuilder.h"

namespace veltra::qt {

// The window of a dialog template, its widgets bound by control id; nullptr for a template
// this front end does not know.
std::unique_ptr<FormWindow> MakeView(int templateId, QWidget* parent, const ViewOptions& options);

// One per template.
void BuildDeviceListView(FormWindow& window, const ViewOptions& options);  // 131
void BuildMainDialogView(FormWindow& window, const ViewOptions& options);   // 102
void BuildNoticeView(FormWindow& window);                                  // 130
void BuildAboutView(FormWindow& window, const ViewOptions& options);       // 100

}  // namespace veltra::qt
