// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/ProgressLine.h"
#include "ui/NoticeDialog.h"
#include "support/TempDir.h"

namespace veltra::test {
namespace {

using cli::FormatProgress;
using cli::ProgressFacts;
using cli::ProgressLine;

// What a terminal shows: each finished line as it stood when the newline came, after carriage
// returns and erase-to-end-of-line did their work. Also the widest line ever drawn.
struct Screen {
    std::vector<std::string> lines;
    std::vector<std::string> drawn;  // every state a line had before it was wiped or ended
    bool strayControl = false;       // an escape other than erase-to-end-of-line
};

Screen Replay(const std::string& bytes) {
    Screen screen;
    std::string line;
    std::size_t cursor = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r') {
            cursor = 0;
        } else if (c == '\n') {
            screen.drawn.push_back(line);
            screen.lines.push_back(line);
            line.clear();
            cursor = 0;
        } else if (bytes.compare(i, 3, "\033[K") == 0) {
            screen.drawn.push_back(line);
            line.resize(cursor);
            i += 2;
        } else if (c == '\033') {
            screen.strayControl = true;
        } else {
            if (cursor < line.size()) line[cursor] = c; else line += c;
            ++cursor;
        }
    }
    if (!line.empty()) screen.lines.push_back(line);
    return screen;
}

bool HavePseudoTerminal() {
    const int probe = posix_openpt(O_RDWR | O_NOCTTY);
    if (probe < 0) return false;
    close(probe);
    return true;
}

pid_t StartOnTerminal(const TempDir& dir, std::vector<std::string> arguments, int columns, int& master) {
    winsize size{};
    size.ws_row = 40;
    size.ws_col = static_cast<unsigned short>(columns);
    const pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child == 0) {
        const auto d = dir.Path();
        setenv("XDG_STATE_HOME", (d / "state").c_str(), 1);
        setenv("XDG_CACHE_HOME", (d / "cache").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (d / "config").c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(VELTRA_SCAN_PROGRAM)};
        for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(VELTRA_SCAN_PROGRAM, argv.data());
        _exit(127);
    }
    return child;
}

// Reads what the program writes until `until` shows up in it (empty: until it ends).
bool ReadUntil(int master, std::string& bytes, const std::string& until) {
    char buffer[4096];
    for (ssize_t got; (got = read(master, buffer, sizeof buffer)) > 0;) {
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (!until.empty() && bytes.find(until) != std::string::npos) return true;
    }
    return until.empty();
}

int Finish(int master, pid_t child) {
    close(master);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the command line on a pseudo-terminal of `columns` and returns all it wrote there.
std::string RunOnTerminal(const TempDir& dir, std::vector<std::string> arguments, int columns) {
    arguments.insert(arguments.begin(), "--virtual-time");
    int master = -1;
    const pid_t child = StartOnTerminal(dir, arguments, columns, master);
    std::string bytes;
    ReadUntil(master, bytes, "");
    EXPECT_EQ(Finish(master, child), 0) << bytes;
    return bytes;
}

// A moment of the scan: its status text, the pass with its band and polarisation, the
// carriers and the elapsed time.
const std::regex kScanMoment(R"((?:(.*?) +)?pass (\d)/(\d) (Low|High) ([VH])(  at [0-9 ]+ MHz)?  \d+ carriers?  \d+:\d\d)");
const std::regex kCarrierRow(R"(\d{5} +\d+ +[VH] +\S.*)");
const std::regex kNoticeMoment(R"((?:(.*) +)?(\[[# ]*\] +)?\d+%  \d+ carriers?  \d+:\d\d)");

// A full pass status names the pass the line shows beside it.
void ExpectOneMoment(const std::smatch& moment) {
    const std::string status = moment[1];
    if (status.rfind("Scanning ", 0) != 0 || status == "Scanning") return;
    const std::string band = moment[4] == "Low" ? "Low Band " : "High Band ";
    const std::string pol = moment[5] == "V" ? "Vertical" : "Horizontal";
    EXPECT_EQ(status, "Scanning " + band + pol + " Polarization") << moment[0];
}

TEST(TerminalOutput, EachMomentShowsThePassTheCarriersAndTheTimeDownToFortyColumns) {
    if (!HavePseudoTerminal()) GTEST_SKIP() << "this machine gives no pseudo-terminal";
    TempDir dir;
    const auto output = (dir.Path() / "o.xml").string();
    for (const int columns : {120, 60, 40}) {
        const Screen screen = Replay(RunOnTerminal(
            dir, {"--pol", "ALL", "--band", "ALL", "--sim-sweep-seconds", "6", "--format", "xml", "--output", output},
            columns));
        SCOPED_TRACE(columns);
        EXPECT_FALSE(screen.strayControl);
        std::set<std::string> passes;
        int noticeSteps = 0;
        int written = 0;
        for (const auto& line : screen.drawn) {
            // What was written is a message of its own, whole at any width, as the others are.
            if (line == "Wrote 96 transponders to " + output + " (xml)") {
                ++written;
                continue;
            }
            if (line.rfind("Scanning the simulated dish (", 0) == 0) continue;
            std::smatch moment;
            if (std::regex_match(line, moment, kScanMoment)) {
                ExpectOneMoment(moment);
                passes.insert(moment[2].str() + moment[4].str() + moment[5].str());
            } else if (std::regex_match(line, moment, kNoticeMoment)) {
                ++noticeSteps;
            } else if (!line.empty()) {
                EXPECT_TRUE(line == "channel number is 96" || std::regex_match(line, kCarrierRow))
                    << "neither a moment, a message nor a carrier: " << line;
            }
            EXPECT_LT(line.size(), static_cast<std::size_t>(columns)) << line;
        }
        EXPECT_EQ(passes, (std::set<std::string>{"1LowV", "2LowH", "3HighV", "4HighH"}));
        EXPECT_GE(noticeSteps, 12) << "the notice's eleven steps and its end";
        EXPECT_EQ(written, 1) << "the written file is named once";
        std::vector<std::string> scanEnds;
        for (const auto& line : screen.lines) {
            if (line.find("pass 4/4") != std::string::npos) scanEnds.push_back(line);
        }
        ASSERT_EQ(scanEnds.size(), 1u) << ::testing::PrintToString(screen.lines);
        const std::string done = columns > 60 ? "Blind Scan has completed!" : columns > 40 ? "Completed" : "pass 4/4";
        EXPECT_EQ(scanEnds[0].rfind(done, 0), 0u) << scanEnds[0];
        const std::string back = columns > 60 ? "Changed to Normal Status success" : "Back to normal";
        EXPECT_EQ(screen.lines.back().rfind(back, 0), 0u) << screen.lines.back();
        EXPECT_NE(screen.lines.back().find("100%"), std::string::npos) << screen.lines.back();
    }
}

TEST(TerminalOutput, ASecondCtrlCWipesItsEchoFromTheStatusLine) {
    if (!HavePseudoTerminal()) GTEST_SKIP() << "this machine gives no pseudo-terminal";
    TempDir dir;
    int master = -1;
    const pid_t child = StartOnTerminal(dir, {"--sim-sweep-seconds", "600"}, 100, master);
    std::string bytes;
    ASSERT_TRUE(ReadUntil(master, bytes, "pass 1/1"));
    ASSERT_EQ(write(master, "\x03", 1), 1);  // the terminal echoes "^C" and interrupts
    ASSERT_TRUE(ReadUntil(master, bytes, "Blind Scan is stopped by user!"));
    ASSERT_EQ(write(master, "\x03", 1), 1);
    ReadUntil(master, bytes, "");
    EXPECT_EQ(Finish(master, child), 130) << bytes;
    ASSERT_NE(bytes.find("^C"), std::string::npos) << "the terminal echoed nothing";
    const Screen screen = Replay(bytes);
    for (const auto& line : screen.lines) EXPECT_EQ(line.find("^C"), std::string::npos) << line;
}

// A request to end that comes before the first carrier, in the slow sweep of a satellite whose
// only carrier lies at the top of the range: the run ends as interrupted, not as an export that
// found nothing, and its last line says it was stopped.
TEST(TerminalOutput, ASignalBeforeTheFirstCarrierEndsTheRunAsInterrupted) {
    if (!HavePseudoTerminal()) GTEST_SKIP() << "this machine gives no pseudo-terminal";
    TempDir dir;
    std::ofstream(dir.Path() / "late.xml")
        << "<satellites><sat name=\"Late\" flags=\"1\" position=\"192\"><transponder frequency=\"11690000\""
           " symbol_rate=\"27500000\" polarization=\"1\" fec_inner=\"3\" system=\"0\" modulation=\"1\"/>"
           "</sat></satellites>\n";
    const auto out = dir.Path() / "result.ini";
    int master = -1;
    const pid_t child = StartOnTerminal(dir, {"--virtual-time", "--sim-sweep-seconds", "3600", "--sim-satellites",
                                              (dir.Path() / "late.xml").string(), "--output", out.string()},
                                        100, master);
    std::string bytes;
    ASSERT_TRUE(ReadUntil(master, bytes, "pass 1/1"));
    kill(child, SIGTERM);
    ReadUntil(master, bytes, "");
    EXPECT_EQ(Finish(master, child), 130) << bytes;
    EXPECT_FALSE(std::filesystem::exists(out));
    const Screen screen = Replay(bytes);
    ASSERT_FALSE(screen.lines.empty());
    EXPECT_EQ(screen.lines.back().rfind("The scan was stopped: 0 carriers found", 0), 0u) << bytes;
}

ProgressFacts Facts() { return {"Blind Scan has completed!", std::nullopt, 2, 4, "Low H", 11875, 56, 42}; }

TEST(TerminalOutput, TheStatusTextGivesWayFirstAndTheLineNeverFillsTheLastColumn) {
    struct Case {
        int columns;
        const char* expected;
    };
    const Case cases[] = {
        {0, "Blind Scan has completed!                      pass 2/4 Low H  at 11 875 MHz  56 carriers  0:42"},
        {120, "Blind Scan has completed!                      pass 2/4 Low H  at 11 875 MHz  56 carriers  0:42"},
        {80, "Blind Scan has completed!  pass 2/4 Low H  at 11 875 MHz  56 carriers  0:42"},
        {60, "Completed  pass 2/4 Low H  at 11 875 MHz  56 carriers  0:42"},
        {50, "Completed  pass 2/4 Low H  56 carriers  0:42"},
        {42, "Com...  pass 2/4 Low H  56 carriers  0:42"},
        {40, "pass 2/4 Low H  56 carriers  0:42"},
        {12, "pass 2/4 Lo"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatProgress(Facts(), c.columns), c.expected) << c.columns;
    const ProgressFacts notice{NoticeDialog::kWaitingText, 63, 0, 0, "", std::nullopt, 1, 3725};
    EXPECT_EQ(FormatProgress(notice, 0).substr(std::string(NoticeDialog::kWaitingText).size()),
              " [############        ]  63%  1 carrier  1:02:05");
    EXPECT_EQ(FormatProgress(notice, 60), "Returning to normal  63%  1 carrier  1:02:05");
    EXPECT_EQ(FormatProgress(notice, 40), "Returning t...  63%  1 carrier  1:02:05");
}

TEST(TerminalOutput, ALineRedrawsForANewWidthOnALineOfItsOwnWhenTheOldOneNoLongerFits) {
    std::ostringstream err;
    int columns = 120;
    ProgressLine line(err, [&] { return columns; });
    line.Draw(Facts());
    line.Draw(Facts());  // nothing new: nothing written
    const std::string first = err.str();
    columns = 60;
    line.Draw(Facts());
    const std::string after = err.str().substr(first.size());
    EXPECT_EQ(after, "\nCompleted  pass 2/4 Low H  at 11 875 MHz  56 carriers  0:42");
    columns = 100;
    line.Draw(Facts());  // wider: redrawn in place
    EXPECT_EQ(err.str().substr(first.size() + after.size()).rfind("\r\033[K", 0), 0u);
    line.Finish(Facts());
    EXPECT_EQ(err.str().substr(err.str().rfind("\r\033[K")),
              "\r\033[KBlind Scan has completed!                      pass 2/4 Low H  at 11 875 MHz  56 carriers  0:42\n");
    const std::size_t ended = err.str().size();
    line.Draw(Facts());  // after the end a new line begins, the old one stays
    EXPECT_EQ(err.str().substr(ended).rfind("\r\033[K", 0), 0u);
}

// Each write the terminal gets, as it got it.
class WriteLog : public std::streambuf {
public:
    std::vector<std::string> writes;

protected:
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        writes.emplace_back(text, static_cast<std::size_t>(count));
        return count;
    }
    int_type overflow(int_type c) override {
        if (c != traits_type::eof()) writes.emplace_back(1, traits_type::to_char_type(c));
        return c;
    }
};

// A key's echo lands between two writes: a message line, and the status line each time it is
// drawn, go out whole, so an echoed "^C" can only fall onto the status line that is wiped.
TEST(TerminalOutput, EveryLineGoesOutInOneWrite) {
    WriteLog log;
    std::ostream err(&log);
    ProgressLine line(err, [] { return 120; });
    line.Draw(Facts());
    line.Say("channel number is 0");
    line.Finish(Facts());
    const std::string status =
        "Blind Scan has completed!                      pass 2/4 Low H  at 11 875 MHz  56 carriers  0:42";
    EXPECT_EQ(log.writes, (std::vector<std::string>{"\r\033[K" + status, "\r\033[Kchannel number is 0\n", status + "\n"}));
}

}  // namespace
}  // namespace veltra::test
