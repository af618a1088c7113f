// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scan/BlindScanProperties.h"
#include "scan/ScanHarness.h"
#include "tuner/sim/SimulatedTuner.h"

namespace veltra::test {
namespace {

using P = BlindScanProperties;

// One call as "Q9", "S9:1" (scan command 1), "S18:F8" (DiSEqC byte), "G9".
std::vector<std::string> Calls(const sim::SimulatedTuner& tuner) {
    std::vector<std::string> calls;
    for (const sim::CallRecord& c : tuner.CallLog()) {
        std::string text = c.kind == sim::CallKind::Set ? "S" : c.kind == sim::CallKind::Get ? "G" : "Q";
        text += std::to_string(c.id);
        if (c.command) text.append(":").append(std::to_string(c.command->command));
        if (c.diseqc) {
            char byte[8];
            std::snprintf(byte, sizeof byte, ":%02X", c.diseqc->message[3]);
            text += byte;
        }
        calls.push_back(text);
    }
    return calls;
}

struct Flavour {
    sim::DriverFlavour flavour;
    const char* probe;  // what the set probe looks like in the log
    std::uint32_t scan;
    std::uint32_t diseqc;
};

// Every driver call of a single-pass scan, in order, each preceded by the set probe.
TEST(CallOrder, SinglePassWithDiseqcFollowsTheDriverContract) {
    for (const Flavour f : {Flavour{sim::DriverFlavour::UsbCtrl, "Q1", P::kCtrlScan, P::kCtrlDiseqc},
                            Flavour{sim::DriverFlavour::PciBda, "Q1", P::kBdaScan, P::kBdaDiseqc}}) {
        sim::SimulatedTunerConfig config;
        config.flavour = f.flavour;
        config.dialect = sim::RecordDialect::Extended;
        config.dish.inputs[0] = sim::BuiltinSatellite();
        config.error = sim::MeasurementError::None();
        ScanHarness h(nullptr, 10);
        auto tuner = std::make_shared<sim::SimulatedTuner>(h.clock, config);
        h.process.SetControlInterface(tuner);
        h.Configure(0, 1, 0, "10700", "12750", 1);  // high band, V, "Diseqc A"
        h.Start();
        h.RunToEnd();
        const std::string s = std::to_string(f.scan);
        const std::string d = std::to_string(f.diseqc);
        const std::vector<std::string> expected = {
            f.probe, "Q" + s,                      // Start: support query
            f.probe, "Q" + d, "S" + d + ":F1",     // DiSEqC: input A, high band, vertical
            f.probe, "S" + s + ":1",               // start of the pass
            f.probe, "Q" + s,                      // worker: support query
            f.probe, "G" + s, f.probe, "G" + s,    // polls at 0, 2, 4 and 6 s
            f.probe, "G" + s, f.probe, "G" + s,
            f.probe, "S" + s + ":0",               // stop at the end of the pass
        };
        EXPECT_EQ(Calls(*tuner), expected) << (f.flavour == sim::DriverFlavour::UsbCtrl ? "USB" : "PCI");
        EXPECT_GT(h.form.ListCount(ids::kList), 10);
        EXPECT_EQ(h.MessageTexts().size(), 1u);
    }
}

// A Stop during a pass adds a support query and a stop from the user-interface thread; the
// worker polls on until the driver reports the end, then sends its own stop.
TEST(CallOrder, StopAddsItsOwnQueryAndStop) {
    sim::SimulatedTunerConfig config;
    config.dish.inputs[0] = sim::BuiltinSatellite();
    ScanHarness h(nullptr, 27);
    auto tuner = std::make_shared<sim::SimulatedTuner>(h.clock, config);
    h.process.SetControlInterface(tuner);
    h.Start();
    // Stop once the second poll has been shown: the worker then sleeps until its third.
    ASSERT_TRUE(h.form.RunUntil([&] { return h.form.Progress(ids::kProgress) == 1; }));
    h.form.Click(ids::kStop);
    h.RunToEnd();
    std::vector<std::string> calls = Calls(*tuner);
    std::erase(calls, "Q1");
    const std::vector<std::string> expected = {"Q9", "S9:1", "Q9", "G9", "G9",
                                               "Q9", "S9:0",  // the Stop button
                                               "G9", "S9:0"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(h.form.GetText(ids::kStatus), "Blind Scan is stopped by user!");
}

// The message names the set that the failed query went to, even when the probe answers
// differently right after.
TEST(CallOrder, RefusedSupportQueryNamesTheSetItWasAskedOn) {
    sim::SimulatedTunerConfig config;
    config.faults.refuse = {{sim::CallKind::QuerySupported, P::kCtrlScan, std::nullopt, 0, E_Fail},
                            {sim::CallKind::QuerySupported, P::kCtrlProbe, std::nullopt, 2, E_Fail}};
    ScanHarness h(nullptr, 27);
    h.process.SetControlInterface(std::make_shared<sim::SimulatedTuner>(h.clock, config));
    h.Start();
    h.RunToEnd();
    ASSERT_FALSE(h.MessageTexts().empty());
    EXPECT_EQ(h.MessageTexts()[0], "ERROR: KSPROPERTY_CTRL_BLIND_SCAN Interface not supported!");
}

}  // namespace
}  // namespace veltra::test
