// SPDX-License-Identifier: MIT
// The files a run writes, judged before the scan and written as they stand.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli/CliRun.h"

namespace veltra::test {
namespace {
namespace fs = std::filesystem;

const std::string kScan = "-q --sim-exact --lower 11000 --upper 11400";

// A run that would hang is ended, so a hang fails the test instead of stopping the suite.
const std::string kBounded = std::string("timeout -s KILL 30 ") + VELTRA_SCAN_PROGRAM;
// Files may hold at most 1024 bytes; the program ignores the signal and sees the error.
const std::string kSmallFiles =
    std::string("bash -c 'ulimit -f 1; exec \"$0\" \"$@\"' ") + VELTRA_SCAN_PROGRAM;
// An unprivileged user, for faults that root does not meet.
const std::string kNobody =
    std::string("setpriv --reuid=65534 --regid=65534 --clear-groups ") + VELTRA_SCAN_PROGRAM;
constexpr uid_t kNobodyId = 65534;

std::string With(std::string text, const std::string& path) {
    for (auto at = text.find("@"); at != std::string::npos; at = text.find("@", at + path.size()))
        text.replace(at, 1, path);
    return text;
}

bool ScanRan(const Outcome& r) { return r.err.find("channel number") != std::string::npos; }

// Opening a pipe waits for the other end, and a device swallows or refuses what it is given:
// each is refused at once, before the scan, and stays what it was.
TEST(RunFiles, PipesAndDevicesAreRefusedAtOnce) {
    struct Case {
        const char* arguments;  // "@" is the pipe
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {"--output @", 4, "Create file error!\n@: a named pipe, not a regular file\n"},
        {"--map @", 4, "Cannot write the map to \"@\".\n@: a named pipe, not a regular file\n"},
        {"--config @", 2, "@ is no settings file: it was neither read nor changed.\n"},
        {"--sim-satellites @", 2, "@: a named pipe, not a regular file\n"},
        {"--output /dev/null", 4, "Create file error!\n/dev/null: a device, not a regular file\n"},
        {"--output /dev/full", 4, "Create file error!\n/dev/full: a device, not a regular file\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const fs::path pipe = dir.Path() / "pipe";
        ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
        const Outcome r = RunCli(dir, kScan + " " + With(c.arguments, pipe.string()), kBounded);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments << "\n" << r.err;
        EXPECT_NE(r.err.find(With(c.message, pipe.string())), std::string::npos)
            << c.arguments << "\n" << r.err;
        EXPECT_FALSE(ScanRan(r)) << c.arguments << "\n" << r.err;
        EXPECT_TRUE(fs::is_fifo(pipe)) << c.arguments;
    }
}

// The settings file of the user's folder is read for the sweep even without --config.
TEST(RunFiles, APipeInTheSettingsPlaceIsNeverOpened) {
    TempDir dir;
    const fs::path settings = dir.Path() / "config" / "veltra-blindscan" / "config.ini";
    fs::create_directories(settings.parent_path());
    ASSERT_EQ(mkfifo(settings.c_str(), 0644), 0);
    const Outcome r = RunCli(dir, kScan, kBounded);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(ScanRan(r)) << r.err;
    EXPECT_TRUE(fs::is_fifo(settings));
}

TEST(RunFiles, APipeInTheLogsPlaceIsLeftAloneAndTheScanRuns) {
    TempDir dir;
    const fs::path log = dir.Path() / "state" / "veltra-blindscan" / "zuredoz.log";
    fs::create_directories(log.parent_path());
    ASSERT_EQ(mkfifo(log.c_str(), 0644), 0);
    const Outcome r = RunCli(dir, kScan, kBounded);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("The diagnostic log is not written:\n" + log.string() +
                         ": a named pipe, not a regular file\n"),
              std::string::npos) << r.err;
    EXPECT_TRUE(ScanRan(r)) << r.err;
    EXPECT_TRUE(fs::is_fifo(log));
}

TEST(RunFiles, AnOutputLinkThatPointsToNothingYetIsWrittenAtItsTarget) {
    TempDir dir;
    fs::create_directories(dir.Path() / "lists");
    const fs::path link = dir.Path() / "mine.ini";
    fs::create_symlink(fs::path("lists") / "mine.ini", link);
    const Outcome r = RunCli(dir, kScan + " --format ini --output " + link.string());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_NE(ReadFile(dir.Path() / "lists" / "mine.ini").find("[DVB]"), std::string::npos);
}

// By spelling, through a link or a hard link: one file given twice would get only the last
// output, or both mixed.
TEST(RunFiles, OneFileGivenForTwoOutputsIsRefusedBeforeTheScan) {
    TempDir dir;
    const fs::path& d = dir.Path();
    const std::string list = "[SATTYPE]\r\n1=0130\r\n";  // would also pass for a settings file
    std::ofstream(d / "list.ini", std::ios::binary) << list;
    fs::create_symlink("list.ini", d / "alias.ini");
    fs::create_hard_link(d / "list.ini", d / "hard.ini");
    fs::create_directories(d / "sub");
    struct Case {
        std::string arguments;
        std::string message;
    };
    const Case cases[] = {
        {"--output @/x.xml --map @/sub/../x.xml", "--output and --map name the same file (@/sub/../x.xml)"},
        {"--output @/list.ini --config @/alias.ini",
         "--output and --config name the same file (@/alias.ini)"},
        {"--map @/hard.ini --config @/list.ini", "--map and --config name the same file (@/list.ini)"},
    };
    for (const Case& c : cases) {
        const Outcome r = RunCli(dir, kScan + " " + With(c.arguments, d.string()));
        EXPECT_EQ(r.exitCode, 2) << c.arguments << "\n" << r.err;
        const std::string told = With(c.message, d.string()) + ": each needs a file of its own.\n";
        EXPECT_NE(r.err.find(told), std::string::npos) << c.arguments << "\n" << r.err;
        EXPECT_FALSE(ScanRan(r)) << c.arguments;
        EXPECT_FALSE(fs::exists(d / "x.xml"));
        EXPECT_EQ(ReadFile(d / "list.ini"), list);
    }
}

// The pass file gathers the passes in the cache folder; an export from it that cannot be had
// names that file and the reason, below the message that always said it.
TEST(RunFiles, APassFileThatCannotBeWrittenIsNamedWithTheReason) {
    struct Case {
        const char* what;
        const char* reason;
    };
    const Case cases[] = {
        {"a file", "Not a directory"}, {"full", "File too large"}, {"locked", "Permission denied"}};
    for (const Case& c : cases) {
        TempDir dir;
        const fs::path& d = dir.Path();
        const fs::path cache = d / "cache";
        std::string program = VELTRA_SCAN_PROGRAM;
        if (c.what == std::string("a file")) std::ofstream(cache) << "not a folder";
        if (c.what == std::string("full")) program = kSmallFiles;
        if (c.what == std::string("locked")) {
            if (geteuid() != 0) GTEST_SKIP() << "needs root to run the tool as another user";
            fs::create_directories(cache);
            fs::create_directories(d / "state");
            fs::permissions(cache, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
            fs::permissions(d, fs::perms::all);
            fs::permissions(d / "state", fs::perms::all);
            program = kNobody;
        }
        const fs::path out = d / "out.xml";
        const Outcome r = RunCli(dir, kScan + " --pol ALL --format xml --output " + out.string(), program);
        EXPECT_EQ(r.exitCode, 4) << c.what << "\n" << r.err;
        const fs::path folder = cache / "veltra-blindscan" / "Temp" / "scan-";
        const std::string start = "Load Config error!\n" + folder.string();
        const auto at = r.err.find(start);
        ASSERT_NE(at, std::string::npos) << c.what << "\n" << r.err;
        const std::string end = "/1.xml: " + std::string(c.reason) + "\n";
        EXPECT_NE(r.err.find(end, at), std::string::npos) << c.what << "\n" << r.err;
        EXPECT_FALSE(fs::exists(out)) << c.what;
    }
}

// Root may give the replacement the old owner; another user may not, and writes in place.
TEST(RunFiles, AnUpdatedFileKeepsItsOwnerGroupAndMode) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run the tool as another user";
    struct Case {
        const char* who;
        uid_t owner;
        const std::string& program;
    };
    const std::string root = VELTRA_SCAN_PROGRAM;
    const Case cases[] = {{"root updates nobody's file", kNobodyId, root},
                          {"nobody updates root's file", 0, kNobody}};
    for (const Case& c : cases) {
        TempDir dir;
        const fs::path& d = dir.Path();
        fs::create_directories(d / "state");
        fs::permissions(d, fs::perms::all);
        fs::permissions(d / "state", fs::perms::all);
        const fs::path list = d / "list.ini";
        const fs::path settings = d / "config.ini";  // written by the settings writer
        std::ofstream(settings) << "[Config]\nFreqlower=11000\n";
        ASSERT_EQ(chown(settings.c_str(), c.owner, kNobodyId), 0);
        fs::permissions(settings, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                      fs::perms::group_write);
        std::ofstream(list) << "old";
        ASSERT_EQ(chown(list.c_str(), c.owner, kNobodyId), 0);
        const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                          fs::perms::group_write;
        fs::permissions(list, mode);
        const Outcome r = RunCli(dir,
                                 kScan + " --format ini --output " + list.string() + " --config " +
                                     settings.string(),
                                 c.program);
        EXPECT_EQ(r.exitCode, 0) << c.who << "\n" << r.err;
        EXPECT_NE(ReadFile(list).find("[DVB]"), std::string::npos) << c.who;
        struct stat after {};
        ASSERT_EQ(stat(list.c_str(), &after), 0);
        EXPECT_EQ(after.st_uid, c.owner) << c.who;
        EXPECT_EQ(after.st_gid, kNobodyId) << c.who;
        EXPECT_EQ(fs::status(list).permissions() & fs::perms::all, mode) << c.who;
        if (c.owner == 0) continue;  // another user's settings keep only their content
        ASSERT_EQ(stat(settings.c_str(), &after), 0);
        EXPECT_NE(ReadFile(settings).find("Frequpper=11400"), std::string::npos) << c.who;
        EXPECT_EQ(after.st_uid, c.owner) << c.who;
        EXPECT_EQ(after.st_gid, kNobodyId) << c.who;
    }
}

}  // namespace
}  // namespace veltra::test
