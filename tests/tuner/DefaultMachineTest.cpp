// SPDX-License-Identifier: MIT
#include "tuner/simplatform/DefaultMachine.h"

#include <gtest/gtest.h>

#include "TunerRig.h"
#include "scan/BlindScanProperties.h"
#include "scan/Naming.h"
#include "scan/SetProbe.h"
#include "tuner/DeviceChoiceDialog.h"
#include "tuner/TunerFamily.h"

namespace veltra {
namespace {

using namespace testing;

// A normal start on the demo machine: the selection dialog, then the main dialog's graph step.
struct DemoStart {
    // Writes the application's own opening log line, fills the selection dialog on a headless form
    // and keeps every listed name, picks row index with OK (button 1), then returns whether the
    // control interface could be acquired for the chosen device.
    bool Start(int index) {
        rig.log.LogPrintf(">> DeviceGetList");  // the application's own line before the dialog
        HeadlessForm selection(rig.clock);
        DeviceChoiceDialog dialog(rig.context);
        dialog.Attach(selection);
        // The form must forward events to the dialog before the click, or OK would never reach it.
        selection.SetEvents(&dialog);
        dialog.OnInitDialog();
        for (const auto& row : selection.ListRows(DeviceChoiceDialog::kListId))
            names.push_back(row.at(0));
        selection.SetListSelection(DeviceChoiceDialog::kListId, index);
        selection.Click(1);
        return AcquireControlInterface(rig.context, host);
    }

    // Declared before rig because rig's config is built from it, and members are initialised in
    // declaration order.
    VirtualClock driverClock;  // the simulated drivers' time
    TunerRig rig{simplatform::DefaultMachineConfig(driverClock)};
    FakeHost host{rig.clock};
    std::vector<std::string> names;
};

// Mixing DemoStart into the fixture lets each test call Start and read rig and host directly.
class DefaultMachineTest : public ::testing::Test, protected DemoStart {};

TEST_F(DefaultMachineTest, NormalStartWritesItsLogLinesInOrder) {
    ASSERT_TRUE(Start(0));
    // The opening line appears twice: once from Start itself and once from the enumeration the
    // dialog runs. Then come the enumeration's closing line and the graph step's device line.
    EXPECT_EQ(ReadFile(rig.log.Path()),
              "[12/08/26 03:12:26 :   123456] >> DeviceGetList\r\n"
              "[12/08/26 03:12:26 :   123456] >> DeviceGetList\r\n"
              "[12/08/26 03:12:26 :   123456] << DeviceGetList\r\n"
              "[12/08/26 03:12:26 :   123456] BDA Device Name: [Veltra Orbiter DVB-S2 Tuner]      "
              "(Tuner Type:1)\r\n");
}

// Each case builds its own DemoStart, so the family and control interface of one choice cannot
// leak into the next.
TEST_F(DefaultMachineTest, EveryTunerIsReachedThroughTheRightSetAndGroup) {
    struct Case {
        int index;
        NamingGroup group;
        bool usb;
    };
    // Only index 0 is a USB tuner here. It is reached through the filter's own property set and
    // the ctrl set; the others go through their first pin's property set and the BDA set.
    const Case cases[] = {
        {0, NamingGroup::Combined, true},  {1, NamingGroup::Extended, false},
        {2, NamingGroup::Extended, false}, {3, NamingGroup::Basic, false},
        {6, NamingGroup::Basic, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        DemoStart fresh;
        ASSERT_TRUE(fresh.Start(c.index));
        const auto& device = fresh.rig.platform.Config().devices[static_cast<std::size_t>(c.index)];
        // The default machine lists eight devices whichever one is picked.
        EXPECT_EQ(fresh.names.size(), 8u);
        EXPECT_EQ(GroupOfFamily(fresh.rig.process.tunerFamily), c.group);
        const auto control = fresh.rig.process.ControlInterface();
        EXPECT_EQ(control, c.usb ? device.filter.propertySet : device.filter.pins[0].propertySet);
        EXPECT_EQ(UsesCtrlSet(control.get()), c.usb);
        std::uint32_t support = 0;
        // The interface must report support for the scan property of the set it was chosen for.
        EXPECT_TRUE(Succeeded(control->QuerySupported(
            c.usb ? BlindScanProperties::kCtrlSet : BlindScanProperties::kBdaSet,
            c.usb ? BlindScanProperties::kCtrlScan : BlindScanProperties::kBdaScan, &support)));
    }
}

TEST_F(DefaultMachineTest, TheForeignDeviceIsNotSupported) {
    // Index 7 is refused: acquisition fails, the family stays 0 and the host records exactly one
    // cancel.
    EXPECT_FALSE(Start(7));
    EXPECT_EQ(rig.process.tunerFamily, 0);
    EXPECT_EQ(host.cancels, 1);
}

}  // namespace
}  // namespace veltra
