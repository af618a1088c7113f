// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/ProcessId.h"
#include "export/ScanFolder.h"
#include "support/TempDir.h"

namespace veltra {
namespace {

TEST(ScanFolder, EachOneIsItsOwnAndLeftoversOfEndedProcessesGo) {
    test::TempDir dir;
    const auto temp = dir.Path() / "Temp";
    // Named as a scan folder of this very process, so the sweep that runs at construction has to
    // keep it and the file inside it.
    const auto running = temp / ("scan-" + std::to_string(CurrentProcessId()) + "-900");
    const auto ended = temp / "scan-2147480000-0";  // beyond any process id in use
    const auto other = temp / "1.xml";
    for (const auto& folder : {running, ended}) {
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "1.xml") << "<satellites/>";
    }
    // A plain file directly in Temp, not a scan folder, which the sweep must leave alone.
    std::ofstream(other) << "<satellites/>";
    // Construction is what sweeps: after these two constructions the ended process's folder is
    // gone, while the running one's stays.
    ScanFolder a(temp);
    ScanFolder b(temp);
    EXPECT_NE(a.Path(), b.Path());
    EXPECT_EQ(a.Path().parent_path(), temp);
    EXPECT_FALSE(std::filesystem::exists(ended));
    EXPECT_TRUE(std::filesystem::exists(running / "1.xml"));
    EXPECT_TRUE(std::filesystem::exists(other));
    std::filesystem::path usedPath;
    {
        ScanFolder used(temp);
        usedPath = used.Path();
        // Filled with a file so that the end of the scope has to remove a folder that is not
        // empty.
        std::filesystem::create_directories(usedPath);
        std::ofstream(usedPath / "1.xml") << "<satellites/>";
    }
    EXPECT_FALSE(std::filesystem::exists(usedPath)) << "removed with its window";
}

}  // namespace
}  // namespace veltra
