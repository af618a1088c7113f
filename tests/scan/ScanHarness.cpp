// SPDX-License-Identifier: MIT
#include "scan/ScanHarness.h"

#include "scan/FormExchange.h"
#include "support/ScanForm.h"

namespace veltra::test {
// Replaces the default `controller{ctx}` initializer so the runner can be passed in. `ctx` is
// declared before `controller`, so it is already built here.
ScanHarness::ScanHarness(std::shared_ptr<PropertySet> driver, int family,
                         std::unique_ptr<JobRunner> runner)
    : controller(ctx, std::move(runner)) {
    process.tunerFamily = family;
    process.SetControlInterface(std::move(driver));
    // Routes the form's clicks, timers and Enter presses to this harness, which forwards them to
    // the controller.
    form.SetEvents(this);
    PrepareScanForm(form, dialog);
    // Output and Stop start disabled. The tests expect Stop to turn on only after Start, and
    // Output only once lines exist.
    form.Enable(ids::kOutput, false);
    form.Enable(ids::kStop, false);
    // Uses Configure's defaults: LNB type 0, a 10700 to 12750 MHz range and DiSEqC 0.
    Configure(0, 0);
}

ScanHarness::~ScanHarness() {
    // Lets any running pass finish before the form is unhooked and the members it reaches through
    // `ctx` are destroyed.
    controller.WaitForWorker();
    form.SetEvents(nullptr);
}

void ScanHarness::OnClicked(int id) {
    // Ids that are neither Start nor Stop are ignored.
    if (id == ids::kStart) controller.OnStart();
    if (id == ids::kStop) controller.OnStop();
}

void ScanHarness::Configure(int pol, int band, int lnbType, const std::string& lower,
                            const std::string& upper, int diseqc) {
    form.SetComboSelection(ids::kPol, pol);
    form.SetComboSelection(ids::kBand, band);
    form.SetComboSelection(ids::kLnbType, lnbType);
    form.SetComboSelection(ids::kDiseqc, diseqc);
    // Written to the dialog state as well as the combo, so both hold the same DiSEqC index.
    dialog.m_diseqc = diseqc;
    form.SetText(ids::kFreqLower, lower);
    form.SetText(ids::kFreqUpper, upper);
    // Only these two LNB types overwrite LOF 1; any other type keeps whatever text the field
    // already has.
    if (lnbType == kLnbCircular) form.SetText(ids::kLof1, "10750");
    if (lnbType == kLnbCBand) form.SetText(ids::kLof1, "5150");
}

std::vector<std::string> ScanHarness::MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : form.Messages()) texts.push_back(m.text);
    return texts;
}

std::vector<std::string> ScanHarness::Column(int column) {
    std::vector<std::string> cells;
    // The row count is read again on every loop.
    for (int row = 0; row < form.ListCount(ids::kList); ++row) {
        cells.push_back(form.ListCell(ids::kList, row, column));
    }
    return cells;
}

bool ScanHarness::InputsEnabled() {
    // Start and Stop are left out on purpose, because their enabled state is checked on its own.
    // Returns false at the first disabled field.
    for (int id : {ids::kFreqLower, ids::kFreqUpper, ids::kPol, ids::kBand, ids::kLnbType, ids::kLof1,
                   ids::kLofSwitch, ids::kLof2, ids::kDiseqc, ids::kFileName, ids::kSatName,
                   ids::kOutFormat, ids::kPosition}) {
        if (!form.IsEnabled(id)) return false;
    }
    return true;
}

}  // namespace veltra::test
