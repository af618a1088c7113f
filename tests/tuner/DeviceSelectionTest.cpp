// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>

#include "TunerRig.h"
#include "tuner/DeviceChoiceDialog.h"
#include "tuner/DeviceEnumeration.h"
#include "tuner/GraphBuilding.h"
#include "tuner/NarrowText.h"

namespace veltra {
namespace {

using namespace test;

constexpr int kList = DeviceChoiceDialog::kListId;

// Keeps the device's friendly name in the spec but makes reading it fail, either when binding to
// storage (storageFails) or when reading the property.
SimDeviceSpec Unreadable(std::wstring name, bool storageFails) {
    SimDeviceSpec device = NamedDevice(std::move(name));
    (storageFails ? device.bindToStorageResult : device.readResult) = E_Fail;
    return device;
}

struct DeviceSet {
    const char* label;
    std::vector<SimDeviceSpec> devices;
};

// Three sets: the walk order differs from alphabetical order, unreadable names sit between
// readable ones, and there are twenty devices.
std::vector<DeviceSet> DeviceSets() {
    std::vector<SimDeviceSpec> many;
    for (int i = 0; i < 20; ++i) many.push_back(NamedDevice(L"Veltra 4400 DVB-S2 Tuner " + std::to_wstring(i)));
    return {
        {"alphabetical order differs from walk order",
         {NamedDevice(L"Veltra Orbiter DVB-S2 Tuner"), NamedDevice(L"Veltra 2100 DVB-S2 Tuner"),
          NamedDevice(L"Another Receiver")}},
        {"a two-tuner card and unreadable names",
         {NamedDevice(L"Veltra 3200 DVB-S2 Tuner A"), Unreadable(L"Hidden One", true),
          NamedDevice(L"Veltra 3200 DVB-S2 Tuner B"), Unreadable(L"Hidden Two", false)}},
        {"more devices than the old sixteen slots", many},
    };
}

// What the user sees at position i is what graph building binds at position i.
TEST(DeviceSelection, DialogListAndGraphWalkAgreeInOrder) {
    for (const DeviceSet& set : DeviceSets()) {
        SCOPED_TRACE(set.label);
        TunerRig rig(Machine(set.devices));
        HeadlessForm form(rig.clock);
        DeviceChoiceDialog dialog(rig.context);
        dialog.Attach(form);
        // With at least one device, OnInitDialog returns true; the empty machine below gets false.
        EXPECT_TRUE(dialog.OnInitDialog());

        std::vector<std::string> items;
        for (const auto& row : form.ListRows(kList)) items.push_back(row.at(0));
        ASSERT_EQ(items.size(), set.devices.size());
        // The first row starts selected.
        EXPECT_EQ(form.GetListSelection(kList), 0);
        EXPECT_EQ(rig.debug, items);  // each listed name also goes to the debug output
        for (std::size_t i = 0; i < items.size(); ++i) {
            const SimDeviceSpec& device = set.devices[i];
            // An unreadable device keeps its row under a placeholder built from its index. For
            // example, the second device of the second set shows UnnamedDeviceText(1).
            const bool readable = Succeeded(device.bindToStorageResult) && Succeeded(device.readResult);
            EXPECT_EQ(items[i], readable ? NarrowText(device.friendlyName)
                                         : UnnamedDeviceText(static_cast<int>(i)));

            // A fresh graph per index, so FilterNames holds only the one device bound at that
            // index.
            auto graph = std::make_shared<graph::LocalGraph>(std::make_shared<graph::GraphJournal>());
            std::shared_ptr<Filter> filter;
            ASSERT_EQ(CreateTunerDevice(rig.context, graph, static_cast<int>(i), filter), S_Ok);
            // Binding uses the device's real name even where the dialog showed a placeholder, so
            // the row index alone ties the two together.
            EXPECT_EQ(graph->FilterNames(), std::vector<std::wstring>{device.friendlyName});
        }
    }
}

TEST(DeviceSelection, UnreadableNamesAreLoggedAndKeepTheirSlots) {
    // Two unreadable devices, failing at storage binding and at reading respectively, ahead of one
    // readable device.
    TunerRig rig(Machine({Unreadable(L"A", true), Unreadable(L"B", false),
                                              NamedDevice(L"Veltra 2310 DVB-S2 Tuner")}));
    DeviceList list;
    // DeviceGetList returns 0 once the category could be walked, even if some names failed.
    EXPECT_EQ(DeviceGetList(rig.context, list), 0);
    // The unreadable devices still count and keep their slots, so the readable name stays at index
    // 2.
    EXPECT_EQ(list.count, 3);
    ASSERT_EQ(list.devices.size(), 3u);
    EXPECT_EQ(list.devices[2].name, "Veltra 2310 DVB-S2 Tuner");
    // Each kind of name failure has its own log line, placed between the enumeration's opening and
    // closing lines.
    EXPECT_EQ(rig.LogMessages(), (std::vector<std::string>{
                                     ">> DeviceGetList", "enum_get_name(): Cannot BindToStorage",
                                     "enum_get_name(): IPropertyBag->Read method failed",
                                     "<< DeviceGetList"}));
}

TEST(DeviceSelection, NamesAreCutAtAWholeCharacterAndKeepNonLatinLetters) {
    // The non-Latin letter takes two bytes in the narrow name, and the 300 x's push it past the
    // length limit.
    const std::wstring longName = L"Veltra \u03A9 " + std::wstring(300, L'x');
    TunerRig rig(Machine({NamedDevice(longName)}));
    DeviceList list;
    DeviceGetList(rig.context, list);
    ASSERT_EQ(list.count, 1);
    // The name is cut to exactly kMaxNarrowName bytes.
    EXPECT_EQ(list.devices[0].name.size(), DeviceEnumerator::kMaxNarrowName);
    // 7 bytes of "Veltra ", 2 for the letter and 1 for the space make the 10-byte prefix.
    EXPECT_EQ(list.devices[0].name.substr(0, 10), "Veltra \xCE\xA9 ");
}

TEST(DeviceSelection, CategoryThatCannotBeWalkedListsNothing) {
    struct Case {
        SimMachineConfig config;
        const char* debugLine;
    };
    // Enumeration fails when the device enumerator cannot be created, when the class enumerator
    // fails, or when a machine with no devices gets S_FALSE for the category.
    Case cases[] = {
        {Machine({NamedDevice(L"X")}), "FAIL: enum_create(): Cannot CoCreate ICreateDevEnum"},
        {Machine({NamedDevice(L"X")}), "FAIL: enum_create(): Cannot CreateClassEnumerator"},
        {Machine({}), "FAIL: enum_create(): Class not found, CreateClassEnumerator returned S_FALSE"},
    };
    // Set after construction, because Machine builds the configs with default results.
    cases[0].config.createDevEnumResult = E_Fail;
    cases[1].config.classEnumeratorResult = E_Unexpected;
    for (const Case& c : cases) {
        TunerRig rig(c.config);
        DeviceList list;
        // Failure returns 1 with an empty list. The reason goes only to debug output, while the
        // log keeps just its opening and closing lines.
        EXPECT_EQ(DeviceGetList(rig.context, list), 1);
        EXPECT_EQ(list.count, 0);
        EXPECT_EQ(rig.debug, std::vector<std::string>{c.debugLine});
        EXPECT_EQ(rig.LogMessages(), (std::vector<std::string>{">> DeviceGetList", "<< DeviceGetList"}));

        std::shared_ptr<Filter> filter;
        // Binding by index fails too when the category cannot be walked; a null graph is enough to
        // show it.
        EXPECT_EQ(CreateTunerDevice(rig.context, nullptr, 0, filter), E_Fail);
    }
}

TEST(DeviceSelection, EmptyListSelectsNothingAndOkKeepsTheValues) {
    TunerRig rig(Machine({}));
    HeadlessForm form(rig.clock);
    DeviceChoiceDialog dialog(rig.context);
    dialog.Attach(form);
    // With no rows, OnInitDialog returns false and nothing is selected.
    EXPECT_FALSE(dialog.OnInitDialog());
    EXPECT_EQ(form.GetListSelection(kList), -1);
    EXPECT_EQ(form.Caption(), "Veltra Blind Scan: Select Device");
    form.SetEvents(&dialog);
    // OK still ends the dialog with 1, but records index -1 and the name "No Device".
    form.Click(1);
    EXPECT_EQ(form.EndResult(), 1);
    EXPECT_EQ(rig.process.selectedDevice, -1);
    EXPECT_EQ(rig.process.selectedDeviceName, "No Device");
}

TEST(DeviceSelection, OkDoubleClickAndEnterChooseTheSelectedItemCancelChoosesNothing) {
    struct Case {
        const char* label;
        void (*act)(HeadlessForm&);
        int endResult;
        bool chosen;
    };
    // OK, double-click and Enter end with 1 and choose row 2. Cancel (button 2) and Esc end with 2
    // and leave index -1 with an empty name, not "No Device".
    const Case cases[] = {
        {"OK", [](HeadlessForm& f) { f.SetListSelection(kList, 2), f.Click(1); }, 1, true},
        {"double-click", [](HeadlessForm& f) { f.DoubleClickRow(kList, 2); }, 1, true},
        {"Enter", [](HeadlessForm& f) { f.SetListSelection(kList, 2), f.PressEnter(); }, 1, true},
        {"Cancel", [](HeadlessForm& f) { f.SetListSelection(kList, 2), f.Click(2); }, 2, false},
        {"Esc", [](HeadlessForm& f) { f.SetListSelection(kList, 2), f.PressEscape(); }, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TunerRig rig(Machine({NamedDevice(L"Zed"), NamedDevice(L"Alpha"),
                                                  NamedDevice(L"Veltra 3400 DVB-S2 Tuner C")}));
        HeadlessForm form(rig.clock);
        DeviceChoiceDialog dialog(rig.context);
        dialog.Attach(form);
        form.SetEvents(&dialog);
        dialog.OnInitDialog();
        c.act(form);
        EXPECT_EQ(form.EndResult(), c.endResult);
        EXPECT_EQ(rig.process.selectedDevice, c.chosen ? 2 : -1);
        EXPECT_EQ(rig.process.selectedDeviceName, c.chosen ? "Veltra 3400 DVB-S2 Tuner C" : "");
        // The choice carries what the list knew of the device, its family with it.
        EXPECT_EQ(rig.process.listedDevices.size(), 3u);
        EXPECT_EQ(rig.process.selectedDeviceOrigin.simulated, c.chosen);
        // The chosen device's origin carries family 38 from the list; without a choice the origin
        // stays unset.
        EXPECT_EQ(rig.process.selectedDeviceOrigin.family, c.chosen ? std::optional(38) : std::nullopt);
    }
}

}  // namespace
}  // namespace veltra
