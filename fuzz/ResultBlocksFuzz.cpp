// SPDX-License-Identifier: MIT
// Arbitrary driver answers to the poll, fed to a running scan through the simulated tuner.
// Invariants: every pass leaves exactly one channel line per valid slot of its last answer
// (never more than 200, whatever count the driver claims), numbered on without gap; every
// carrier of a processed answer is listed; every row stands for a reported carrier; the scan
// comes to rest with Start usable.
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <vector>

#include "FuzzCheck.h"
#include "core/ControlIds.h"
#include "core/JobRunner.h"
#include "core/VirtualClock.h"
#include "headless/HeadlessForm.h"
#include "scan/FormExchange.h"
#include "scan/Lnb.h"
#include "scan/Naming.h"
#include "scan/ScanContext.h"
#include "scan/ScanController.h"
#include "tuner/sim/Satellite.h"
#include "tuner/sim/SimulatedTuner.h"

namespace veltra::fuzz {
namespace {

// The simulated driver, whose poll answers are replaced by the input's blocks while they last;
// then the simulated pass runs to its end, so every scan ends.
class FuzzedDriver final : public PropertySet {
public:
    FuzzedDriver(Clock& clock, std::vector<ScanResultBlock::Bytes> blocks)
        : m_tuner(clock, Config()), m_blocks(std::move(blocks)) {}

    HResult Set(const Guid& set, std::uint32_t id, std::span<const std::uint8_t> instance,
                std::span<const std::uint8_t> data) override {
        const HResult hr = m_tuner.Set(set, id, instance, data);
        if (data.size() == ScanCommandBlock::kSize &&
            ScanCommandBlock::Decode(data).command == ScanCommandBlock::kStart && Succeeded(hr)) {
            std::lock_guard lock(m_mutex);
            passes.emplace_back();
        }
        return hr;
    }
    HResult Get(const Guid& set, std::uint32_t id, std::span<const std::uint8_t> instance,
                std::span<std::uint8_t> data, std::uint32_t* returned) override {
        Check(instance.size() == ScanResultBlock::kSize && data.size() == ScanResultBlock::kSize,
              "the poll hands the driver exactly one 4008-byte block");
        const HResult hr = m_tuner.Get(set, id, instance, data, returned);
        std::lock_guard lock(m_mutex);
        if (Succeeded(hr) && m_next < m_blocks.size()) {
            std::copy(m_blocks[m_next].begin(), m_blocks[m_next].end(), data.begin());
            ++m_next;
        }
        if (Succeeded(hr) && !passes.empty()) {
            const ScanResultBlock answer = ScanResultBlock::Decode(data);
            Check(answer.ValidCount() <= ScanResultBlock::kCapacity, "no slot past the 200th");
            const auto valid = answer.ValidRecords();
            passes.back().emplace_back(valid.begin(), valid.end());
        }
        return hr;
    }
    HResult QuerySupported(const Guid& set, std::uint32_t id, std::uint32_t* support) override {
        return m_tuner.QuerySupported(set, id, support);
    }

    using Answer = std::vector<TransponderRecord>;  // the valid records of a poll's answer
    std::vector<std::vector<Answer>> passes;         // the answers of each pass, in order

private:
    static sim::SimulatedTunerConfig Config() {
        sim::SimulatedTunerConfig config;
        config.dish.inputs[0] = sim::BuiltinSatellite();
        return config;
    }

    sim::SimulatedTuner m_tuner;
    std::mutex m_mutex;
    std::vector<ScanResultBlock::Bytes> m_blocks;
    std::size_t m_next = 0;
};

class NoSaver final : public PassSaver {
public:
    void SavePassXml(const std::string&, const std::string&) override {}
};

constexpr int kFamilies[] = {27, 10, 20, 17};  // combined, extended, basic, none

struct Setup {
    int family;
    bool allPol;
    int lnbType;
    bool stop;  // press Stop after the first poll of the first pass
};

Setup SetupOf(std::uint8_t header) {
    return {kFamilies[header & 3], (header & 4) != 0, (header >> 3) % 3, (header & 32) != 0};
}

class Scan : public FormEvents {
public:
    explicit Scan(const Setup& setup) {
        process.tunerFamily = setup.family;
        form.SetEvents(this);
        const char* const items[] = {"a", "b", "c"};
        for (const int id : {ids::kPol, ids::kBand, ids::kLnbType}) {
            for (int i = 0; i < 3; ++i) form.InsertComboItem(id, i, items[i]);
        }
        form.SetComboSelection(ids::kPol, setup.allPol ? 2 : 0);
        form.SetComboSelection(ids::kBand, 0);
        form.SetComboSelection(ids::kLnbType, setup.lnbType);
        const int lof1[] = {9750, 10750, 5150};
        dialog.m_lof1 = lof1[setup.lnbType];
        dialog.m_lof2 = 10600;
        const char* lower[] = {"10700", "11700", "3000"};
        const char* upper[] = {"11700", "12900", "4200"};
        form.SetText(ids::kFreqLower, lower[setup.lnbType]);
        form.SetText(ids::kFreqUpper, upper[setup.lnbType]);
        form.SetText(ids::kLofSwitch, "11700");
        WriteForm(form, dialog);
    }
    ~Scan() override {
        controller.WaitForWorker();
        form.SetEvents(nullptr);
    }
    void OnTimer(int id) override { controller.OnTimer(id); }

    VirtualClock clock;
    HeadlessForm form{clock};
    ProcessState process;
    DialogState dialog;
    NoSaver saver;
    ScanContext ctx{form, dialog, process, clock, saver};
    // The passes run on this thread, as the worker thread would run them (shown equal by the
    // scan tests), with no hand-over between threads at each poll.
    ScanController controller{ctx, std::make_unique<InlineJobRunner>()};
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Every pass is on the low band, so LOF 1 names its frequencies whatever the LNB type.
std::int32_t LofOf(const Scan& scan, int) {
    return scan.dialog.m_lof1;
}

void CheckLines(Scan& scan, const FuzzedDriver& driver, int lnbType) {
    const auto lines = Lines(scan.dialog.m_iniLines);
    std::size_t n = 0;
    for (std::size_t pass = 0; pass < driver.passes.size(); ++pass) {
        // One line per carrier: a slot that repeats a whole MHz of its pass is the same carrier
        // read again (the passes here differ in polarisation, so none of them meets another's).
        std::set<std::string> lined;
        for (const TransponderRecord& r : driver.passes[pass].back()) {
            const std::string freq = FrequencyText(DownlinkFrequencyKHz(lnbType, LofOf(scan, lnbType), r.ifOffsetKHz));
            if (!lined.insert(freq).second) continue;
            Check(n < lines.size(), "a line for every carrier");
            const std::string expected = std::to_string(n + 1) + "=" + freq + "," +
                                         PolarisationText(static_cast<int>(pass)) + "," + SymbolRateText(r.symbolRate);
            Check(lines[n] == expected, "line of its slot", lines[n] + " / " + expected);
            ++n;
        }
    }
    Check(n == lines.size(), "no line beyond the carriers");
    Check(scan.dialog.m_channelCount == static_cast<std::int32_t>(n),
          "running total counts the lines");
}

void CheckRows(Scan& scan, const FuzzedDriver& driver, int lnbType) {
    std::set<std::string> rows;  // "frequency polarisation"
    for (int row = 0; row < scan.form.ListCount(ids::kList); ++row) {
        const std::string pol = scan.form.ListCell(ids::kList, row, 2);
        Check(!pol.empty(), "row has its polarisation");
        rows.insert(scan.form.ListCell(ids::kList, row, 0) + " " + pol);
    }
    std::set<std::string> reported;
    for (std::size_t pass = 0; pass < driver.passes.size(); ++pass) {
        const auto& answers = driver.passes[pass];
        const std::string pol = PolarisationText(static_cast<int>(pass));
        for (std::size_t i = 0; i < answers.size(); ++i) {
            for (const TransponderRecord& r : answers[i]) {
                const std::string carrier =
                    FrequencyText(DownlinkFrequencyKHz(lnbType, LofOf(scan, lnbType), r.ifOffsetKHz)) + " " + pol;
                reported.insert(carrier);
                // The first answer of a pass gets no rows; the others do.
                if (i > 0) Check(rows.count(carrier) == 1, "carrier listed", carrier);
            }
        }
    }
    for (const std::string& row : rows) Check(reported.count(row) == 1, "row stands for a carrier", row);
}

}  // namespace
}  // namespace veltra::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltra;
    using namespace veltra::fuzz;
    if (size < 1) return 0;
    const Setup setup = SetupOf(data[0]);
    std::vector<ScanResultBlock::Bytes> blocks;
    for (std::size_t at = 1; at < size; at += ScanResultBlock::kSize) {
        ScanResultBlock::Bytes block{};
        std::copy_n(data + at, std::min(ScanResultBlock::kSize, size - at), block.begin());
        blocks.push_back(block);
    }
    Scan scan(setup);
    auto driver = std::make_shared<FuzzedDriver>(scan.clock, std::move(blocks));
    scan.process.SetControlInterface(driver);
    if (setup.stop) {
        // As a person would, just after the poll at 2 s: only while the Stop button can be pressed.
        scan.clock.StartTimer(2001, [&scan] {
            if (scan.form.IsEnabled(ids::kStop)) scan.controller.OnStop();
        });
    }
    scan.controller.OnStart();
    scan.form.RunUntilIdle();
    Check(!scan.dialog.m_scanning && !scan.ctx.workerActive && !scan.ctx.continuationDue,
          "the scan comes to rest");
    Check(scan.form.IsEnabled(ids::kStart), "Start usable again");
    CheckLines(scan, *driver, setup.lnbType);
    CheckRows(scan, *driver, setup.lnbType);
    const int progress = scan.form.Progress(ids::kProgress);
    Check(progress >= 0 && progress <= 100, "progress within its range");
    return 0;
}
