// SPDX-License-Identifier: MIT
#include "tuner/ControlInterface.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "TunerRig.h"
#include "scan/BlindScanProperties.h"

namespace veltra {
namespace {

using namespace test;

// These are the control ids of the dialog's status text, Start button and Stop button; kWaiting is
// the status text a ready dialog shows.
constexpr int kStatus = 1020;
constexpr int kStart = 1021;
constexpr int kStop = 1012;
const char* const kWaiting = "Waiting user to start Blind Scan!";

// The main dialog's graph step for the first device, chosen as `name`.
struct Dialog {
    // The host shares the rig's clock. Device 0 is selected under `name`, and tests vary the name
    // to choose a supported or an unsupported tuner.
    explicit Dialog(SimMachineConfig config, std::string name = "Veltra Orbiter DVB-S2 Tuner")
        : rig(std::move(config)), host(rig.clock) {
        rig.process.selectedDevice = 0;
        rig.process.selectedDeviceName = std::move(name);
    }
    bool Acquire() { return AcquireControlInterface(rig.context, host); }
    // A dialog is ready when its status shows the waiting text, Start is enabled, Stop is disabled
    // and the form was written exactly once.
    bool Ready() {
        return host.form.GetText(kStatus) == kWaiting && host.form.IsEnabled(kStart) &&
               !host.form.IsEnabled(kStop) && host.formWrites == 1;
    }

    TunerRig rig;
    FakeHost host;
};

TEST(AcquireControlInterface, UsbTunerKeepsTheFiltersInterface) {
    auto driver = std::make_shared<FakeDriver>(true);
    SimDeviceSpec device = UsbDevice(L"Veltra Orbiter DVB-S2 Tuner", driver);
    // The pin carries a different driver, so the assertion below shows that a USB tuner takes the
    // filter's interface and not the pin's.
    device.filter.pins[0].propertySet = std::make_shared<FakeDriver>(false);
    Dialog dialog(Machine({device}));

    EXPECT_TRUE(dialog.Acquire());
    EXPECT_EQ(dialog.rig.process.ControlInterface(), driver);
    EXPECT_EQ(dialog.rig.graph.inputPin, nullptr);  // never looked for
    // The host's tuner device is the same object as the graph's tuner filter.
    EXPECT_EQ(dialog.host.tunerDevice, dialog.rig.graph.tunerFilter);
    EXPECT_TRUE(dialog.Ready());
    EXPECT_TRUE(dialog.host.form.Messages().empty());
}

TEST(AcquireControlInterface, PciTunerUsesItsInput0Pin) {
    auto driver = std::make_shared<FakeDriver>(false);
    Dialog dialog(Machine({PciDevice(L"Veltra 3200 DVB-S2 Tuner A", driver)}),
                  "Veltra 3200 DVB-S2 Tuner A");
    EXPECT_TRUE(dialog.Acquire());
    EXPECT_EQ(dialog.rig.process.ControlInterface(), driver);
    PinInfo info;
    ASSERT_NE(dialog.rig.graph.inputPin, nullptr);
    dialog.rig.graph.inputPin->QueryPinInfo(info);
    EXPECT_EQ(info.name, L"Input0");
    EXPECT_TRUE(dialog.Ready());
}

TEST(AcquireControlInterface, UnsupportedTunerCancelsTheDialog) {
    // Both an unsupported name at index 0 and no selection at all (-1) end the same way, with one
    // message and one cancel.
    for (int index : {0, -1}) {
        Dialog dialog(Machine({NamedDevice(L"Zelvor Receiver")}), "Zelvor Receiver");
        dialog.rig.process.selectedDevice = index;
        EXPECT_FALSE(dialog.Acquire());
        EXPECT_EQ(MessagesOf(dialog.host.form),
                  (std::vector<Shown>{{"This card is not support Blindscan!", "VeltraBlindScan"}}));
        EXPECT_EQ(dialog.host.cancels, 1);
        EXPECT_EQ(dialog.rig.process.ControlInterface(), nullptr);
        // The form is never written, so the dialog never reaches the ready state.
        EXPECT_EQ(dialog.host.formWrites, 0);
    }
}

TEST(AcquireControlInterface, FailedQueriesEndTheStepWithoutAnInterface) {
    SimDeviceSpec noFilterSet = NamedDevice(L"Veltra Orbiter DVB-S2 Tuner");
    // One device has a filter without a property set; the other is a PCI device whose pin carries
    // no driver.
    noFilterSet.filter.propertySet = nullptr;
    SimDeviceSpec noPinSet = PciDevice(L"Veltra Orbiter DVB-S2 Tuner", nullptr);
    const std::pair<SimDeviceSpec, const char*> cases[] = {
        {noFilterSet, "m_" "pTunerDevice USB QueryInterface Failed"},  // split as in the texts' table
        {noPinSet, "m_" "pTunerDevice PCI/PCI-E QueryInterface Failed"},
    };
    for (const auto& [device, message] : cases) {
        Dialog dialog(Machine({device}));
        EXPECT_FALSE(dialog.Acquire());
        EXPECT_EQ(MessagesOf(dialog.host.form), (std::vector<Shown>{{message, "error"}}));
        EXPECT_EQ(dialog.rig.process.ControlInterface(), nullptr);
        // The error is shown, but the dialog is neither cancelled nor made ready, and its status
        // stays empty.
        EXPECT_EQ(dialog.host.form.GetText(kStatus), "");
        EXPECT_EQ(dialog.host.formWrites, 0);
        EXPECT_EQ(dialog.host.cancels, 0);
    }
}

TEST(AcquireControlInterface, NoInput0PinOrNoTunerFilterLeavesTheDialogReadyWithoutInterface) {
    SimDeviceSpec noInput0 = PciDevice(L"X", std::make_shared<FakeDriver>(false));
    // Renaming the pin leaves no Input0; the next device's pin is connected elsewhere, so it
    // cannot be used either.
    noInput0.filter.pins[0].name = L"Input1";
    SimDeviceSpec unconnectable = PciDevice(L"X", std::make_shared<FakeDriver>(false));
    unconnectable.filter.pins[0].connectedElsewhere = true;
    for (const SimDeviceSpec& device : {noInput0, unconnectable}) {
        Dialog dialog(Machine({device}));
        // In both cases Acquire still succeeds and shows no message, but no interface is held.
        EXPECT_TRUE(dialog.Acquire());
        EXPECT_EQ(dialog.rig.process.ControlInterface(), nullptr);
        EXPECT_TRUE(dialog.host.form.Messages().empty());
        EXPECT_TRUE(dialog.Ready());
    }
}

TEST(AcquireControlInterface, ReleasesWhatAnEarlierBuildLeft) {
    Dialog dialog(Machine({NamedDevice(L"X")}));
    dialog.Acquire();
    // The weak pointers expire only once nothing holds the first build's graph and tuner any more.
    std::weak_ptr<GraphBuilder> firstGraph = dialog.rig.graph.graphBuilder;
    std::weak_ptr<Filter> firstTuner = dialog.host.tunerDevice;
    dialog.Acquire();
    EXPECT_TRUE(firstGraph.expired());
    EXPECT_TRUE(firstTuner.expired());
}

class TeardownTest : public ::testing::Test {
protected:
    // Counts the stops and records whether the interface was still held when the stop ran, which
    // shows that the stop comes before the release.
    std::function<void()> CountingStop() {
        return [this] {
            ++m_stops;
            m_controlAtStop = m_dialog.rig.process.ControlInterface() != nullptr;
        };
    }
    Dialog m_dialog{Machine({NamedDevice(L"Veltra Orbiter DVB-S2 Tuner")})};
    int m_stops = 0;
    bool m_controlAtStop = false;
};

TEST_F(TeardownTest, StopsThenReleasesEverythingInOrder) {
    ASSERT_TRUE(m_dialog.Acquire());
    // The journal is cleared so that only teardown's own events are compared.
    m_dialog.rig.platform.Journal().Clear();
    const auto tuningSpace = m_dialog.rig.graph.tuningSpace;
    m_dialog.host.tunerDevice.reset();  // the dialog object is gone by then in the tool too

    TeardownOnDestroy(m_dialog.rig.context, CountingStop());

    EXPECT_EQ(m_stops, 1);
    EXPECT_TRUE(m_controlAtStop);
    // The graph is stopped first, then the network provider and the tuner filters are removed,
    // then the graph is released, and the platform is uninitialized last.
    EXPECT_EQ(m_dialog.rig.platform.Journal().Events(),
              (std::vector<std::string>{"Stop graph", "Remove filter Network DVBS Provider",
                                        "Remove filter Veltra Orbiter DVB-S2 Tuner", "Release graph",
                                        "Uninitialize"}));
    const GraphState& graph = m_dialog.rig.graph;
    EXPECT_EQ(m_dialog.rig.process.ControlInterface(), nullptr);
    EXPECT_EQ(graph.graphBuilder, nullptr);
    EXPECT_EQ(graph.mediaControl, nullptr);
    EXPECT_EQ(graph.networkProvider, nullptr);
    EXPECT_EQ(graph.tunerFilter, nullptr);
    EXPECT_EQ(graph.tuningSpace, tuningSpace);  // kept for the process's life
}

TEST_F(TeardownTest, SendsNoStopForFamilyZeroOrWithoutAnInterface) {
    // With this name the acquired tuner has family zero, so teardown sends no stop.
    m_dialog.rig.process.selectedDeviceName = "Zelvor Receiver";
    m_dialog.Acquire();
    TeardownOnDestroy(m_dialog.rig.context, CountingStop());
    EXPECT_EQ(m_stops, 0);

    Dialog noInterface(Machine({PciDevice(L"X", nullptr)}));
    // The family is set but nothing was acquired, so there is no interface to stop.
    noInterface.rig.process.tunerFamily = 27;
    TeardownOnDestroy(noInterface.rig.context, CountingStop());
    EXPECT_EQ(m_stops, 0);
}

// Without any build, teardown only uninitializes the platform and sends no stop.
TEST_F(TeardownTest, WithNothingBuiltOnlyEndsThePlatform) {
    TeardownOnDestroy(m_dialog.rig.context, CountingStop());
    EXPECT_EQ(m_stops, 0);
    EXPECT_EQ(m_dialog.rig.platform.Journal().Events(), std::vector<std::string>{"Uninitialize"});
}

// A worker keeps the copy it took and goes on using it; teardown drops only the process-wide
// reference and does not wait, so a worker that is itself waiting on the user-interface thread cannot deadlock it.
TEST_F(TeardownTest, WorkerStillUsingTheInterfaceKeepsItAlive) {
    ASSERT_TRUE(m_dialog.Acquire());
    std::promise<void> uiThreadDone;
    std::promise<HResult> workerResult;
    // The worker captures its own shared_ptr copy of the interface, taken before teardown runs.
    std::thread worker([&, control = m_dialog.rig.process.ControlInterface()] {
        uiThreadDone.get_future().wait();  // e.g. a sent message the UI thread answers later
        std::uint32_t support = 0;
        workerResult.set_value(control->QuerySupported(BlindScanProperties::kCtrlSet, 1, &support));
    });

    TeardownOnDestroy(m_dialog.rig.context, CountingStop());  // returns while the worker waits
    m_dialog.host.tunerDevice.reset();
    // This lock would block if teardown had returned still holding the graph mutex.
    m_dialog.rig.process.graphMutex.lock();  // and left the graph lock free
    m_dialog.rig.process.graphMutex.unlock();
    EXPECT_EQ(m_dialog.rig.process.ControlInterface(), nullptr);

    uiThreadDone.set_value();
    // The worker's call succeeds after teardown, because its own copy still holds the interface.
    EXPECT_EQ(workerResult.get_future().get(), S_Ok);
    worker.join();
}

}  // namespace
}  // namespace veltra
