// SPDX-License-Identifier: MIT
#include "tuner/GraphBuilding.h"

#include <gtest/gtest.h>

#include "TunerRig.h"
#include "tuner/NarrowText.h"
#include "tuner/NetworkProvider.h"
#include "tuner/PlatformIds.h"

namespace veltra {
namespace {

using namespace test;
using graph::LocalFilter;
using graph::FilterSpec;
using graph::LocalGraph;

// Build stores this as the user's choice. It differs from the names the devices report, so tests
// can tell which name the family was taken from.
const std::string kTunerName = "Veltra Orbiter DVB-S2 Tuner";
// Last log line of every build that fails to connect.
const std::vector<std::string> kNotConnected{"FAILED: cannot connect network provider to tuner filter"};

// A decoy device sits at index 0, so Build's default index 1 reaches the device under test.
SimMachineConfig OneTuner(SimDeviceSpec device) {
    return Machine({NamedDevice(L"Veltra 2310 DVB-S2 Tuner"), std::move(device)});
}

class GraphBuildingTest : public ::testing::Test {
protected:
    // Records kTunerName as the selected name, then builds the graph for index. Message boxes go
    // to m_owner, where tests read them.
    int Build(TunerRig& rig, int index = 1) {
        rig.process.selectedDeviceName = kTunerName;
        return BuildFilterGraph(rig.context, index, m_owner);
    }
    // Declared before m_owner, which is constructed from it.
    VirtualClock m_formClock;
    HeadlessForm m_owner{m_formClock};
};

// A platform that gives its device's family (a Linux frontend's) is taken at its word, whatever
// the name says.
TEST_F(GraphBuildingTest, TheChosenDevicesOwnFamilyOutranksItsName) {
    TunerRig rig(OneTuner(NamedDevice(L"Veltra Orbiter DVB-S2 Tuner (adapter 0, frontend 0)")));
    // The origin supplies family 63 directly, so the name is not consulted for it.
    rig.process.selectedDeviceOrigin = {DevicePlatform::LinuxFrontend, false, 63};
    EXPECT_EQ(Build(rig), 0);
    EXPECT_EQ(rig.process.tunerFamily, 63);
}

TEST_F(GraphBuildingTest, ConnectsProviderAndTunerAndTakesTheFamilyFromTheChosenName) {
    // The FakeDriver answers the set probe as a USB tuner.
    TunerRig rig(OneTuner(UsbDevice(L"Veltra 2100 DVB-S2 Tuner", std::make_shared<FakeDriver>(true))));
    EXPECT_EQ(Build(rig), 0);

    EXPECT_TRUE(m_owner.Messages().empty());
    // 27 comes from kTunerName; the device's own name is a different model.
    EXPECT_EQ(rig.process.tunerFamily, 27);  // from the selected name, not the name read
    const auto graph = rig.platform.LastGraph();
    // The graph the platform created last is the one the process keeps.
    ASSERT_EQ(graph, rig.graph.graphBuilder);
    EXPECT_EQ(graph->FilterNames(),
              (std::vector<std::wstring>{L"Network DVBS Provider", L"Veltra 2100 DVB-S2 Tuner"}));
    EXPECT_NE(rig.graph.mediaControl, nullptr);
    const auto events = rig.platform.Journal().Events();
    // The provider's antenna output is joined to the tuner's Input0.
    EXPECT_NE(std::find(events.begin(), events.end(), "Connect Antenna Out -> Input0"), events.end());
    const auto provider = rig.platform.LastNetworkProvider();
    ASSERT_EQ(provider, rig.graph.networkProvider);
    // The network tuner receives the registered tuning space and a tune request.
    EXPECT_EQ(provider->NetworkTuner()->TuningSpaceGiven(), rig.graph.tuningSpace);
    EXPECT_NE(provider->NetworkTuner()->TuneRequestGiven(), nullptr);
    EXPECT_EQ(rig.LogMessages(),
              std::vector<std::string>{"BDA Device Name: [Veltra 2100 DVB-S2 Tuner]      (Tuner Type:1)"});
}

TEST_F(GraphBuildingTest, NoDeviceChosenBuildsNothing) {
    TunerRig rig(OneTuner(NamedDevice(L"Veltra Orbiter DVB-S2 Tuner")));
    rig.process.tunerFamily = 0;
    // Index -1 means nothing was chosen: Build returns 0 without creating a graph or touching the
    // family.
    EXPECT_EQ(Build(rig, -1), 0);
    EXPECT_EQ(rig.process.tunerFamily, 0);
    EXPECT_TRUE(rig.platform.Journal().Events().empty());
    EXPECT_EQ(rig.graph.graphBuilder, nullptr);
}

TEST_F(GraphBuildingTest, RegistersTheTuningSpaceOnceWithItsProperties) {
    TunerRig rig(OneTuner(NamedDevice(L"Veltra Orbiter DVB-S2 Tuner")));
    Build(rig);
    ReleaseFilterGraph(rig.context);
    // After a release, the second build finds the stored tuning space instead of registering
    // another.
    Build(rig);  // a later run on the same machine

    ASSERT_EQ(rig.platform.TuningSpaces().size(), 1u);
    const auto& p = rig.platform.TuningSpaces()[0]->Properties();
    // The properties are set in this fixed order, the satellite-only ones last.
    EXPECT_EQ(p.setterOrder, (std::vector<std::string>{
                                 "NetworkType", "SystemType", "DefaultLocator", "FrequencyMapping",
                                 "FriendlyName", "UniqueName", "HighOscillator", "InputRange",
                                 "LNBSwitch", "LowOscillator", "SpectralInversion"}));
    EXPECT_EQ(p.networkType, platform_ids::DVB_SATELLITE_TV_NETWORK_TYPE);
    EXPECT_EQ(p.systemType, 2);
    EXPECT_TRUE(p.hasDefaultLocator);
    EXPECT_EQ(p.frequencyMapping, L"");
    EXPECT_EQ(p.friendlyName, L"Local DVBS Tuner");
    EXPECT_EQ(p.uniqueName, L"corvane dvb-s");
    EXPECT_EQ(p.highOscillator, -1);
    EXPECT_EQ(p.inputRange, L"-1");
    EXPECT_EQ(p.lnbSwitch, -1);
    EXPECT_EQ(p.lowOscillator, -1);
    EXPECT_EQ(p.spectralInversion, -1);
    EXPECT_EQ(rig.graph.tuningSpace, rig.platform.TuningSpaces()[0]);
}

// A stored space is reused only when its unique name matches exactly. The first case reuses index
// 1. A case difference or a longer name leads to a new space appended at index 1.
TEST_F(GraphBuildingTest, ReusesOnlyATuningSpaceOfExactlyTheToolsName) {
    struct Case {
        std::vector<std::wstring> stored;
        std::size_t storedAfter;
        std::size_t used;
    };
    const Case cases[] = {
        {{L"other", L"corvane dvb-s"}, 2, 1},
        {{L"Corvane DVB-S"}, 2, 1},
        {{L"corvane dvb-s2"}, 2, 1},
    };
    for (const Case& c : cases) {
        SimMachineConfig config = OneTuner(NamedDevice(L"X"));
        config.tuningSpaces = c.stored;
        TunerRig rig(config);
        EXPECT_EQ(Build(rig), 0);
        ASSERT_EQ(rig.platform.TuningSpaces().size(), c.storedAfter);
        EXPECT_EQ(rig.graph.tuningSpace, rig.platform.TuningSpaces()[c.used]);
        std::wstring name;
        rig.graph.tuningSpace->GetUniqueName(name);
        EXPECT_EQ(name, L"corvane dvb-s");
    }
}

TEST_F(GraphBuildingTest, TuningSpaceWithoutSatellitePropertiesIsStillRegistered) {
    SimMachineConfig config = OneTuner(NamedDevice(L"X"));
    // Without the satellite interface, only six properties are set, yet the space is still
    // registered.
    config.dvbsInterfaceOffered = false;
    TunerRig rig(config);
    EXPECT_EQ(Build(rig), 0);
    ASSERT_EQ(rig.platform.TuningSpaces().size(), 1u);
    EXPECT_EQ(rig.platform.TuningSpaces()[0]->Properties().setterOrder.size(), 6u);
}

TEST_F(GraphBuildingTest, MissingNetworkProviderStopsBeforeTheTuner) {
    SimMachineConfig config = OneTuner(NamedDevice(L"X"));
    // Without a network provider, Build shows an error box and returns 0. The graph builder and
    // media control stay, no tuner is bound, and the preset family 33 is kept.
    config.networkProviderRegistered = false;
    TunerRig rig(config);
    rig.process.tunerFamily = 33;
    EXPECT_EQ(Build(rig), 0);
    EXPECT_EQ(MessagesOf(m_owner), (std::vector<Shown>{{"CreateDVBSNetworkProvider Failed", "error"}}));
    EXPECT_NE(rig.graph.graphBuilder, nullptr);
    EXPECT_NE(rig.graph.mediaControl, nullptr);
    EXPECT_EQ(rig.graph.tunerFilter, nullptr);
    EXPECT_EQ(rig.process.tunerFamily, 33);
}

TEST_F(GraphBuildingTest, TunerThatCannotBeBoundIsNotReplacedByALaterOne) {
    SimDeviceSpec broken = NamedDevice(L"Veltra 3200 DVB-S2 Tuner A");
    // Binding A fails; B, listed after it, must not be bound in its place.
    broken.bindResult = E_Fail;
    SimMachineConfig config = OneTuner(broken);
    config.devices.push_back(NamedDevice(L"Veltra 3200 DVB-S2 Tuner B"));
    TunerRig rig(config);

    // Fails as not connected, after the family was already set from the name. Only the downstream
    // pin failure, its empty line and the closing line are logged.
    EXPECT_EQ(Build(rig), kGraphNotConnected);
    EXPECT_EQ(MessagesOf(m_owner), (std::vector<Shown>{{"CreateTunerDevice Failed", "error"}}));
    EXPECT_EQ(rig.process.tunerFamily, 27);
    EXPECT_EQ(rig.LogMessages(), (std::vector<std::string>{
                                     "FAIL: Cannot enumerate pins on downstream filter!", "",
                                     kNotConnected[0]}));
    for (const std::string& event : rig.platform.Journal().Events()) {
        // No bind was attempted on any device.
        EXPECT_EQ(event.find("Bind"), std::string::npos) << event;
    }
    EXPECT_EQ(rig.graph.graphBuilder, nullptr);
    // The platform's own reference is dropped as well, so the graph is released.
    EXPECT_EQ(rig.platform.LastGraph(), nullptr);  // released, not just forgotten
}

TEST_F(GraphBuildingTest, IndexPastTheLastDeviceFailsTheSameWay) {
    TunerRig rig(OneTuner(NamedDevice(L"X")));
    // An index past the last device fails the same way, with one message box.
    EXPECT_EQ(Build(rig, 5), kGraphNotConnected);
    EXPECT_EQ(m_owner.Messages().size(), 1u);
}

// One tuner's only input is connected elsewhere, the other has outputs only. Neither shows a
// message box, but each logs its name, fails as not connected and clears graph, tuner and
// provider.
TEST_F(GraphBuildingTest, TunerWithoutAFreeInputPinIsReleasedAgain) {
    SimDeviceSpec taken = NamedDevice(L"X");
    taken.filter.pins = {OutputPin(L"TS Out"), InputPin(L"Input0")};
    taken.filter.pins[1].connectedElsewhere = true;
    SimDeviceSpec outputsOnly = NamedDevice(L"Y");
    outputsOnly.filter.pins = {OutputPin(L"TS Out")};
    for (const SimDeviceSpec& device : {taken, outputsOnly}) {
        TunerRig rig(OneTuner(device));
        EXPECT_EQ(Build(rig), kGraphNotConnected);
        EXPECT_TRUE(m_owner.Messages().empty());
        EXPECT_EQ(rig.process.tunerFamily, 27);
        EXPECT_EQ(rig.LogMessages(), (std::vector<std::string>{
                                         "BDA Device Name: [" + NarrowText(device.friendlyName) +
                                             "]      (Tuner Type:1)",
                                         kNotConnected[0]}));
        EXPECT_EQ(rig.graph.graphBuilder, nullptr);
        EXPECT_EQ(rig.graph.tunerFilter, nullptr);
        EXPECT_EQ(rig.graph.networkProvider, nullptr);
    }
}

// Whichever pin step fails, the log has four lines: the failure second, an empty line, then the
// closing line.
TEST_F(GraphBuildingTest, PinFailuresAreLoggedWithTheirOwnEmptyLine) {
    struct Case {
        const char* line;
        void (*breakIt)(SimMachineConfig&);
    };
    const Case cases[] = {
        {"FAIL: Cannot Enumerate Upstream Filter's Pins",
         [](SimMachineConfig& c) { c.networkProvider.enumPinsResult = E_Fail; }},
        {"FAIL: Cannot Obtain Upstream Filter's PIN_INFO",
         [](SimMachineConfig& c) { c.networkProvider.pins[0].pinInfoResult = E_Fail; }},
        {"FAIL: Cannot enumerate pins on downstream filter!",
         [](SimMachineConfig& c) { c.devices[1].filter.enumPinsResult = E_Unexpected; }},
        {"FAIL: Failed in pIPinDownstream->ConnectedTo()!",
         [](SimMachineConfig& c) { c.devices[1].filter.pins[0].connectedToResult = E_Fail; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SimMachineConfig config = OneTuner(NamedDevice(L"X"));
        c.breakIt(config);
        TunerRig rig(config);
        EXPECT_EQ(Build(rig), kGraphNotConnected);
        const auto lines = rig.LogMessages();
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[1], c.line);
        EXPECT_EQ(lines[2], "");
        EXPECT_EQ(lines[3], kNotConnected[0]);
    }
}

// The provider's input and busy output are skipped, as are the tuner's pin whose info fails and
// its taken input. Only Free and Input1 are left to connect.
TEST_F(GraphBuildingTest, ConnectionSkipsPinsItCannotUse) {
    SimMachineConfig config = OneTuner(NamedDevice(L"X"));
    config.networkProvider.pins = {InputPin(L"In"), OutputPin(L"Busy"), OutputPin(L"Free")};
    config.networkProvider.pins[1].connectedElsewhere = true;
    auto& tuner = config.devices[1].filter.pins;
    tuner = {OutputPin(L"TS Out"), InputPin(L"Mute"), InputPin(L"Taken"), InputPin(L"Input1")};
    tuner[1].pinInfoResult = E_Fail;
    tuner[2].connectedElsewhere = true;
    TunerRig rig(config);
    EXPECT_EQ(Build(rig), 0);
    const auto events = rig.platform.Journal().Events();
    EXPECT_NE(std::find(events.begin(), events.end(), "Connect Free -> Input1"), events.end());
}

// Every pin is an input, so only names decide which one FindPinByName returns.
std::shared_ptr<LocalFilter> FilterWithPins(std::vector<std::wstring> names) {
    FilterSpec spec;
    for (auto& name : names) spec.pins.push_back(InputPin(std::move(name)));
    return std::make_shared<LocalFilter>(L"F", spec, nullptr);
}

// A null pin yields an empty name, which is how the cases expect "not found".
std::wstring NameOf(const std::shared_ptr<Pin>& pin) {
    PinInfo info;
    if (pin) pin->QueryPinInfo(info);
    return info.name;
}

TEST(FindPinByName, LastContainingPinWinsWithinItsFirst79Characters) {
    struct Case {
        std::vector<std::wstring> pins;
        std::string text;
        std::wstring found;
    };
    const std::wstring pad(73, L'.');
    // The last pin containing the text wins. The match is case-sensitive and must end within the
    // first 79 characters: 73 dots plus "Input0" ends at 79 and is found, one dot more ends at 80
    // and is not. Empty text finds nothing.
    const Case cases[] = {
        {{L"Input0", L"Output", L"Input0 Aux"}, "Input0", L"Input0 Aux"},
        {{L"BDA Input0 Pin", L"Input1"}, "Input0", L"BDA Input0 Pin"},
        {{L"input0", L"INPUT0"}, "Input0", L""},
        {{pad + L"Input0"}, "Input0", pad + L"Input0"},  // exactly 79 characters
        {{pad + L".Input0"}, "Input0", L""},             // the match would end at 80
        {{L"Input0"}, "", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameOf(FindPinByName(FilterWithPins(c.pins), c.text)), c.found);
    }
    // A null filter gives a null pin.
    EXPECT_EQ(FindPinByName(nullptr, "Input0"), nullptr);
}

}  // namespace
}  // namespace veltra
