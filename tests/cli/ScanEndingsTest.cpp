// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/CliRun.h"
#include "cli/CliSession.h"

namespace veltra::test {
namespace {

namespace fs = std::filesystem;

// The frequencies (MHz) of the rows the command line printed.
std::set<std::string> PrintedFrequencies(const std::string& out) {
    // A set, so two rows at the same frequency count once; each non-empty row gives its text up to
    // the first space, or the whole row if it has none.
    std::set<std::string> frequencies;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) frequencies.insert(line.substr(0, line.find(' ')));
    }
    return frequencies;
}

// The frequencies (MHz) of an ini list's channel lines "N=MHz,pol,kS/s".
std::multiset<std::string> IniFrequencies(const std::string& text) {
    std::multiset<std::string> frequencies;
    const auto section = text.find("[DVB]");
    // Without a "[DVB]" section the stream is empty and the result is empty; lines before the
    // section are never looked at.
    std::istringstream lines(section == std::string::npos ? "" : text.substr(section));
    for (std::string line; std::getline(lines, line);) {
        const auto equals = line.find('=');
        const auto comma = line.find(',');
        // The "0=" line and any line lacking an '=' or a ',' are not counted as channel lines.
        if (line.starts_with("0=") || equals == std::string::npos || comma == std::string::npos)
            continue;
        // Takes the text between the first '=' and the first ','; for "3=11000,H,27500" that is
        // substr(2, 5), "11000".
        frequencies.insert(line.substr(equals + 1, comma - equals - 1));
    }
    return frequencies;
}

TEST(ScanEndings, ADriverFailureExportsWhatWasFoundOnceOrLeavesTheFileAlone) {
    TempDir dir;
    const auto out = dir.Path() / "list.ini";
    // The third poll fails: the two before it found carriers, which were printed.
    std::ofstream(out, std::ios::binary) << "good list";
    Outcome r = RunCli(dir, "--sim-exact --sim-fail-poll 3 --output " + out.string());
    EXPECT_EQ(r.exitCode, 3) << r.err;
    const auto printed = PrintedFrequencies(r.out);
    ASSERT_FALSE(printed.empty());
    const auto listed = IniFrequencies(ReadFile(out));
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), printed) << ReadFile(out);
    // The set comparison above ignores repeats, so this size check is what catches a carrier
    // exported twice.
    EXPECT_EQ(listed.size(), printed.size()) << "each carrier once";
    // The first poll fails: nothing was found, and the earlier file stays.
    std::ofstream(out, std::ios::binary) << "good list";
    r = RunCli(dir, "--sim-exact --sim-fail-poll 1 --output " + out.string());
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_NE(r.err.find("Nothing to export"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(out), "good list");
}

std::vector<std::string> Transponders(const std::string& xml) {
    std::vector<std::string> transponders;
    for (auto at = xml.find("<transponder "); at != std::string::npos;
         at = xml.find("<transponder ", at + 1)) {
        // Keeps each opening tag up to but not including its '>', in document order, so two
        // exports compare by their attributes and order.
        transponders.push_back(xml.substr(at, xml.find('>', at) - at));
    }
    return transponders;
}

// The simulated driver sweeps a pass in 6 s, polled at 0, 2, 4 and 6 s.
constexpr int kPollsOfTheDefaultPass = 4;

// A failure at the first poll of the second pass: the export holds the first pass once.
TEST(ScanEndings, AFailureAtTheFirstPollOfALaterPassExportsTheEarlierPassOnce) {
    TempDir dir;
    const auto out = dir.Path() / "result.xml";
    // A run without --pol ALL sweeps one pass; its export is the reference for the first pass of
    // the longer run.
    const Outcome full = RunCli(dir, "-q --sim-exact --output " + out.string() + " --format xml");
    ASSERT_EQ(full.exitCode, 0) << full.err;
    const auto firstPass = Transponders(ReadFile(out));
    ASSERT_FALSE(firstPass.empty());
    fs::remove(out);
    const Outcome r = RunCli(dir, "-q --sim-exact --pol ALL --format xml --output " + out.string() +
                                      " --sim-fail-poll " + std::to_string(kPollsOfTheDefaultPass + 1));
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_EQ(Transponders(ReadFile(out)), firstPass);
}

// Starts the command line with its standard output on a pipe.
struct Child {
    pid_t pid = -1;
    FILE* out = nullptr;
};

Child Start(const TempDir& dir, const std::vector<std::string>& arguments) {
    int fds[2];
    // On failure the returned Child keeps pid -1, which the callers' ASSERT_GT rejects.
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        // The child's standard output goes to the pipe; both original ends are closed so only the
        // duplicate stays open.
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        const std::string state = "XDG_STATE_HOME=" + (dir.Path() / "state").string();
        const std::string cache = "XDG_CACHE_HOME=" + (dir.Path() / "cache").string();
        // putenv keeps the pointer rather than a copy, so these strings must outlive the call;
        // they stay in scope until execv replaces the process.
        putenv(const_cast<char*>(state.c_str()));
        putenv(const_cast<char*>(cache.c_str()));
        std::vector<char*> argv{const_cast<char*>(VELTRA_SCAN_PROGRAM)};
        for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // Standard error is discarded so the program's messages do not mix into the test's output.
        freopen("/dev/null", "w", stderr);
        execv(VELTRA_SCAN_PROGRAM, argv.data());
        // Reached only if execv fails; _exit ends the child without running the parent's exit
        // handlers or test machinery.
        _exit(127);
    }
    // The parent must drop its write end, or fgets would never see end of file once the child
    // exits.
    close(fds[1]);
    return {pid, fdopen(fds[0], "r")};
}

int Wait(Child& child) {
    char line[256];
    // Drains every row so the child never blocks on a full pipe before it can exit.
    while (std::fgets(line, sizeof line, child.out) != nullptr) {}
    std::fclose(child.out);
    int status = 0;
    waitpid(child.pid, &status, 0);
    // Returns the exit code, or the negated signal number if a signal ended the child, e.g. -9 for
    // SIGKILL.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// A request to end (a service manager, `timeout`) or a closed terminal, once the first carrier
// is listed: the scan stops, what was found is exported and the program ends as interrupted.
TEST(ScanEndings, TermAndHangUpActAsTheFirstCtrlC) {
    for (const int signal : {SIGTERM, SIGHUP}) {
        TempDir dir;
        const auto out = dir.Path() / "result.xml";
        // A 3600 s sweep keeps the scan running long after the first row, so the signal arrives
        // mid-scan.
        Child child = Start(dir, {"--virtual-time", "--sim-exact", "--sim-sweep-seconds", "3600",
                                  "--pol", "ALL", "--band", "ALL", "--format", "xml", "--output",
                                  out.string()});
        ASSERT_GT(child.pid, 0);
        char line[256];
        // Blocks until the first row is printed, so the signal comes after a carrier has been
        // found.
        ASSERT_NE(std::fgets(line, sizeof line, child.out), nullptr);
        kill(child.pid, signal);
        EXPECT_EQ(Wait(child), cli::kExitInterrupted) << signal;
        EXPECT_FALSE(Transponders(ReadFile(out)).empty()) << signal;
    }
}

TEST(ScanEndings, AClosedStandardOutputStopsTheRowsButNotTheScanOrItsExport) {
    TempDir dir;
    const auto out = dir.Path() / "result.xml";
    // head exits after two rows, closing the pipe so the program's later writes fail;
    // PIPESTATUS[0] returns the program's status, not head's.
    const std::string command = "bash -c 'XDG_STATE_HOME=" + (dir.Path() / "state").string() +
                                " XDG_CACHE_HOME=" + (dir.Path() / "cache").string() + " " +
                                VELTRA_SCAN_PROGRAM + " --virtual-time --sim-exact --pol ALL" +
                                " --format xml --output " + out.string() + " 2>" +
                                (dir.Path() / "err.txt").string() +
                                " | head -2 >/dev/null; exit ${PIPESTATUS[0]}'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadFile(dir.Path() / "err.txt");
    const std::string err = ReadFile(dir.Path() / "err.txt");
    const auto count = err.find("channel number is ");
    ASSERT_NE(count, std::string::npos) << err;
    // stoul reads the digits after the message and stops at the first non-digit, so the count can
    // be compared with the exported transponders.
    EXPECT_EQ(Transponders(ReadFile(out)).size(),
              std::stoul(err.substr(count + std::string("channel number is ").size())));
}

TEST(ScanEndings, AFileSizeLimitIsAFileErrorAndLeavesNoTemporaryFile) {
    TempDir dir;
    const auto folder = dir.Path() / "exports";
    fs::create_directories(folder);
    const auto out = folder / "list.ini";
    // ulimit -f 1 caps written files at 1024 bytes, so the export hits the limit; the program's
    // own file error must be reported instead of the signal ending it.
    const std::string command = "bash -c 'ulimit -f 1; XDG_STATE_HOME=" +
                                (dir.Path() / "state").string() + " XDG_CACHE_HOME=" +
                                (dir.Path() / "cache").string() + " " + VELTRA_SCAN_PROGRAM +
                                " --virtual-time -q --pol ALL --band ALL --format ini-standard" +
                                " --output " + out.string() + " 2>" +
                                (dir.Path() / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << "not ended by the limit's signal";
    EXPECT_EQ(WEXITSTATUS(status), cli::kExitExport);
    EXPECT_NE(ReadFile(dir.Path() / "err.txt")
                  .find("Create file error!\n" + out.string() + ": File too large\n"),
              std::string::npos)
        << ReadFile(dir.Path() / "err.txt");
    // An empty folder means neither the list nor any temporary file was left behind.
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST(ScanEndings, ACtrlCBeforeTheScanStartsEndsWithoutScanning) {
    TempDir dir;
    const auto out = dir.Path() / "result.ini";
    // The options are parsed and the session run in this process, so no program is started.
    const auto parsed = cli::ParseCommandLine({"--virtual-time", "--output", out.string()});
    ASSERT_TRUE(parsed.options);
    // The counter starts at 1, as if one Ctrl-C had come before Run was called.
    const std::atomic<int> interrupts{1};
    std::ostringstream stdoutText;
    std::ostringstream err;
    cli::CliSession session(*parsed.options, {stdoutText, err, false, {}},
                            dir.Path() / "veltra-scan", interrupts);
    EXPECT_EQ(session.Run(), cli::kExitInterrupted);
    EXPECT_EQ(stdoutText.str(), "");
    EXPECT_EQ(err.str().find("channel number"), std::string::npos) << err.str();
    // The output file named on the command line was never created.
    EXPECT_FALSE(fs::exists(out));
}

}  // namespace
}  // namespace veltra::test
