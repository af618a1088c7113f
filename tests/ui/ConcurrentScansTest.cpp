// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ui/MainDialogRig.h"

namespace veltra::test {
namespace {

// The carriers (MHz) of a written document, sorted.
std::vector<long> ExportedMHz(const std::string& xml) {
    std::vector<long> frequencies;
    const std::string key = "frequency=\"";
    for (auto at = xml.find(key); at != std::string::npos; at = xml.find(key, at + 1))
        frequencies.push_back(std::strtol(xml.c_str() + at + key.size(), nullptr, 10) / 1000);
    std::sort(frequencies.begin(), frequencies.end());
    return frequencies;
}

// The carriers (MHz) of the scan's channel lines "N=MHz,pol,kS/s", sorted.
std::vector<long> ScannedMHz(const std::string& lines) {
    std::vector<long> frequencies;
    for (auto at = lines.find('='); at != std::string::npos; at = lines.find('=', at + 1))
        frequencies.push_back(std::strtol(lines.c_str() + at + 1, nullptr, 10));
    std::sort(frequencies.begin(), frequencies.end());
    return frequencies;
}

void Scan(MainDialogRig& rig, int band) {
    rig.form.Choose(ids::kPol, 2);
    rig.form.Choose(ids::kBand, band);
    rig.form.Choose(ids::kOutFormat, 1);
    rig.form.Click(ids::kStart);
    rig.form.RunUntilIdle();
}

// Two windows over one temporary folder: the second scans the high band after the first has
// finished its low-band scan and before the first exports it.
TEST(ConcurrentScans, EachWindowExportsOnlyItsOwnScan) {
    MainDialogRig first;
    MainDialogRig second;
    second.paths.tempDir = first.paths.tempDir;
    first.Open();
    second.Open();
    Scan(first, 0);
    Scan(second, 1);
    const auto out = first.dir.Path() / "out.xml";
    first.form.ClearMessages();
    first.form.QueueSaveAnswer(out.string());
    first.form.Click(ids::kOutput);
    EXPECT_TRUE(first.MessageTexts().empty());
    EXPECT_EQ(ExportedMHz(ReadFile(out)), ScannedMHz(first.dialog->State().m_iniLines));
}

TEST(ConcurrentScans, AWindowClosedLeavesNoScanFolderBehind) {
    MainDialogRig rig;
    rig.Open();
    Scan(rig, 2);
    rig.Close();
    rig.form.RunUntilIdle();
    rig.dialog.reset();
    EXPECT_TRUE(std::filesystem::is_empty(rig.paths.tempDir));
}

}  // namespace
}  // namespace veltra::test
