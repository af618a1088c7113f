// SPDX-License-Identifier: MIT
#include "export/ExistingList.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <string>

#include "core/PathKey.h"
#include "core/ProcessId.h"
#include "export/FileReplace.h"
#include "export/UpdateLock.h"
#include "support/TempDir.h"

namespace veltra::test {
namespace {
namespace fs = std::filesystem;

// Writes the bytes unchanged and does not create folders. The temporary stream flushes and closes
// at the end of the statement.
void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(ExistingList, WhatBeginsLikeAListOrAnyXml) {
    struct Case {
        std::string text;
        bool xml;
    };
    // A satellites root counts only under its exact name, with or without a prefix:
    // "<satellitesx>" does not. Declarations, comments and DOCTYPE count, even after a BOM and
    // blank lines or when written in UTF-16. A different root, INI text and empty text do not.
    const Case cases[] = {
        {"<?xml version=\"1.0\"?>", true},
        {"\xEF\xBB\xBF\r\n  <!-- my dish -->", true},
        {"<!DOCTYPE satellites>", true},
        {"\t<satellites>", true},
        {"<x:satellites xmlns:x=\"urn:x\">", true},
        {std::string("\xFF\xFE<\0?\0", 6), true},  // UTF-16
        {"<satellitesx>", false},
        {"<html><body>", false},
        {"[SATTYPE]\r\n1=0130", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(BeginsLikeXml(c.text), c.xml) << c.text;
}

TEST(ExistingList, EachFileIsJudgedByWhatItHolds) {
    struct Case {
        const char* what;
        std::string bytes;
        ExistingKind kind;
    };
    const std::string list = "<?xml version=\"1.0\"?>\n<satellites>\n\t<sat name=\"A\" position=\"130\"/>\n</satellites>\n";
    // Sorts empty files as Nothing, plain text as Text and other XML as Xml. Satellites lists
    // count as List even with entities or in Windows-1252 or UTF-16. A duplicate attribute, a
    // truncated list or a prefixed root is Refused.
    const Case cases[] = {
        {"empty", "", ExistingKind::Nothing},
        {"text", "notes & more", ExistingKind::Text},
        {"another document", "<?xml version=\"1.0\"?><notes/>", ExistingKind::Xml},
        {"a list", list, ExistingKind::List},
        {"a list with a DOCTYPE", "<!DOCTYPE satellites [<!ENTITY e \"x\">]>\n<satellites><sat name=\"&e;\"/></satellites>",
         ExistingKind::List},
        {"a Windows-1252 list", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><satellites><sat name=\"13\xB0" "E\"/></satellites>",
         ExistingKind::List},
        {"a UTF-16 list", std::string("\xFF\xFE<\0s\0a\0t\0e\0l\0l\0i\0t\0e\0s\0/\0>\0", 28), ExistingKind::List},
        {"a damaged list", "<?xml version=\"1.0\"?>\n<satellites>\n<sat a=\"1\" a=\"2\"/></satellites>", ExistingKind::Refused},
        {"a cut list", list.substr(0, 40), ExistingKind::Refused},
        {"a prefixed root", "<x:satellites xmlns:x=\"urn:x\"/>", ExistingKind::Refused},
    };
    // Each case gets its own folder, so no file carries over from one case to the next.
    for (const Case& c : cases) {
        TempDir dir;
        Write(dir.Path() / "file.xml", c.bytes);
        const ExistingFile file = ReadExistingFile(dir.Path() / "file.xml");
        EXPECT_EQ(file.kind, c.kind) << c.what << ": " << file.reason;
        if (c.kind == ExistingKind::List) {
            // A list comes back byte for byte, not re-serialised, whatever its encoding.
            EXPECT_EQ(file.bytes, c.bytes) << c.what;
        }
        if (c.kind == ExistingKind::Refused) {
            // Every refusal reason ends with the same clause saying the file was not changed.
            EXPECT_TRUE(file.reason.ends_with("; the file was left as it is")) << c.what << ": " << file.reason;
        }
    }
    TempDir dir;
    // Both a missing path and a path that is a folder count as nothing to keep.
    EXPECT_EQ(ReadExistingFile(dir.Path() / "missing.xml").kind, ExistingKind::Nothing);
    EXPECT_EQ(ReadExistingFile(dir.Path()).kind, ExistingKind::Nothing);
}

TEST(ExistingList, ADamagedListIsNamedWithTheLineWhereItBreaks) {
    TempDir dir;
    Write(dir.Path() / "file.xml", "<?xml version=\"1.0\"?>\n<satellites>\n\n<sat name=\"A & B\"/></satellites>");
    const ExistingFile file = ReadExistingFile(dir.Path() / "file.xml");
    EXPECT_EQ(file.kind, ExistingKind::Refused);
#ifdef _WIN32
    // The system's parser judges here; wine's names no line, and then none is made up.
    EXPECT_EQ(file.reason.find("line 0"), std::string::npos) << file.reason;
    // rfind from position 0 returns 0 only when the reason begins with this prefix.
    EXPECT_EQ(file.reason.rfind("it does not parse as XML (", 0), 0u) << file.reason;
#else
    EXPECT_NE(file.reason.find("it does not parse as XML (line 4: "), std::string::npos) << file.reason;
#endif
}

// What a run killed during its write in place leaves: the cut file, and the copy of the old
// content named after the file and a process that no longer runs.
class LeftBackup : public ::testing::Test {
protected:
    // Points the replace backup folder at this test's Temp folder, and clears the setting again on
    // teardown.
    LeftBackup() { SetReplaceBackupFolder(temp); }
    ~LeftBackup() override { SetReplaceBackupFolder({}); }

    fs::path CopyOf(long owner) const {
        fs::create_directories(temp);
        // The copy's name is made of the file name, the PathKey of its full path, the owner's
        // process id and "-0.bak". This is the form RestoreCutFile finds.
        const fs::path copy = temp / ("mine.xml." + PathKey(mine) + "." + std::to_string(owner) + "-0.bak");
        Write(copy, kWhole);
        return copy;
    }

    static constexpr const char* kWhole = "<satellites><sat position=\"130\"/></satellites>";
    // Used as the id of a run that has ended.
    static constexpr long kEndedRun = 2147480000;
    TempDir dir;
    fs::path mine = dir.Path() / "mine.xml";
    fs::path temp = dir.Path() / "Temp";
};

TEST_F(LeftBackup, ACutFileIsPutBackAndTheCopyGoes) {
    Write(mine, "<satellites><sat posi");
    const fs::path copy = CopyOf(kEndedRun);
    // The file is truncated, so the copy is put back and a message naming both paths is returned.
    const auto told = RestoreCutFile(mine);
    ASSERT_TRUE(told);
    EXPECT_EQ(*told, mine.string() + " was cut short by a run that was stopped while writing it; its "
                                     "previous content was put back from " + copy.string() + ".");
    EXPECT_EQ(ReadFile(mine), kWhole);
    EXPECT_FALSE(fs::exists(copy));
}

TEST_F(LeftBackup, AWholeFileStaysAndTheStaleCopyGoes) {
    Write(mine, "<satellites/>");  // the killed run's write was through
    const fs::path copy = CopyOf(kEndedRun);
    // A whole file is left alone and nothing is reported, but the ended run's copy is still
    // deleted.
    EXPECT_FALSE(RestoreCutFile(mine));
    EXPECT_EQ(ReadFile(mine), "<satellites/>");
    EXPECT_FALSE(fs::exists(copy));
}

TEST_F(LeftBackup, ARunningWritersCopyAndAnotherFilesCopyAreNotTouched) {
    Write(mine, "<satellites><sat posi");
    // One copy belongs to this live process and another is keyed to a different path. Neither is
    // used to restore the file, and neither is deleted.
    const fs::path running = CopyOf(CurrentProcessId());
    const fs::path other = temp / ("mine.xml." + PathKey(dir.Path() / "elsewhere" / "mine.xml") + ".2147480000-0.bak");
    Write(other, kWhole);
    EXPECT_FALSE(RestoreCutFile(mine));
    EXPECT_EQ(ReadFile(mine), "<satellites><sat posi");
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(other));
}

#ifndef _WIN32
// Whether another holder could take the lock on `folder` this moment.
bool FolderIsFree(const fs::path& folder) {
    // Opens the folder itself and tries a non-blocking exclusive flock. Success means no one else
    // holds the lock, and closing the descriptor drops this trial lock.
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool free = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (fd >= 0) close(fd);
    return free;
}

TEST(UpdateLock, HeldFromTakingToLettingGoAlsoForAFileNotYetThere) {
    TempDir dir;
    {
        // The lock is taken on the folder that holds the file, so it works before new.xml exists.
        const UpdateLock lock(dir.Path() / "new.xml", dir.Path() / "Temp");
        EXPECT_TRUE(lock.Held());
        EXPECT_FALSE(FolderIsFree(dir.Path()));
    }
    // Leaving the scope released the lock.
    EXPECT_TRUE(FolderIsFree(dir.Path()));
}
#endif

}  // namespace
}  // namespace veltra::test
