// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/FileSizeLimit.h"
#endif

#include "export/ExportRig.h"
#include "core/TempSibling.h"
#include "export/FileProblem.h"
#include "export/FileReplace.h"

namespace veltra::test {
namespace {
namespace fs = std::filesystem;

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A shorter write must truncate. Writing "new" over the 30-byte content leaves exactly three
// bytes, and the folder holds no temporary sibling afterwards.
TEST(FileReplace, ReplacesTheWholeFile) {
    TempDir dir;
    const fs::path target = dir.Path() / "list.xml";
    WriteFile(target, "a much longer previous content");
    // The writer's return value is taken as the outcome of the write. bool(out << ...) is false
    // once the stream has failed.
    ASSERT_TRUE(ReplaceFileWith(target, [](std::ostream& out) { return bool(out << "new"); }));
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"list.xml"});
}

// Returning false abandons the replace even though bytes already reached the stream. The target
// keeps its old bytes, and nothing else is left in the folder.
TEST(FileReplace, AbandonedWriteKeepsThePreviousFileAndLeavesNoTrace) {
    TempDir dir;
    const fs::path target = dir.Path() / "list.xml";
    WriteFile(target, "previous");
    EXPECT_FALSE(ReplaceFileWith(target, [](std::ostream& out) {
        out << "half of it";
        return false;
    }));
    EXPECT_EQ(ReadFile(target), "previous");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"list.xml"});
}

// Three targets are refused: an existing folder, whose content must survive; a path below a
// regular file; and a path below a missing folder. None of them creates anything, so the folder
// keeps exactly its two entries.
TEST(FileReplace, RefusesTargetsThatCannotBeFiles) {
    TempDir dir;
    WriteFile(dir.Path() / "plain", "x");
    fs::create_directories(dir.Path() / "folder" / "inside");
    const auto write = [](std::ostream& out) { return bool(out << "data"); };
    EXPECT_FALSE(ReplaceFileWith(dir.Path() / "folder", write));
    EXPECT_TRUE(fs::exists(dir.Path() / "folder" / "inside"));
    EXPECT_FALSE(ReplaceFileWith(dir.Path() / "plain" / "below.xml", write));
    EXPECT_FALSE(ReplaceFileWith(dir.Path() / "missing" / "list.xml", write));
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"folder", "plain"}));
}

TEST(FileReplace, WritesThroughALinkToTheFileItNames) {
    TempDir dir;
    const fs::path real = dir.Path() / "real.xml";
    WriteFile(real, "old");
    std::error_code ec;
    fs::create_symlink(real, dir.Path() / "link.xml", ec);
    // Creating a link can fail where symbolic links are not allowed, so the test is skipped rather
    // than failed.
    if (ec) GTEST_SKIP() << "no symbolic links here";
    ASSERT_TRUE(ReplaceFileWith(dir.Path() / "link.xml", [](std::ostream& out) { return bool(out << "new"); }));
    // The link itself stays a link. The new bytes go to the file it names instead of a regular
    // file taking the link's place.
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "link.xml"));
    EXPECT_EQ(ReadFile(real), "new");
}

// The link here is a folder part of the path. The write lands in the real folder, the link
// survives, and no temporary file is left beside the real target.
TEST(FileReplace, WritesThroughALinkedFolderIntoTheFolderItNames) {
    TempDir dir;
    const fs::path folder = dir.Path() / "real";
    WriteFile(folder / "list.xml", "old");
    std::error_code ec;
    fs::create_directory_symlink(folder, dir.Path() / "linked", ec);
    if (ec) GTEST_SKIP() << "no symbolic links here";
    ASSERT_TRUE(ReplaceFileWith(dir.Path() / "linked" / "list.xml",
                                [](std::ostream& out) { return bool(out << "new"); }));
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "linked"));
    EXPECT_EQ(ReadFile(folder / "list.xml"), "new");
    EXPECT_EQ(Names(folder), std::vector<std::string>{"list.xml"});
}

TEST(FileReplace, ReplacementKeepsThePermissionsOfTheFileItReplaces) {
    TempDir dir;
    const fs::path target = dir.Path() / "list.xml";
    WriteFile(target, "old");
    const auto mine = fs::perms::owner_read | fs::perms::owner_write;
    // 0600: only the owner may read and write, a set different from what a new file would usually
    // get.
    fs::permissions(target, mine);
    ASSERT_TRUE(ReplaceFileWith(target, [](std::ostream& out) { return bool(out << "new"); }));
    EXPECT_EQ(ReadFile(target), "new");
#ifndef _WIN32  // Windows keeps only a read-only mark
    // Masking with perms::all drops any bits outside the standard permission set before comparing.
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, mine);
#endif
}

// The link is dangling and relative, so it resolves against the link's own folder to
// lists/real.xml.
TEST(FileReplace, WritesThroughALinkThatPointsToNothingYet) {
    TempDir dir;
    const fs::path real = dir.Path() / "lists" / "real.xml";
    fs::create_directories(real.parent_path());
    std::error_code ec;
    fs::create_symlink(fs::path("lists") / "real.xml", dir.Path() / "link.xml", ec);
    if (ec) GTEST_SKIP() << "no symbolic links here";
    // The check accepts a link whose target does not exist yet, and must not create that target
    // while checking.
    ASSERT_EQ(FileWriteProblem(dir.Path() / "link.xml"), std::nullopt);
    EXPECT_FALSE(fs::exists(real)) << "the check leaves nothing behind";
    // LastReplaceFailure's text is streamed only when the assertion fails, to show the reason.
    ASSERT_TRUE(ReplaceFileWith(dir.Path() / "link.xml", [](std::ostream& out) { return bool(out << "new"); }))
        << LastReplaceFailure();
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "link.xml"));
    EXPECT_EQ(ReadFile(real), "new");
}

// A missing owner-write bit keeps the file as it is, whoever runs the tool (root included).
TEST(FileReplace, AFileWithoutItsOwnersWriteBitIsRefusedAndKept) {
    TempDir dir;
    const fs::path target = dir.Path() / "list.xml";
    WriteFile(target, "kept");
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // FileWriteProblem gives the reason alone; LastReplaceFailure below prefixes it with the path
    // and ": ".
    EXPECT_EQ(FileWriteProblem(target), "is read-only");
    EXPECT_FALSE(ReplaceFileWith(target, [](std::ostream& out) { return bool(out << "new"); }));
    EXPECT_EQ(LastReplaceFailure(), target.string() + ": is read-only");
    // The bit is given back once the refusal is checked; the content check that follows needs only
    // read access.
    fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(ReadFile(target), "kept");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"list.xml"});
}

// A folder that lets nothing new be created: only files that exist already may be opened.
void OpenExistingOnly(std::ofstream& out, const fs::path& path, std::ios::openmode mode) {
    // A path that does not exist leaves the stream unopened, which the replace sees as a failed
    // open.
    if (fs::exists(path)) out.open(path, mode);
}

// New files cannot be created here, so no temporary sibling is possible and the existing target is
// written in place. A shorter content still truncates, an abandoned write still leaves the earlier
// content, and a target that does not exist yet cannot be made at all.
TEST(FileReplace, FolderRefusingNewFilesGetsAnExistingTargetWrittenInPlace) {
    TempDir dir;
    const fs::path target = dir.Path() / "list.xml";
    WriteFile(target, "a much longer previous content");
    // The third argument takes over how the output stream is opened.
    ASSERT_TRUE(ReplaceFileWith(target, [](std::ostream& out) { return bool(out << "new"); },
                                OpenExistingOnly));
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_FALSE(ReplaceFileWith(target, [](std::ostream& out) {
        out << "half of it";
        return false;
    }, OpenExistingOnly));
    EXPECT_EQ(ReadFile(target), "new");  // an abandoned write leaves it whole
    EXPECT_FALSE(ReplaceFileWith(dir.Path() / "other.xml",
                                 [](std::ostream& out) { return bool(out << "x"); },
                                 OpenExistingOnly));
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"list.xml"});
}

#ifndef _WIN32
// Windows holds such names only in paths beyond its usual length limit.
TEST(FileReplace, NamesUpToTheLongestAFolderHoldsAreWrittenAndTheirLeftoversFound) {
    TempDir dir;
    std::string umlauts;  // two bytes each, never to be cut in half
    while (umlauts.size() < 250) umlauts += "\xC3\xBC";
    // The names are 251 + 4 = 255 bytes and 250 + 4 = 254 bytes long, so any temporary name
    // derived from them has to fit the folder's limit for one name.
    for (const std::string& name : {std::string(251, 'a') + ".xml", umlauts + ".ini"}) {
        const fs::path target = dir.Path() / name;
        // A temporary file a killed run left: the name this run would use, with a dead process's id.
        std::string leftover = FreeTempSibling(target).filename().string();
        // rfind takes the last occurrence of "<pid>-" in the temporary name. Replacing it gives a
        // name that differs from this run's only in the process id.
        const std::string pid = std::to_string(getpid()) + "-";
        leftover.replace(leftover.rfind(pid), pid.size(), "2147480000-");
        WriteFile(dir.Path() / leftover, "left by a killed run");
        ASSERT_TRUE(ReplaceFileWith(target, [](std::ostream& out) { return bool(out << "new"); }))
            << name.size() << ": " << LastReplaceFailure();
        EXPECT_EQ(ReadFile(target), "new");
        // Only the target remains: the killed run's leftover was removed, and this run's own
        // temporary file is gone.
        EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{name}) << name.size();
        // Removed so that each name starts from an empty folder and the single-name check above
        // holds.
        fs::remove(target);
    }
}

TEST(FileReplace, AFailedWriteInPlacePutsTheOldContentBackAndSaysWhy) {
    TempDir dir;
    const fs::path target = dir.Path() / "list.xml";
    const fs::path backups = dir.Path() / "state";
    // The backup folder is process-wide state, so the test resets it to an empty path at its end.
    SetReplaceBackupFolder(backups);
    WriteFile(target, "the previous list, byte for byte");
    bool written = true;
    {
        // The limit lives only inside this block and ends before the content is read back. The
        // 4096-byte write exceeds it and fails partway through the in-place write.
        const FileSizeLimit limit(1000);
        written = ReplaceFileWith(target, [](std::ostream& out) {
            return bool(out << std::string(4096, 'n'));
        }, OpenExistingOnly);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFile(target), "the previous list, byte for byte");
    // The reason is the system's message for the failed write, after the path and ": ".
    EXPECT_EQ(LastReplaceFailure(), target.string() + ": File too large");
    // The old bytes were restored from a copy in the backup folder, and that copy is removed
    // afterwards.
    EXPECT_TRUE(fs::is_empty(backups)) << "the copy goes once the old content is back";
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"list.xml", "state"}));
    SetReplaceBackupFolder({});
}

// Leftovers are judged by name. Only a temporary file for this same target whose process id
// belongs to no running process is deleted. One carrying this process's id stays, and so does one
// for another target.
TEST(FileReplace, TemporaryFilesOfAKilledRunGoAndThoseOfARunningOneStay) {
    TempDir dir;
    const fs::path target = dir.Path() / "list.xml";
    const std::string running = ".list.xml." + std::to_string(getpid()) + "-7.tmp";
    WriteFile(dir.Path() / ".list.xml.2147480000-3.tmp", "left by a killed run");
    WriteFile(dir.Path() / running, "being written");
    WriteFile(dir.Path() / ".other.xml.2147480000-3.tmp", "not ours to judge");
    ASSERT_TRUE(ReplaceFileWith(target, [](std::ostream& out) { return bool(out << "new"); }));
    EXPECT_EQ(Names(dir.Path()),
              (std::vector<std::string>{running, ".other.xml.2147480000-3.tmp", "list.xml"}));
}

// Opening a pipe to find out whether it may be written would wait for a reader: it is judged
// by its kind. The test holds both ends, so a probe that opened it would not hang but pass.
TEST(FileReplace, APipeOrADeviceIsNoFileToWrite) {
    TempDir dir;
    const fs::path pipe = dir.Path() / "pipe.xml";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    // O_RDWR holds both ends of the pipe, so opening it never waits. O_NONBLOCK makes the read
    // below return -1 at once on an empty pipe instead of blocking.
    const int held = open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(held, 0);
    EXPECT_EQ(FileWriteProblem(pipe), "a named pipe, not a regular file");
    // /dev/null is judged by its kind alone, like the pipe.
    EXPECT_EQ(FileWriteProblem("/dev/null"), "a device, not a regular file");
    EXPECT_FALSE(ReplaceFileWith(pipe, [](std::ostream& out) { return bool(out << "new"); }));
    EXPECT_EQ(LastReplaceFailure(), pipe.string() + ": a named pipe, not a regular file");
    char byte = 0;
    EXPECT_EQ(read(held, &byte, 1), -1) << "nothing was written into the pipe";
    close(held);
    // The pipe is still there and was not replaced by a regular file.
    EXPECT_TRUE(fs::is_fifo(pipe));
}

// The same with the folder's real permissions; root ignores them, so it cannot show this.
TEST(FileReplace, ReadOnlyFolderStillTakesAnExportOntoAWritableFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root may create files in any folder";
    TempDir dir;
    const fs::path folder = dir.Path() / "locked";
    fs::create_directories(folder);
    WriteFile(folder / "list.ini", "previous");
    // Without owner-write on the folder no temporary sibling can be created, so the replace has to
    // write the existing file in place.
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
    const bool written =
        ReplaceFileWith(folder / "list.ini", [](std::ostream& out) { return bool(out << "new"); });
    // Restored right after the call and before any expectation, so the folder is writable again
    // whatever the outcome.
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(written);
    EXPECT_EQ(ReadFile(folder / "list.ini"), "new");
    // The in-place write left no temporary file in the locked folder.
    EXPECT_EQ(Names(folder), std::vector<std::string>{"list.ini"});
}
#endif

}  // namespace
}  // namespace veltra::test
