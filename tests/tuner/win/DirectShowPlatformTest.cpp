// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "DvbStandIns.h"
#include "SimTunerDll.h"
#include "core/VirtualClock.h"
#include "core/win/WideText.h"
#include "headless/HeadlessForm.h"
#include "scan/BlindScanControl.h"
#include "scan/BlindScanProperties.h"
#include "scan/SetProbe.h"
#include "settings/DiagnosticLog.h"
#include "support/TempDir.h"
#include "tuner/ControlInterface.h"
#include "tuner/DeviceEnumeration.h"
#include "tuner/GraphBuilding.h"
#include "tuner/NarrowText.h"
#include "tuner/PlatformIds.h"
#include "tuner/TunerFamily.h"
#include "tuner/sim/SimulatedTuner.h"
#include "tuner/simfilter/SimTunerClasses.h"
#include "tuner/win/DirectShowPlatform.h"
#include "version/BuildVersion.h"
#include "version/Version.h"

namespace veltra::test {
namespace {

using P = BlindScanProperties;

struct SimTuner {
    const wchar_t* name;
    int family;
    bool speaksCtrlOnFilter;  // USB-style: the driver is the filter's own interface
    sim::DriverFlavour flavour;
    sim::RecordDialect dialect;
};

const SimTuner kTuners[] = {
    {simfilter::kSimUsbTunerName, 27, true, sim::DriverFlavour::UsbCtrl, sim::RecordDialect::Combined},
    {simfilter::kSimPciTunerName, 28, false, sim::DriverFlavour::PciBda, sim::RecordDialect::Extended},
};

// The real platform under wine, with the simulated tuners registered for the test's duration.
class DirectShowPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dll.Loaded());
        ASSERT_EQ(m_dll.Register(), S_OK);
    }
    void TearDown() override {
        // Every reference taken to the simulated tuners' objects has been given back.
        process.SetControlInterface(nullptr);
        graphState = GraphState{};
        EXPECT_EQ(m_dll.CanUnloadNow(), S_OK);
        SetEnvironmentVariableW(simfilter::kSweepSpeedVariable, nullptr);
    }

    // Position of `name` in the device list, -1 when it is not listed.
    int PositionOf(const std::wstring& name) {
        DeviceList list;
        DeviceGetList(context, list);
        const auto at = std::find_if(list.devices.begin(), list.devices.end(),
                                     [&](const DeviceRecord& d) { return d.name == NarrowText(name); });
        return at == list.devices.end() ? -1 : static_cast<int>(at - list.devices.begin());
    }

    std::shared_ptr<Filter> Bind(const std::wstring& name, const std::shared_ptr<GraphBuilder>& graph) {
        std::shared_ptr<Filter> filter;
        const HResult hr = CreateTunerDevice(context, graph, PositionOf(name), filter);
        EXPECT_EQ(hr, S_Ok) << NarrowText(name);
        return filter;
    }

    std::shared_ptr<GraphBuilder> NewGraph() {
        std::shared_ptr<GraphBuilder> graph;
        EXPECT_EQ(platform->CreateFilterGraph(graph), S_Ok);
        return graph;
    }

    SimTunerDll m_dll;
    test::TempDir dir;
    VirtualClock clock;
    DiagnosticLog log{dir.Path() / "zuredoz.log", clock};
    std::vector<std::string> debug;
    // Declared before what holds its objects, so that those are released while COM is in use.
    std::unique_ptr<TunerPlatform> platform = win::MakeDirectShowPlatform();
    ProcessState process;
    GraphState graphState;
    TunerContext context{*platform, log, process, graphState,
                         [this](const std::string& text) { debug.push_back(text); }};
};

TEST_F(DirectShowPlatformTest, RealEnumerationListsAndBindsTheSimulatedTuners) {
    DeviceList list;
    ASSERT_EQ(DeviceGetList(context, list), 0);
    EXPECT_EQ(list.count, 2);
    EXPECT_TRUE(debug.empty());
    for (const SimTuner& tuner : kTuners) {
        SCOPED_TRACE(NarrowText(tuner.name));
        const int position = PositionOf(tuner.name);
        ASSERT_NE(position, -1);
        const DeviceRecord& record = list.devices[static_cast<std::size_t>(position)];
        EXPECT_EQ(record.family, tuner.family);  // a maker's driver: by its friendly name
        EXPECT_EQ(record.platform, DevicePlatform::Windows);
        const auto graph = NewGraph();
        const auto filter = Bind(tuner.name, graph);
        ASSERT_NE(filter, nullptr);
        EXPECT_EQ(graph->RemoveFilter(filter), S_Ok);
    }
}

// One pass through the control interface `state` holds: the switch message for input A (a
// call without instance data), start, a poll from another thread as the scan worker makes it,
// stop. The poll's block is returned.
ScanResultBlock RunPass(ProcessState& state) {
    BlindScanControl scan(state);
    VirtualClock clock;
    HeadlessForm form(clock);
    EXPECT_EQ(scan.SendDiseqc(1, 1, 1, form), S_Ok);
    EXPECT_TRUE(form.Messages().empty());
    ScanCommandBlock command;
    EXPECT_EQ(scan.QueryScanSupported(), S_Ok);
    EXPECT_EQ(scan.StartPass(command, 1, 950000, 2150000, 1), S_Ok);
    ScanResultBlock result;
    HResult polled = E_Fail;
    std::thread worker([&] { polled = scan.Poll(result); });
    worker.join();
    EXPECT_EQ(polled, S_Ok);
    EXPECT_EQ(scan.StopPass(command), S_Ok);
    return result;
}

// The same pass on the simulated machine's own driver of that tuner, sweeping all at once.
ScanResultBlock ReferencePass(const SimTuner& tuner) {
    sim::SimulatedTunerConfig config;
    config.flavour = tuner.flavour;
    config.dialect = tuner.dialect;
    config.dish.inputs[0] = sim::BuiltinSatellite();
    config.sweepKHzPerSecond = 0;
    VirtualClock clock;
    ProcessState state;
    state.SetControlInterface(std::make_shared<sim::SimulatedTuner>(clock, config));
    return RunPass(state);
}

// The control interface as the main dialog takes it: the filter's own when it answers the set
// probe, else that of the "Input0" pin. Checks that each answers only where it should.
std::shared_ptr<PropertySet> ControlOf(const std::shared_ptr<Filter>& filter, const SimTuner& tuner) {
    std::shared_ptr<PropertySet> onFilter;
    EXPECT_EQ(filter->QueryPropertySet(onFilter), S_Ok);
    EXPECT_EQ(UsesCtrlSet(onFilter.get()), tuner.speaksCtrlOnFilter);
    const auto input = FindPinByName(filter, "Input0");
    std::shared_ptr<PropertySet> onPin;
    const HResult pinQuery = input ? input->QueryPropertySet(onPin) : E_Fail;
    if (tuner.speaksCtrlOnFilter) {
        EXPECT_EQ(pinQuery, E_NoInterface);
        return onFilter;
    }
    EXPECT_EQ(pinQuery, S_Ok);
    EXPECT_FALSE(UsesCtrlSet(onPin.get()));
    if (onFilter) {
        EXPECT_EQ(onFilter->QuerySupported(P::kBdaSet, P::kBdaScan, nullptr), E_PropSetUnsupported);
    }
    return onPin;
}

TEST_F(DirectShowPlatformTest, EachTunerAnswersOnItsOwnInterfaceExactlyAsTheSimulatedMachine) {
    SetEnvironmentVariableW(simfilter::kSweepSpeedVariable, L"0");  // the whole range at once
    const auto graph = NewGraph();
    for (const SimTuner& tuner : kTuners) {
        SCOPED_TRACE(NarrowText(tuner.name));
        const auto filter = Bind(tuner.name, graph);
        ASSERT_NE(filter, nullptr);
        const auto control = ControlOf(filter, tuner);
        ASSERT_NE(control, nullptr);
        process.SetControlInterface(control);

        const ScanResultBlock got = RunPass(process);
        EXPECT_TRUE(got.Finished());
        EXPECT_GT(got.count, 0);
        EXPECT_EQ(got.Encode(), ReferencePass(tuner).Encode());

        // The length the driver wrote comes back through the interface.
        ScanResultBlock::Bytes block{};
        std::uint32_t returned = 0;
        const Guid set = tuner.speaksCtrlOnFilter ? P::kCtrlSet : P::kBdaSet;
        const std::uint32_t id = tuner.speaksCtrlOnFilter ? P::kCtrlScan : P::kBdaScan;
        EXPECT_EQ(control->Get(set, id, block, block, &returned), S_Ok);
        EXPECT_EQ(returned, ScanResultBlock::kSize);
    }
}

TEST_F(DirectShowPlatformTest, TheSimulatedTunersConnectThroughTheRealGraph) {
    const auto graph = NewGraph();
    const auto usb = Bind(simfilter::kSimUsbTunerName, graph);
    const auto pci = Bind(simfilter::kSimPciTunerName, graph);
    ASSERT_TRUE(usb && pci);
    EXPECT_EQ(ConnectFilters(context, graph, usb, pci), S_Ok);

    const auto input = FindPinByName(pci, "Input0");
    ASSERT_NE(input, nullptr);
    std::shared_ptr<Pin> peer;
    ASSERT_EQ(input->ConnectedTo(peer), S_Ok);
    ASSERT_NE(peer, nullptr);
    PinInfo info;
    ASSERT_EQ(peer->QueryPinInfo(info), S_Ok);
    EXPECT_EQ(info.name, L"MPEG2 Transport");
    EXPECT_EQ(info.direction, PinDirection::Output);
    // The only free output pin is taken now.
    EXPECT_EQ(ConnectFilters(context, graph, usb, pci), E_Fail);

    // A filter leaves the graph disconnected.
    EXPECT_EQ(graph->RemoveFilter(pci), S_Ok);
    EXPECT_EQ(input->ConnectedTo(peer), VFW_E_NotConnected);
    EXPECT_EQ(peer, nullptr);
    EXPECT_EQ(test::ReadFile(log.Path()).find("FAIL"), std::string::npos);
}

// Wine registers no tuning-space store, no DVB-S tuning space or locator and no DVB-S network
// provider, so graph building ends at the network provider, as it would on such a machine.
TEST_F(DirectShowPlatformTest, GraphBuildingUnderWineStopsAtTheNetworkProvider) {
    // Tests that need the tuning model register stand-ins for it; none may be left in place.
    DvbStandIns standIns;
    ASSERT_TRUE(standIns.Loaded());
    ASSERT_EQ(standIns.Unregister(), S_OK);
    HeadlessForm owner(clock);
    process.selectedDeviceName = NarrowText(simfilter::kSimUsbTunerName);
    EXPECT_EQ(BuildFilterGraph(context, PositionOf(simfilter::kSimUsbTunerName), owner), 0);
    ASSERT_EQ(owner.Messages().size(), 1u);
    EXPECT_EQ(owner.Messages()[0].text, "CreateDVBSNetworkProvider Failed");
    EXPECT_EQ(owner.Messages()[0].caption, "error");
    EXPECT_NE(graphState.graphBuilder, nullptr);
    EXPECT_NE(graphState.mediaControl, nullptr);
    EXPECT_EQ(graphState.networkProvider, nullptr);
    EXPECT_EQ(graphState.tunerFilter, nullptr);
    EXPECT_EQ(process.tunerFamily, 0);

    const HResult notRegistered = static_cast<HResult>(REGDB_E_CLASSNOTREG);
    std::shared_ptr<TuningSpaceContainer> store;
    std::shared_ptr<TuningSpace> space;
    std::shared_ptr<Locator> locator;
    std::shared_ptr<Filter> provider;
    EXPECT_EQ(platform->CreateSystemTuningSpaces(store), notRegistered);
    EXPECT_EQ(platform->CreateDvbsTuningSpace(space), notRegistered);
    EXPECT_EQ(platform->CreateDvbsLocator(locator), notRegistered);
    EXPECT_EQ(platform->CreateFilter(platform_ids::DVB_SATELLITE_TV_NETWORK_TYPE, provider),
              notRegistered);
    EXPECT_TRUE(!store && !space && !locator && !provider);

    ReleaseFilterGraph(context);
    EXPECT_EQ(graphState.graphBuilder, nullptr);
    EXPECT_EQ(graphState.mediaControl, nullptr);
}

TEST_F(DirectShowPlatformTest, WithTheDllUnregisteredTheCategoryIsEmpty) {
    ASSERT_EQ(m_dll.Unregister(), S_OK);
    EXPECT_EQ(m_dll.Unregister(), S_OK);  // what is already gone counts as done

    DeviceList list;
    EXPECT_EQ(DeviceGetList(context, list), 1);
    EXPECT_EQ(list.count, 0);
    EXPECT_TRUE(list.devices.empty());
    EXPECT_EQ(debug, std::vector<std::string>{
                         "FAIL: enum_create(): Class not found, CreateClassEnumerator returned S_FALSE"});
    IUnknown* object = nullptr;
    EXPECT_EQ(CoCreateInstance(simfilter::kSimUsbTunerClsid, nullptr, CLSCTX_INPROC_SERVER,
                               IID_IUnknown, reinterpret_cast<void**>(&object)),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);
}

// The filter's file properties tell which build of the tool it belongs to.
TEST(SimTunerDllFile, CarriesTheProgramsVersionBlock) {
    EXPECT_EQ(GetVersionString(win::Narrow(SimTunerDll::BesideProgram())), kBuildVersion);
}

}  // namespace
}  // namespace veltra::test
