// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ControlIds.h"
#include "core/ProcessState.h"
#include "core/VirtualClock.h"
#include "headless/HeadlessForm.h"
#include "scan/DialogState.h"
#include "scan/PassSaver.h"
#include "scan/ScanContext.h"
#include "scan/ScanController.h"

namespace veltra::test {

class RecordingSaver final : public PassSaver {
public:
    void SavePassXml(const std::string& source, const std::string& target) override {
        {
            std::lock_guard lock(m_mutex);
            calls.push_back({source, target});
        }
        if (clock != nullptr && takesMs > 0) clock->SleepMs(takesMs);
    }
    std::vector<std::pair<std::string, std::string>> calls;
    // With a clock, each save takes `takesMs` of it.
    Clock* clock = nullptr;
    std::int64_t takesMs = 0;

private:
    std::mutex m_mutex;
};

// The scan's share of the main dialog, wired to a headless form in virtual time.
class ScanHarness : public FormEvents {
public:
    // Passes run on the controller's worker thread unless `runner` says otherwise.
    explicit ScanHarness(std::shared_ptr<PropertySet> driver, int family = 27,
                         std::unique_ptr<JobRunner> runner = nullptr);
    ~ScanHarness() override;

    void OnClicked(int id) override;
    void OnTimer(int id) override { controller.OnTimer(id); }
    void OnEnter() override { controller.OnStart(); }

    // Pol and band as combo indexes (2 = "ALL"); LNB type index; DiSEqC 0..4.
    void Configure(int pol, int band, int lnbType = 0, const std::string& lower = "10700",
                   const std::string& upper = "12750", int diseqc = 0);
    void Start() { form.Click(ids::kStart); }
    void RunToEnd() { form.RunUntilIdle(); }
    std::vector<std::string> MessageTexts() const;
    std::vector<std::string> Column(int column);
    bool InputsEnabled();

    VirtualClock clock;
    HeadlessForm form{clock};
    ProcessState process;
    DialogState dialog;
    RecordingSaver saver;
    ScanContext ctx{form, dialog, process, clock, saver};
    ScanController controller{ctx};
};

}  // namespace veltra::test
