// SPDX-License-Identifier: MIT
// Graph building through the real platform as on a machine that has the system's tuning model:
// wine lacks it, so the test stand-ins take its place under the system's class ids, and record
// what the program asked of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "DvbStandIns.h"
#include "SimTunerDll.h"
#include "core/VirtualClock.h"
#include "core/win/ComPtr.h"
#include "headless/HeadlessForm.h"
#include "settings/DiagnosticLog.h"
#include "support/TempDir.h"
#include "tuner/ControlInterface.h"
#include "tuner/DeviceEnumeration.h"
#include "tuner/GraphBuilding.h"
#include "tuner/NarrowText.h"
#include "tuner/simfilter/SimTunerClasses.h"
#include "tuner/win/DirectShowHeaders.h"
#include "tuner/win/DirectShowPlatform.h"

namespace veltra::test {
namespace {

using Lines = std::vector<std::string>;

// What creating the tuning space asks of it: the eleven properties, in their order and values.
const Lines kTuningSpaceCreated{
    "TuningSpace.put__NetworkType {FA4B375A-45B4-4D45-8440-263957B11623}",
    "TuningSpace.put_SystemType 2",
    "TuningSpace.put_DefaultLocator DVB-S locator",
    "TuningSpace.put_FrequencyMapping \"\"",
    "TuningSpace.put_FriendlyName \"Local DVBS Tuner\"",
    "TuningSpace.put_UniqueName \"corvane dvb-s\"",
    "TuningSpace.put_HighOscillator -1",
    "TuningSpace.put_InputRange \"-1\"",
    "TuningSpace.put_LNBSwitch -1",
    "TuningSpace.put_LowOscillator -1",
    "TuningSpace.put_SpectralInversion -1",
};

// From the tune request to the connection of the provider's output to the tuner's input.
Lines ProviderSetUp(const std::string& tunerClass) {
    return {
        "TuningSpace.CreateTuneRequest \"corvane dvb-s\"",
        "NetworkProvider.put_TuningSpace \"corvane dvb-s\"",
        "NetworkProvider.put_TuneRequest of \"corvane dvb-s\"",
        "NetworkProvider.JoinFilterGraph \"Network DVBS Provider\"",
        "NetworkProvider.Connect \"Input0\" of " + tunerClass,
    };
}

Lines Join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::string ClassText(const CLSID& clsid) {
    wchar_t text[40] = {};
    StringFromGUID2(clsid, text, 40);
    return NarrowText(text);
}

class StandInGraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_tuners.Loaded());
        ASSERT_EQ(m_tuners.Register(), S_OK);
        ASSERT_TRUE(m_standIns.Loaded());
        ASSERT_EQ(m_standIns.RegisterFresh(), S_OK);
        DvbStandIns::JournalTo(m_journal.wstring());
    }
    void TearDown() override {
        process.SetControlInterface(nullptr);
        graphState = GraphState{};
        EXPECT_EQ(m_standIns.CanUnloadNow(), S_OK);
    }

    // The journal's lines since the last call.
    Lines TakeJournal() {
        Lines lines;
        std::ifstream in(m_journal);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        in.close();
        std::ofstream(m_journal, std::ios::trunc);
        return lines;
    }

    // BuildFilterGraph for the tuner listed as `name`, as the main dialog calls it at start-up.
    int Build(const wchar_t* name) {
        DeviceList list;
        DeviceGetList(context, list);
        const auto at = std::find_if(list.devices.begin(), list.devices.end(),
                                     [&](const DeviceRecord& d) { return d.name == NarrowText(name); });
        EXPECT_NE(at, list.devices.end());
        process.selectedDeviceName = NarrowText(name);
        return BuildFilterGraph(context, static_cast<int>(at - list.devices.begin()), owner);
    }

    // A later start of the program: the process's objects are gone, the store is not.
    void NextStart() {
        ReleaseFilterGraph(context);
        process.SetControlInterface(nullptr);
        graphState = GraphState{};
        process.tunerFamily = 0;
        TakeJournal();
    }

    SimTunerDll m_tuners;
    DvbStandIns m_standIns;
    test::TempDir dir;
    std::filesystem::path m_journal = dir.Path() / "standins.journal";
    VirtualClock clock;
    HeadlessForm owner{clock};
    DiagnosticLog log{dir.Path() / "zuredoz.log", clock};
    std::unique_ptr<TunerPlatform> platform = win::MakeDirectShowPlatform();
    ProcessState process;
    GraphState graphState;
    TunerContext context{*platform, log, process, graphState, [](const std::string&) {}};
};

TEST_F(StandInGraphTest, TheTuningSpaceIsRegisteredOnceAndTheProviderConnectsToEachTuner) {
    const std::string usb = ClassText(simfilter::kSimUsbTunerClsid);
    const std::string pci = ClassText(simfilter::kSimPciTunerClsid);

    ASSERT_EQ(Build(simfilter::kSimUsbTunerName), 0);
    EXPECT_TRUE(owner.Messages().empty());
    EXPECT_NE(graphState.networkProvider, nullptr);
    EXPECT_NE(graphState.tunerFilter, nullptr);
    EXPECT_EQ(process.tunerFamily, 27);
    EXPECT_EQ(TakeJournal(), Join({{"TuningSpaceContainer.get_EnumTuningSpaces"},
                                   kTuningSpaceCreated,
                                   {"TuningSpaceContainer.Add \"corvane dvb-s\" at 0"},
                                   ProviderSetUp(usb)}));
    ReleaseFilterGraph(context);
    const Lines teardown = TakeJournal();
    EXPECT_NE(std::find(teardown.begin(), teardown.end(), "NetworkProvider.Disconnect"), teardown.end());
    EXPECT_EQ(teardown.back(), "NetworkProvider.LeaveFilterGraph");

    // The next start finds the tuning space in the store and adds none; the PCI-style tuner
    // takes the provider on the same input pin.
    NextStart();
    ASSERT_EQ(Build(simfilter::kSimPciTunerName), 0);
    EXPECT_TRUE(owner.Messages().empty());
    EXPECT_EQ(process.tunerFamily, 28);
    EXPECT_EQ(TakeJournal(), Join({{"TuningSpaceContainer.get_EnumTuningSpaces",
                                    "TuningSpaceEnum.Next \"corvane dvb-s\""},
                                   ProviderSetUp(pci)}));
}

TEST_F(StandInGraphTest, ATuningSpaceNamedInAnotherLetterCaseIsNotReused) {
    {
        win::ComPtr<ITuningSpaceContainer> store;
        win::ComPtr<ITuningSpace> other;
        ASSERT_EQ(CoCreateInstance(standins::kSystemTuningSpacesClsid, nullptr, CLSCTX_ALL,
                                   __uuidof(ITuningSpaceContainer), store.PutVoid()), S_OK);
        ASSERT_EQ(CoCreateInstance(standins::kDvbsTuningSpaceClsid, nullptr, CLSCTX_INPROC_SERVER,
                                   __uuidof(ITuningSpace), other.PutVoid()), S_OK);
        BSTR name = SysAllocString(L"Corvane DVB-S");
        other->put_UniqueName(name);
        SysFreeString(name);
        VARIANT index;
        VariantInit(&index);
        ASSERT_EQ(store->Add(other.Get(), &index), S_OK);
    }
    TakeJournal();

    ASSERT_EQ(Build(simfilter::kSimUsbTunerName), 0);
    EXPECT_EQ(TakeJournal(),
              Join({{"TuningSpaceContainer.get_EnumTuningSpaces", "TuningSpaceEnum.Next \"Corvane DVB-S\""},
                    kTuningSpaceCreated,
                    {"TuningSpaceContainer.Add \"corvane dvb-s\" at 1"},
                    ProviderSetUp(ClassText(simfilter::kSimUsbTunerClsid))}));
}

// A machine with the store but without the provider: the tuning space is registered all the
// same, and graph building stops with the tool's message.
TEST_F(StandInGraphTest, WithoutTheProviderGraphBuildingStopsAfterRegisteringTheTuningSpace) {
    ASSERT_EQ(m_standIns.UnregisterNetworkProvider(), S_OK);
    EXPECT_EQ(Build(simfilter::kSimUsbTunerName), 0);
    ASSERT_EQ(owner.Messages().size(), 1u);
    EXPECT_EQ(owner.Messages()[0].text, "CreateDVBSNetworkProvider Failed");
    EXPECT_EQ(graphState.networkProvider, nullptr);
    EXPECT_EQ(graphState.tunerFilter, nullptr);
    EXPECT_EQ(TakeJournal(), Join({{"TuningSpaceContainer.get_EnumTuningSpaces"},
                                   kTuningSpaceCreated,
                                   {"TuningSpaceContainer.Add \"corvane dvb-s\" at 0"}}));
}

}  // namespace
}  // namespace veltra::test
