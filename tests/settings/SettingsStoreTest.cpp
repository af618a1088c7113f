// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "settings/SettingsStore.h"
#include "support/TempDir.h"

namespace veltra::test {
namespace {

// The settings kept in memory (where the settings fuzzer keeps them) read, write and judge
// text as config.ini on disk does, so what the fuzzer finds holds for the file.
TEST(SettingsStore, TextInMemoryBehavesAsTheFileOnDisk) {
    const std::string texts[] = {
        "",
        "[Config]\r\nFreqlower=10700\r\nPos='19.2E'\r\n",
        "; mine\n[other]\nLOF1=1\n\n[CONFIG]\nlof1 = 9750 \n\n[Config]\nLOF1=5150\n",
        "[Config]\r\nSatName=\"" + std::string(300, 'n') + "\"\r\n",
        "LOF1=10600\n",
        "this is prose\n",
        std::string("[Config]\nPol=1\0\n", 15),
    };
    const char* const keys[] = {"Freqlower", "Pos", "LOF1", "SatName", "Pol", "Missing"};
    for (const std::string& text : texts) {
        TempDir dir;
        std::ofstream(dir.Path() / "config.ini", std::ios::binary) << text;
        ProfileFileStore file(dir.Path() / "config.ini");
        MemorySettingsStore memory(text);
        EXPECT_EQ(memory.HoldsSettings(), file.HoldsSettings()) << text;
        if (!file.HoldsSettings()) continue;
        for (const char* key : keys) EXPECT_EQ(memory.Read("Config", key), file.Read("Config", key)) << key;
        for (SettingsStore* store : {static_cast<SettingsStore*>(&file), static_cast<SettingsStore*>(&memory)}) {
            EXPECT_EQ(store->Write("Config", "LOF1", "9750"), 0);
            EXPECT_EQ(store->Write("Config", "Added", "x"), 0);
            EXPECT_EQ(store->Write("New", "Key", "y"), 0);
        }
        for (const char* key : {"LOF1", "Added"}) EXPECT_EQ(memory.Read("Config", key), file.Read("Config", key));
        EXPECT_EQ(memory.Read("New", "Key"), "y");
#ifndef _WIN32  // the system's own functions lay the file out in their way
        EXPECT_EQ(memory.Text(), ReadFile(dir.Path() / "config.ini")) << text;
#endif
    }
}

}  // namespace
}  // namespace veltra::test
