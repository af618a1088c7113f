// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

#include "settings/ProfileFile.h"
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
        for (const char* key : keys) {
            EXPECT_EQ(memory.Read("Config", key), file.Read("Config", key)) << key;
            // The system's own reader where there is one (Windows) reads it alike.
            EXPECT_EQ(memory.Read("Config", key), ReadProfileValue(dir.Path() / "config.ini", "Config", key)) << key;
        }
        for (SettingsStore* store : {static_cast<SettingsStore*>(&file), static_cast<SettingsStore*>(&memory)}) {
            store->Write("Config", "LOF1", "9750");
            store->Write("Config", "Added", "x");
            store->Write("New", "Key", "y");
            EXPECT_EQ(store->Save(), std::nullopt);
        }
        for (const char* key : {"LOF1", "Added"}) EXPECT_EQ(memory.Read("Config", key), file.Read("Config", key));
        EXPECT_EQ(memory.Read("New", "Key"), "y");
#ifndef _WIN32  // the system's own functions lay the file out in their way
        EXPECT_EQ(memory.Text(), ReadFile(dir.Path() / "config.ini")) << text;
#endif
    }
}

// A file larger than settings ever are is neither read nor written, and told as such; one at
// the bound is still read. Each read is made once: the store keeps what it read.
TEST(SettingsStore, AFileOverTheBoundIsLeftAsItWas) {
    TempDir dir;
    const auto path = dir.Path() / "config.ini";
    const std::string head = "[Config]\r\nSatName=Mine\r\n; ";
    for (const std::uintmax_t size : {kProfileFileMax, kProfileFileMax + 1}) {
        std::string bytes = head + std::string(size - head.size() - 2, 'x') + "\r\n";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        ProfileFileStore file(path);
        const bool over = size > kProfileFileMax;
        EXPECT_EQ(file.Problem(), over ? std::optional<std::string>("is larger than 1 MB") : std::nullopt);
        EXPECT_EQ(file.Read("Config", "SatName"), over ? "" : "Mine");
        EXPECT_EQ(MemorySettingsStore(bytes).Problem(), file.Problem());
        file.Write("Config", "SatName", "Theirs");
        EXPECT_EQ(file.Save(), over ? std::optional<std::string>("it is larger than 1 MB and was left as it was")
                                    : std::nullopt);
        if (over) {
            EXPECT_EQ(ReadFile(path), bytes);
        }
    }
}

// Nothing held, nothing written: a store that was only read leaves the file untouched, even
// one that may not be written at all.
TEST(SettingsStore, ASaveWritesOnlyWhatWasHeldAndTellsTheReason) {
    TempDir dir;
    const auto path = dir.Path() / "config.ini";
    const std::string bytes = "[Config]\nlof1 = 9750 \n";
    std::ofstream(path, std::ios::binary) << bytes;
    ProfileFileStore file(path, [](const std::filesystem::path&, const std::string&) {
        return std::optional<std::string>("No space left on device");
    });
    EXPECT_EQ(file.Read("Config", "LOF1"), "9750");
    EXPECT_EQ(file.Save(), std::nullopt);
#ifndef _WIN32  // the system's own functions write there, not the writer handed in
    file.Write("Config", "LOF1", "10000");
    EXPECT_EQ(file.Save(), std::optional<std::string>("No space left on device"));
#endif
    EXPECT_EQ(ReadFile(path), bytes);
}

// The file is read once; one that another instance saved since is read again before the
// write, so that what it saved stays.
TEST(SettingsStore, ASaveKeepsWhatAnotherInstanceSavedMeanwhile) {
    TempDir dir;
    const auto path = dir.Path() / "config.ini";
    std::ofstream(path, std::ios::binary) << "[Config]\r\nPol=0\r\n";
    ProfileFileStore mine(path);
    EXPECT_EQ(mine.Read("Config", "Pol"), "0");
    ASSERT_EQ(WriteProfileValue(path, "Config", "SatName", "Theirs, a longer line", true), 0);
    mine.Write("Config", "Pol", "1");
    EXPECT_EQ(mine.Save(), std::nullopt);
    EXPECT_EQ(ReadProfileValue(path, "Config", "SatName"), "Theirs, a longer line");
    EXPECT_EQ(ReadProfileValue(path, "Config", "Pol"), "1");
    EXPECT_EQ(mine.Read("Config", "SatName"), "Theirs, a longer line");
}

}  // namespace
}  // namespace veltra::test
