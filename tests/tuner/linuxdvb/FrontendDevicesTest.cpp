// SPDX-License-Identifier: MIT
#include "tuner/linuxdvb/FrontendDevices.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/VirtualClock.h"
#include "settings/DiagnosticLog.h"
#include "support/TempDir.h"
#include "tuner/DeviceEnumeration.h"
#include "tuner/GraphState.h"
#include "tuner/linuxdvb/FakeFrontend.h"
#include "tuner/linuxdvb/LinuxDvbPlatform.h"

namespace veltra::linuxdvb {
namespace {

// Plain files where the kernel puts device nodes, answered by the fake.
class DvbFolder {
public:
    std::string Add(const std::string& relative, test::FakeFrontendConfig config = {}) {
        const auto path = m_dir.Path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "";
        calls.Add(path.string(), std::move(config));
        return path.string();
    }
    const std::filesystem::path& Root() const { return m_dir.Path(); }

    test::FakeFrontends calls;

private:
    test::TempDir m_dir;
};

test::FakeFrontendConfig Named(std::string name) {
    test::FakeFrontendConfig config;
    config.name = std::move(name);
    return config;
}

TEST(FindFrontends, ListsSatelliteFrontendsInNumberOrderWithTheirPlaces) {
    DvbFolder dvb;
    dvb.Add("adapter10/frontend0", Named("Ten"));
    dvb.Add("adapter2/frontend1", Named("Two-one"));
    dvb.Add("adapter2/frontend0", Named("Two-zero"));
    test::FakeFrontendConfig terrestrial = Named("Terrestrial");
    terrestrial.deliverySystems = {SYS_DVBT, SYS_DVBT2};
    dvb.Add("adapter3/frontend0", terrestrial);
    dvb.Add("adapter2/demux0");
    dvb.Add("adapterX/frontend0");
    std::filesystem::create_directories(dvb.Root() / "adapter4");  // no frontend at all

    const auto devices = FindFrontends(dvb.calls, dvb.Root());
    std::vector<std::string> names;
    for (const auto& d : devices) names.push_back(d.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Two-zero (adapter 2, frontend 0)",
                                               "Two-one (adapter 2, frontend 1)",
                                               "Ten (adapter 10, frontend 0)"}));
    EXPECT_EQ(dvb.calls.OpenDescriptors(), 0);  // looked at, and closed again
    for (const std::string& line : dvb.calls.Journal()) {
        if (line.rfind("open", 0) == 0) {
            EXPECT_EQ(line.substr(line.size() - 3), " ro") << line;
        }
    }
}

TEST(FindFrontends, BusyOrForbiddenFrontendsAreListedAllTheSame) {
    DvbFolder dvb;
    test::FakeFrontendConfig denied = Named("Hidden");
    denied.faults.accessDenied = true;
    dvb.Add("adapter0/frontend0", denied);
    test::FakeFrontendConfig busy = Named("Busy One");
    busy.faults.busy = true;  // only its read-write open is refused
    dvb.Add("adapter1/frontend0", busy);
    const auto devices = FindFrontends(dvb.calls, dvb.Root());
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].name, "DVB frontend (adapter 0, frontend 0)");
    EXPECT_EQ(devices[0].openError, -EACCES);
    EXPECT_EQ(devices[1].name, "Busy One (adapter 1, frontend 0)");
}

TEST(FindFrontends, AMissingFolderListsNothing) {
    test::FakeFrontends calls;
    EXPECT_TRUE(FindFrontends(calls, "/nonexistent/veltra/dvb").empty());
}

class LinuxDvbPlatformTest : public ::testing::Test {
protected:
    DeviceList List(LinuxDvbPlatform& platform, int expectedResult) {
        ProcessState process;
        GraphState graph;
        const TunerContext context{platform, m_log, process, graph, nullptr};
        DeviceList list;
        EXPECT_EQ(DeviceGetList(context, list), expectedResult);
        return list;
    }

    DvbFolder m_dvb;
    VirtualClock m_clock;
    test::TempDir m_logDir;
    DiagnosticLog m_log{m_logDir.Path() / "log.txt", m_clock};
};

// The family comes with the device, whatever its driver calls it: a frontend named after one of
// the maker's models is still a frontend.
TEST_F(LinuxDvbPlatformTest, ListsEachFrontendAsALinuxDeviceOfTheFrontendFamily) {
    m_dvb.Add("adapter0/frontend0", Named("Fake DVB-S/S2 Demodulator"));
    m_dvb.Add("adapter1/frontend0", Named("Veltra Orbiter DVB-S2 Tuner"));
    LinuxDvbPlatform platform(m_dvb.calls, m_clock, m_dvb.Root());
    const DeviceList list = List(platform, 0);
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(list.devices[0].name, "Fake DVB-S/S2 Demodulator (adapter 0, frontend 0)");
    EXPECT_EQ(list.devices[1].name, "Veltra Orbiter DVB-S2 Tuner (adapter 1, frontend 0)");
    for (const DeviceRecord& device : list.devices) {
        EXPECT_EQ(device.platform, DevicePlatform::LinuxFrontend);
        EXPECT_EQ(device.family, kFrontendFamily);
        EXPECT_FALSE(device.simulated);
    }
}

// Without a frontend the category is empty, as the system says of one: a front end that wants
// the simulated machine besides puts the two platforms together itself.
TEST_F(LinuxDvbPlatformTest, WithoutAFrontendListsNothing) {
    LinuxDvbPlatform platform(m_dvb.calls, m_clock, m_dvb.Root());
    EXPECT_EQ(List(platform, 1).count, 0);
    std::shared_ptr<GraphBuilder> graph;
    EXPECT_EQ(platform.CreateFilterGraph(graph), S_Ok);  // the tool's own graph serves all the same
    EXPECT_NE(graph, nullptr);
}

}  // namespace
}  // namespace veltra::linuxdvb
