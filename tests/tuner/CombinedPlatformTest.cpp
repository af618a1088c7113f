// SPDX-License-Identifier: MIT
#include "tuner/CombinedPlatform.h"

#include <gtest/gtest.h>

#include "TunerRig.h"
#include "tuner/DeviceEnumeration.h"
#include "tuner/GraphBuilding.h"

namespace veltra {
namespace {

using namespace test;

// Two machines put together as a front end does: the first stands for the card's platform.
class CombinedPlatformTest : public ::testing::Test {
protected:
    // Each call replaces both platforms and the combined one; the combined one is built last
    // because it refers to the other two. DeviceGetList's return code is checked against expected,
    // and the list is returned even on failure so that callers can check its count.
    DeviceList List(SimMachineConfig first, SimMachineConfig second, int expected) {
        m_first.emplace(std::move(first));
        m_second.emplace(std::move(second));
        m_combined.emplace(*m_first, *m_second);
        DeviceList list;
        EXPECT_EQ(DeviceGetList(Context(), list), expected);
        return list;
    }
    // Routes the tuner calls through the combined platform, with the rig's log, process and graph
    // state.
    TunerContext Context() { return {*m_combined, m_rig.log, m_rig.process, m_rig.graph, nullptr}; }

    static std::vector<std::string> Names(const DeviceList& list) {
        std::vector<std::string> names;
        for (const DeviceRecord& device : list.devices) names.push_back(device.name);
        return names;
    }

    TunerRig m_rig{SimMachineConfig{}};
    std::optional<simplatform::SimulatedPlatform> m_first;
    std::optional<simplatform::SimulatedPlatform> m_second;
    std::optional<CombinedPlatform> m_combined;
};

TEST_F(CombinedPlatformTest, ListsTheFirstsDevicesThenTheSecondsEachBoundByItsOwn) {
    const DeviceList list = List(Machine({NamedDevice(L"Card A"), NamedDevice(L"Card B")}),
                                 Machine({NamedDevice(L"Veltra Orbiter DVB-S2 Tuner")}), 0);
    // The first platform's devices come first, in their own order, followed by the second
    // platform's.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Card A", "Card B", "Veltra Orbiter DVB-S2 Tuner"}));
    // The device from the second machine still carries family 27 and is marked simulated.
    EXPECT_EQ(list.devices[2].family, 27);
    EXPECT_TRUE(list.devices[2].simulated);

    // The graph is the first platform's, whichever platform's device goes into it.
    std::shared_ptr<GraphBuilder> graph;
    ASSERT_EQ(m_combined->CreateFilterGraph(graph), S_Ok);
    std::shared_ptr<Filter> filter;
    // The journals are cleared so that only the events of creating the tuner device remain.
    m_first->Journal().Clear();
    m_second->Journal().Clear();
    // Index 2 falls past the first platform's two devices, so it selects the second platform's
    // device.
    ASSERT_EQ(CreateTunerDevice(Context(), graph, 2, filter), S_Ok);
    EXPECT_EQ(m_first->LastGraph(), graph);
    EXPECT_EQ(m_second->LastGraph(), nullptr);
    // The device is bound by the platform that owns it, while the filter is added to the first
    // platform's graph.
    EXPECT_EQ(m_second->Journal().Events(), std::vector<std::string>{"Bind Veltra Orbiter DVB-S2 Tuner"});
    EXPECT_EQ(m_first->Journal().Events(), std::vector<std::string>{"Add filter Veltra Orbiter DVB-S2 Tuner"});
}

// A platform that cannot walk its devices leaves them out and the other's stand; with neither,
// the list is empty as it is on one platform without devices.
TEST_F(CombinedPlatformTest, APlatformThatCannotWalkLeavesOnlyTheOthersDevices) {
    SimMachineConfig broken = Machine({NamedDevice(L"Lost")});
    // A failing class enumerator drops only that platform's devices, and the walk still returns 0.
    broken.classEnumeratorResult = E_Fail;
    const SimMachineConfig none;
    EXPECT_EQ(Names(List(Machine({NamedDevice(L"Card")}), broken, 0)), std::vector<std::string>{"Card"});
    EXPECT_EQ(Names(List(broken, Machine({NamedDevice(L"Sim")}), 0)), std::vector<std::string>{"Sim"});
    EXPECT_EQ(Names(List(none, Machine({NamedDevice(L"Sim")}), 0)), std::vector<std::string>{"Sim"});
    // With both platforms empty, the walk returns 1 and the count is 0.
    EXPECT_EQ(List(none, none, 1).count, 0);
}

TEST_F(CombinedPlatformTest, AFailedEnumeratorOnEitherSideFailsTheWalk) {
    SimMachineConfig failing = Machine({NamedDevice(L"X")});
    // A failing device enumerator on either side makes the whole walk return 1 with no devices,
    // even when the other side has some.
    failing.createDevEnumResult = E_Fail;
    EXPECT_EQ(List(failing, Machine({NamedDevice(L"Sim")}), 1).count, 0);
    EXPECT_EQ(List(Machine({NamedDevice(L"Card")}), failing, 1).count, 0);
    // Uninitialize reaches both platforms, and it is the last event in each journal.
    m_combined->Uninitialize();
    EXPECT_EQ(m_first->Journal().Events().back(), "Uninitialize");
    EXPECT_EQ(m_second->Journal().Events().back(), "Uninitialize");
}

}  // namespace
}  // namespace veltra
