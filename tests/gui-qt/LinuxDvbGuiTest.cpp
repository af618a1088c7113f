// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "GuiRig.h"
#include "app/Application.h"
#include "core/ControlIds.h"
#include "support/TempDir.h"
#include "tuner/linuxdvb/SweepRig.h"

namespace veltra::test {
namespace {

// A folder of one frontend, answered in process by the fake with the 13.0E list on input A.
struct FakeDvb {
    explicit FakeDvb(FakeFaults faults = {}) {
        const auto path = root / "adapter0" / "frontend0";
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "";
        FakeFrontendConfig config;
        config.dish = DishWith(Hotbird());
        config.faults = faults;
        calls.Add(path.string(), config);
    }
    TempDir dir;
    std::filesystem::path root = dir.Path() / "dvb";
    FakeFrontends calls;
};

// Pol and Band "ALL": four passes.
void StartAllPasses(GuiRig& rig) {
    for (const int id : {ids::kPol, ids::kBand}) rig.Control<QComboBox>(id)->setCurrentIndex(2);
    Click(rig.Control<QPushButton>(ids::kStart));
}

bool Idle(GuiRig& rig) { return rig.Control<QPushButton>(ids::kStart)->isEnabled(); }

TEST(DesktopGuiLinuxDvb, TheDeviceListShowsTheFrontendFirstAndMarksOnlyTheSimulatedDevices) {
    FakeDvb dvb;
    GuiRig rig(dvb.calls, dvb.root);
    std::vector<std::string> items;
    rig.session.host.SetOnShown([&](qt::ShownDialog& shown) {
        qt::FormWindow& window = shown.Window();
        if (window.TemplateId() != 131) return;
        auto* list = window.ControlAs<QListWidget>(ids::kList);
        for (int i = 0; i < list->count(); ++i) items.push_back(list->item(i)->text().toStdString());
        rig.session.ui.Post([&window] { Click(window.ControlAs<QPushButton>(ids::kCancel)); });
    });
    Application app(rig.session.Deps());
    EXPECT_FALSE(app.InitInstance());
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items[0], "Fake DVB-S/S2 Demodulator (adapter 0, frontend 0)");
    EXPECT_EQ(items[1], "Veltra Orbiter DVB-S2 Tuner  (simulated)");
    EXPECT_EQ(items[8], "Zelvor PCIe Satellite Receiver  (simulated)");
}

// A window on a simulated device says so beside its status text, with the satellite it sees;
// one on a card says nothing of the kind.
TEST(DesktopGuiLinuxDvb, OnlyAWindowOnASimulatedDeviceSaysItsDishIsSimulated) {
    struct Case {
        bool withCard;
        int device;
        const char* note;  // nullptr: none
    };
    const Case cases[] = {
        {false, 0, "The simulated dish (built-in satellite Corvessa 3A at 21.7E); no card was found"},
        {true, 1, "The simulated dish (built-in satellite Corvessa 3A at 21.7E)"},
        {true, 0, nullptr},
    };
    for (const Case& c : cases) {
        FakeDvb dvb;
        auto rig = c.withCard ? std::make_unique<GuiRig>(dvb.calls, dvb.root) : std::make_unique<GuiRig>();
        rig->OpenMain(c.device);
        auto* note = rig->main->Window().findChild<QLabel*>(QStringLiteral("statusNote"));
        if (!c.note) {
            EXPECT_EQ(note, nullptr) << c.device;
            continue;
        }
        ASSERT_NE(note, nullptr) << c.device;
        EXPECT_EQ(note->text().toStdString(), c.note);
        EXPECT_TRUE(note->isVisibleTo(&rig->main->Window()));
    }
}

TEST(DesktopGuiLinuxDvb, ScansTheFrontendInFourPasses) {
    FakeDvb dvb;
    GuiRig rig(dvb.calls, dvb.root);
    rig.OpenMain(0);
    EXPECT_EQ(rig.main->Window().windowTitle().toStdString().rfind(
                  "Fake DVB-S/S2 Demodulator (adapter 0, frontend 0) (0) - Version", 0), 0u);
    StartAllPasses(rig);
    ASSERT_TRUE(rig.RunUntil([&] { return rig.Text(ids::kStatus) == "Blind Scan has completed!" && Idle(rig); }));
    auto* table = rig.Control<QTableWidget>(ids::kList);
    const sim::Satellite hotbird = Hotbird();
    // Each row is a carrier of the list; each carrier has a row, and a second one only where
    // the two band halves overlap (both passes read it, each within the model's error).
    std::vector<int> rowsOf(hotbird.carriers.size(), 0);
    for (int row = 0; row < table->rowCount(); ++row) {
        const long long khz = std::stoll(table->item(row, 0)->text().toStdString()) * 1000;
        const std::string mode = table->item(row, 3)->text().toStdString();
        int matches = 0;
        for (std::size_t i = 0; i < hotbird.carriers.size(); ++i) {
            const sim::Carrier& c = hotbird.carriers[i];
            if (std::llabs(khz - c.frequencyKHz) > 1300) continue;
            ++matches;
            ++rowsOf[i];
            const bool dvbs = c.system == sim::DeliverySystem::DvbS;
            EXPECT_EQ(mode.rfind(dvbs ? "DVBS1-QPSK ,FEC " : "DVBS2-", 0), 0u) << mode;
        }
        EXPECT_EQ(matches, 1) << khz;
    }
    for (std::size_t i = 0; i < hotbird.carriers.size(); ++i) {
        const std::int32_t khz = hotbird.carriers[i].frequencyKHz;
        const bool overlap = khz >= 11550000 && khz <= 11900000;
        EXPECT_GE(rowsOf[i], 1) << khz;
        EXPECT_LE(rowsOf[i], overlap ? 2 : 1) << khz;
    }
    EXPECT_EQ(dvb.calls.OpenDescriptors(), 1);  // held for the scan's passes
    rig.main->Window().close();
    rig.main.reset();
    rig.logic.reset();
}

// The frontend is unplugged in the second pass: the user is told, the first pass stays.
TEST(DesktopGuiLinuxDvb, AFrontendRemovedMidScanKeepsTheFinishedPass) {
    FakeFaults faults;
    faults.removedAtTune = 350;
    FakeDvb dvb(faults);
    GuiRig rig(dvb.calls, dvb.root);
    rig.OpenMain(0);
    StartAllPasses(rig);
    ASSERT_TRUE(rig.RunUntil([&] { return !rig.prompts.messages.empty() && Idle(rig); }));
    ASSERT_GE(rig.prompts.messages.size(), 2u);
    EXPECT_EQ(rig.prompts.messages[0].text, "Get KSPROPERTY_BDA_BLIND_SCAN error");
    EXPECT_NE(rig.prompts.messages[1].text.find("is gone"), std::string::npos)
        << rig.prompts.messages[1].text;
    EXPECT_GT(rig.Control<QTableWidget>(ids::kList)->rowCount(), 10);  // the first pass's carriers
    EXPECT_EQ(dvb.calls.OpenDescriptors(), 0);
    EXPECT_TRUE(rig.clock.WaitUntilQuiescent());  // no sweep left running
}

}  // namespace
}  // namespace veltra::test
