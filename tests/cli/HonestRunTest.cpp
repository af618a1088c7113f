// SPDX-License-Identifier: MIT
// Runs that say what they did: on which dish, in which format, under which name, and how a
// signal or a failing standard output ended them.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "cli/CliRun.h"
#include "cli/CliSession.h"
#include "ui/NoticeDialog.h"

namespace veltra::test {
namespace {

namespace fs = std::filesystem;

const fs::path kPublicList = fs::path(VELTRA_TEST_DATA) / "satellites-public.xml";

std::string LastLine(const std::string& text) {
    const auto end = text.find_last_not_of('\n');
    if (end == std::string::npos) return "";
    const auto begin = text.rfind('\n', end);
    const auto start = begin == std::string::npos ? 0 : begin + 1;
    return text.substr(start, end - start + 1);
}

// On the default simulated dish the run names the built-in satellite. With the public list and
// --sim-position 130 it names the list's entry, so 130 reads as 13.0E. --list-devices explains on
// standard error that no frontend was found under the test's no-dvb folder, so the devices it
// lists are simulated.
TEST(HonestRun, AScanOnTheSimulatedDishSaysSoAndTheDeviceListSaysWhy) {
    TempDir dir;
    Outcome r = RunCli(dir, "-q --sim-exact");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // rfind with a start of 0 can only match at offset 0, so comparing the result with 0 is a
    // starts-with check.
    EXPECT_EQ(r.err.rfind("Scanning the simulated dish (built-in satellite Corvessa 3A at 21.7E); no card was found\n", 0), 0u)
        << r.err;
    r = RunCli(dir, "-q --sim-exact --sim-satellites " + kPublicList.string() + " --sim-position 130");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("Scanning the simulated dish (13.0E Hotbird 13F/13G at 13.0E from " +
                         kPublicList.string() + "); no card was found\n"),
              std::string::npos) << r.err;
    r = RunCli(dir, "--list-devices");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "No DVB frontend was found under " + (dir.Path() / "no-dvb").string() +
                         ": the devices below are simulated.\n");
    // Each device row is an index, a tab and the device name. The simulated tuner is expected
    // first, at index 0.
    EXPECT_EQ(r.out.rfind("0\tVeltra Orbiter DVB-S2 Tuner  (simulated)\n", 0), 0u) << r.out;
}

// Without --format the output's name decides; --format, where given, still does.
TEST(HonestRun, WithoutAFormatTheOutputsExtensionChoosesIt) {
    // One run per case: the output file name, an optional --format option, the format label the
    // run reports for the file, and a text the written file must contain.
    struct Case {
        const char* file;
        const char* format;  // the option, or "" for none
        const char* written;
        const char* holds;
    };
    // The extension is matched without regard to case, so LIST.XML gives xml-standard. An explicit
    // --format overrides the extension both ways, and --format xml is reported as plain (xml), not
    // (xml-standard).
    const Case cases[] = {
        {"list.xml", "", "(xml-standard)", "<satellites"},
        {"LIST.XML", "", "(xml-standard)", "<satellites"},
        {"list.ini", "", "(ini)", "[SATTYPE]"},
        {"list.xml", "--format ini", "(ini)", "[SATTYPE]"},
        {"list.ini", "--format xml", "(xml)", "<satellites"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const fs::path out = dir.Path() / c.file;
        // An empty format leaves two spaces between options, which the command line tolerates.
        const Outcome r = RunCli(dir, std::string("-q --sim-exact ") + c.format + " --output " + out.string());
        EXPECT_EQ(r.exitCode, 0) << c.file << " " << c.format << "\n" << r.err;
        // The run reports each written file on standard error as its path, a space, and the format
        // label in parentheses.
        EXPECT_NE(r.err.find(out.string() + " " + c.written + "\n"), std::string::npos) << c.file << " " << c.format << "\n" << r.err;
        EXPECT_NE(ReadFile(out).find(c.holds), std::string::npos) << c.file << " " << c.format;
    }
}

// A satellite given only by --position is named by the position written out: 192 becomes 19.2E. A
// west position is stored negative in tenths, so 30.0W is written as -300. --sat-name overrides
// the name but not the position.
TEST(HonestRun, APositionGivenWithoutANameNamesTheSatelliteByIt) {
    struct Case {
        const char* arguments;
        const char* name;
        const char* position;
    };
    const Case cases[] = {
        {"--position 192", "19.2E", "192"},
        {"--position 30.0W", "30.0W", "-300"},
        {"--position 192 --sat-name Mine", "Mine", "192"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const fs::path out = dir.Path() / "list.xml";
        const Outcome r = RunCli(dir, std::string("-q --sim-exact ") + c.arguments + " --output " + out.string());
        ASSERT_EQ(r.exitCode, 0) << c.arguments << "\n" << r.err;
        pugi::xml_document document;
        ASSERT_TRUE(document.load_file(out.c_str())) << c.arguments;
        // The exported satellite is read from the last child of the root element.
        const auto sat = document.child("satellites").last_child();
        EXPECT_STREQ(sat.attribute("name").value(), c.name) << c.arguments;
        EXPECT_STREQ(sat.attribute("position").value(), c.position) << c.arguments;
    }
}

// --sim-fail-poll must be at least 1. Zero and negatives end with exit code 2 and a message under
// 80 bytes.
TEST(HonestRun, AFailingPollNumberBelowOneIsRefusedInAFewWords) {
    for (const char* value : {"0", "-2"}) {
        TempDir dir;
        const Outcome r = RunCli(dir, std::string("--sim-fail-poll ") + value);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find("--sim-fail-poll: must be 1 or more"), std::string::npos) << r.err;
        EXPECT_LT(r.err.size(), 80u) << r.err;
    }
}

// Runs the program through the shell with standard output on /dev/full, so every write to it fails
// with "no space", and standard error goes to err.txt. State, cache and config folders are inside
// the test directory, and the DVB root is a folder that does not exist. The exit code is -1 when
// the program did not exit normally, and the captured standard output stays empty.
Outcome RunToFullOutput(const TempDir& dir, const std::string& arguments) {
    const auto& d = dir.Path();
    const std::string command = "VELTRA_DVB_ROOT=" + (d / "no-dvb").string() + " XDG_STATE_HOME=" +
                                (d / "state").string() + " XDG_CACHE_HOME=" + (d / "cache").string() +
                                " XDG_CONFIG_HOME=" + (d / "config").string() + " " + VELTRA_SCAN_PROGRAM +
                                " --virtual-time " + arguments + " >/dev/full 2>" + (d / "err.txt").string();
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, "", ReadFile(d / "err.txt")};
}

// Without --output the rows are the only result: rows that cannot be written are a failure,
// said once. The scan, and an export that was asked for, still go on.
TEST(HonestRun, AFullStandardOutputIsReportedAndFailsTheRun) {
    TempDir dir;
    const fs::path out = dir.Path() / "list.ini";
    Outcome r = RunToFullOutput(dir, "--sim-exact --output " + out.string());
    // Rows that could not be written give the export failure code, even though the --output file
    // was written.
    EXPECT_EQ(r.exitCode, cli::kExitExport) << r.err;
    const std::string said = "The carrier rows cannot be written to standard output: No space left on device.\n";
    const auto at = r.err.find(said);
    ASSERT_NE(at, std::string::npos) << r.err;
    // Searching again from just past the first match finds no second copy, so the failure is
    // reported once.
    EXPECT_EQ(r.err.find(said, at + 1), std::string::npos) << "said once\n" << r.err;
    // The export to the file still goes ahead after standard output has failed.
    EXPECT_NE(r.err.find("Wrote "), std::string::npos) << r.err;
    EXPECT_NE(ReadFile(out).find("[DVB]"), std::string::npos);
    // The device list, whose only destination is standard output, fails the same way.
    r = RunToFullOutput(dir, "--list-devices");
    EXPECT_EQ(r.exitCode, cli::kExitExport) << r.err;
    EXPECT_NE(r.err.find("The device list cannot be written to standard output: No space left on device.\n"),
              std::string::npos) << r.err;
    // With -q this run writes nothing to standard output, so /dev/full is never written and the
    // run succeeds.
    r = RunToFullOutput(dir, "-q --sim-exact");  // nothing to write, nothing lost
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

// veltra-scan in a process group of its own, as `timeout` starts it, with one of its standard
// streams on a pipe that the test reads line by line and the other in a file.
class Child {
public:
    // If pipe fails, the constructor returns with no child and Started is false. The child makes
    // itself a process group leader and moves the pipe's write end onto pipedFd. It reopens the
    // other standard stream onto other.txt, sets the same environment that RunToFullOutput passes,
    // and runs the program. _exit(127) is reached only if execv fails.
    Child(const TempDir& dir, const std::vector<std::string>& arguments, int pipedFd) : m_dir(dir) {
        int fds[2];
        if (pipe(fds) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            setpgid(0, 0);
            dup2(fds[1], pipedFd);
            close(fds[0]);
            close(fds[1]);
            const auto other = dir.Path() / "other.txt";
            // Whichever stream is not piped goes to the file.
            freopen(other.c_str(), "w", pipedFd == STDOUT_FILENO ? stderr : stdout);
            setenv("XDG_STATE_HOME", (dir.Path() / "state").c_str(), 1);
            setenv("XDG_CACHE_HOME", (dir.Path() / "cache").c_str(), 1);
            setenv("XDG_CONFIG_HOME", (dir.Path() / "config").c_str(), 1);
            setenv("VELTRA_DVB_ROOT", (dir.Path() / "no-dvb").c_str(), 1);
            // execv takes non-const char pointers. The strings are owned by `arguments`, which
            // outlives the exec call.
            std::vector<char*> argv{const_cast<char*>(VELTRA_SCAN_PROGRAM)};
            for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(VELTRA_SCAN_PROGRAM, argv.data());
            _exit(127);
        }
        // The parent must close its copy of the write end. Otherwise fgets never sees end-of-file
        // after the child exits, and ReadUntil and Finish would block.
        close(fds[1]);
        m_piped = fdopen(fds[0], "r");
    }

    // Reads the piped stream until a line holds `text`.
    bool ReadUntil(const std::string& text) {
        // fgets returns at most 511 characters at a time. A longer line is read and matched in
        // pieces, so a match split across two pieces is missed.
        char line[512];
        while (std::fgets(line, sizeof line, m_piped) != nullptr) {
            // Everything read is kept in m_read, including lines read before a match.
            m_read += line;
            if (std::string(line).find(text) != std::string::npos) return true;
        }
        return false;
    }
    // As `timeout` sends it: to the process, then to its group.
    void SignalLikeTimeout(int signal) const {
        // The child made itself a group leader, so its group id equals its pid and kill(-pid)
        // reaches the whole group. The process itself gets the signal twice.
        kill(m_pid, signal);
        kill(-m_pid, signal);
    }
    void Signal(int signal) const { kill(m_pid, signal); }
    int Finish() {
        // Reads to end-of-file by searching for text no line holds, so the child never blocks on a
        // full pipe before it is reaped. The result is the exit code, or the negated signal number
        // if a signal ended the child.
        ReadUntil("\x01never");
        std::fclose(m_piped);
        int status = 0;
        waitpid(m_pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    const std::string& Read() const { return m_read; }
    std::string Other() const { return ReadFile(m_dir.Path() / "other.txt"); }
    // False when pipe, fork or fdopen failed.
    bool Started() const { return m_pid > 0 && m_piped != nullptr; }

private:
    // Held by reference, so the TempDir must outlive the Child.
    const TempDir& m_dir;
    pid_t m_pid = -1;
    FILE* m_piped = nullptr;
    std::string m_read;
};

// Counts opening transponder tags by their text, one per occurrence of the tag name followed by a
// space.
std::size_t Transponders(const std::string& xml) {
    std::size_t count = 0;
    for (auto at = xml.find("<transponder "); at != std::string::npos; at = xml.find("<transponder ", at + 1)) ++count;
    return count;
}

// A 3600-second sweep over all polarizations and bands is still running when the first row
// arrives. The signal is sent the way timeout sends it, so the process receives it twice. That
// must still count as one stop and end with the interrupted code.
TEST(HonestRunSignals, TimeoutsSignalToTheProcessAndItsGroupIsOneStopAndTheExportIsKept) {
    for (const int signal : {SIGTERM, SIGINT}) {
        TempDir dir;
        const fs::path out = dir.Path() / "result.xml";
        Child child(dir, {"--virtual-time", "--sim-exact", "--sim-sweep-seconds", "3600", "--pol", "ALL",
                          "--band", "ALL", "--format", "xml", "--output", out.string()},
                    STDOUT_FILENO);
        ASSERT_TRUE(child.Started());
        // Rows go to standard output, which is piped here. The first line that contains a space is
        // taken as the first carrier row.
        ASSERT_TRUE(child.ReadUntil(" "));  // the first carrier row
        child.SignalLikeTimeout(signal);
        EXPECT_EQ(child.Finish(), cli::kExitInterrupted) << signal << "\n" << child.Other();
        // The rows found before the stop are still exported: at least one transponder.
        const std::size_t exported = Transponders(ReadFile(out));
        EXPECT_GE(exported, 1u) << signal << "\n" << child.Other();
        // Despite the double delivery, the run does not print the "Ended at once" text.
        EXPECT_EQ(child.Other().find("Ended at once"), std::string::npos) << child.Other();
        // Said last, though standard error is no terminal.
        const std::string last = LastLine(child.Other());
        EXPECT_EQ(last.rfind("The scan was stopped: ", 0), 0u) << child.Other();
        EXPECT_NE(last.find(", exported to " + out.string() + "."), std::string::npos) << last;
    }
}

// A satellite whose only carrier lies at the top of the range: a long sweep finds nothing
// before the signal comes.
constexpr const char* kOneLateCarrier = R"(<?xml version="1.0"?>
<satellites>
  <sat name="Late" flags="1" position="192">
    <transponder frequency="11690000" symbol_rate="27500000" polarization="1" fec_inner="3" system="0" modulation="1"/>
  </sat>
</satellites>
)";

// The only carrier lies late in the sweep, so the signal comes before any carrier is found. The
// check covers three signals: SIGINT, SIGTERM and SIGHUP. Standard error is piped here, and
// standard output goes to other.txt.
TEST(HonestRunSignals, ASignalBeforeTheFirstCarrierEndsAsInterruptedAndSaysNothingWasExported) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        TempDir dir;
        std::ofstream(dir.Path() / "late.xml") << kOneLateCarrier;
        const fs::path out = dir.Path() / "result.ini";
        Child child(dir, {"--virtual-time", "--sim-sweep-seconds", "3600", "--sim-satellites",
                          (dir.Path() / "late.xml").string(), "--output", out.string()},
                    STDERR_FILENO);
        ASSERT_TRUE(child.Started());
        // The scan announcement on standard error is the point at which the signal is sent.
        ASSERT_TRUE(child.ReadUntil("Scanning the simulated dish")) << child.Read();
        child.Signal(signal);
        EXPECT_EQ(child.Finish(), cli::kExitInterrupted) << signal << "\n" << child.Read();
        // No rows reached standard output, and no output file was created.
        EXPECT_EQ(child.Other(), "") << "no carrier";
        EXPECT_FALSE(fs::exists(out));
        EXPECT_NE(child.Read().find("Nothing to export"), std::string::npos) << child.Read();
        EXPECT_EQ(LastLine(child.Read()), "The scan was stopped: 0 carriers found; nothing was exported.")
            << child.Read();
    }
}

// The scan was whole and its export written when the Ctrl-C came: the run did all it was asked.
TEST(HonestRunSignals, ACtrlCDuringTheReturnToNormalAfterACompleteExportEndsAsDone) {
    // -q keeps rows off standard output. SIGINT is sent only once NoticeDialog::kWaitingText
    // appears, after the export. The run must still report the write, never say it was stopped,
    // and exit with the success code.
    TempDir dir;
    const fs::path out = dir.Path() / "result.ini";
    Child child(dir, {"--virtual-time", "-q", "--sim-exact", "--output", out.string()}, STDERR_FILENO);
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(child.ReadUntil(NoticeDialog::kWaitingText)) << child.Read();
    child.Signal(SIGINT);
    EXPECT_EQ(child.Finish(), cli::kExitOk) << child.Read();
    EXPECT_NE(child.Read().find("Wrote "), std::string::npos) << child.Read();
    EXPECT_EQ(child.Read().find("stopped"), std::string::npos) << child.Read();
    EXPECT_NE(ReadFile(out).find("[DVB]"), std::string::npos);
}

}  // namespace
}  // namespace veltra::test
