#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cli/ProgressLine.h"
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

// Runs the command line on a pseudo-terminal of `columns` and returns all it wrote there.
std::string RunOnTerminal(const TempDir& dir, const std::vector<std::string>& arguments, int columns) {
    winsize size{};
    size.ws_row = 40;
    size.ws_col = static_cast<unsigned short>(columns);
    int master = -1;
    const pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child == 0) {
        const auto d = dir.Path();
        setenv("XDG_STATE_HOME", (d / "state").c_str(), 1);
        setenv("XDG_CACHE_HOME", (d / "cache").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (d / "config").c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(VELTRA_SCAN_PROGRAM), const_cast<char*>("--virtual-time")};
        for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(VELTRA_SCAN_PROGRAM, argv.data());
        _exit(127);
    }
    std::string bytes;
    char buffer[4096];
    for (ssize_t got; (got = read(master, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(got));
    close(master);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << bytes;
    return bytes;
}

bool IsStatusLine(const std::string& line) { return line.find("%  pass ") != std::string::npos; }

TEST(TerminalOutput, MessagesKeepTheirOwnLinesAndTheLastStatusIsPrintedOnce) {
    const int probe = posix_openpt(O_RDWR | O_NOCTTY);
    if (probe < 0) GTEST_SKIP() << "this machine gives no pseudo-terminal";
    close(probe);
    TempDir dir;
    const auto output = (dir.Path() / "o.xml").string();
    for (const int columns : {120, 60}) {
        const Screen screen = Replay(RunOnTerminal(
            dir, {"--pol", "ALL", "--band", "LOW", "--sim-sweep-seconds", "6", "--format", "xml", "--output", output},
            columns));
        SCOPED_TRACE(columns);
        EXPECT_FALSE(screen.strayControl);
        for (const auto& line : screen.drawn) {
            if (line.find('%') != std::string::npos) {
                EXPECT_LT(line.size(), static_cast<std::size_t>(columns)) << line;
            }
        }
        std::vector<std::string> statusLines;
        for (const auto& line : screen.lines) {
            if (IsStatusLine(line)) statusLines.push_back(line);
            for (const char* message : {"channel number is", "It is on changing"}) {
                if (line.find(message) == std::string::npos) continue;
                EXPECT_EQ(line.find('%'), std::string::npos) << "shares the bar's line: " << line;
                EXPECT_EQ(line.find(message), 0u) << line;
            }
        }
        ASSERT_EQ(statusLines.size(), 1u) << ::testing::PrintToString(screen.lines);
        EXPECT_EQ(statusLines[0].rfind("Blind Scan has completed!", 0), 0u) << statusLines[0];
        EXPECT_NE(statusLines[0].find("100%  pass 2/2"), std::string::npos) << statusLines[0];
        EXPECT_NE(screen.lines.back().find("Blind Status to Normal"), std::string::npos);
    }
}

ProgressFacts Facts() { return {"Blind Scan has completed!", 100, 2, 4, 56, 42}; }

TEST(TerminalOutput, TheLineGivesWayFromTheBarDownAndNeverFillsTheLastColumn) {
    struct Case {
        int columns;
        const char* expected;
    };
    const Case cases[] = {
        {0, "Blind Scan has completed!                     [####################] 100%  pass 2/4  56 carriers  0:42"},
        {120, "Blind Scan has completed!                     [####################] 100%  pass 2/4  56 carriers  0:42"},
        {84, "Blind Scan has completed! [####################] 100%  pass 2/4  56 carriers  0:42"},
        {80, "Blind Scan has completed! [##########] 100%  pass 2/4  56 carriers  0:42"},
        {74, "Blind Scan has completed! [##########] 100%  pass 2/4  56 carriers  0:42"},
        {60, "Blind Scan has completed! 100%  pass 2/4  56 carriers  0:42"},
        {40, "Blind Scan has completed! 100%"},
        {12, "Blind Scan "},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatProgress(Facts(), c.columns), c.expected) << c.columns;
    EXPECT_EQ(FormatProgress({"Stopped", 0, 0, 0, 1, 3725}, 0).substr(45), " [                    ]   0%  1 carrier  1:02:05");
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
    EXPECT_EQ(after, "\nBlind Scan has completed! 100%  pass 2/4  56 carriers  0:42");
    columns = 100;
    line.Draw(Facts());  // wider: redrawn in place
    EXPECT_EQ(err.str().substr(first.size() + after.size()).rfind("\r\033[K", 0), 0u);
    line.Finish(Facts());
    line.Draw(Facts());  // after the end nothing more is drawn
    EXPECT_EQ(err.str().substr(err.str().rfind("\r\033[K")),
              "\r\033[KBlind Scan has completed! [####################] 100%  pass 2/4  56 carriers  0:42\n");
}

}  // namespace
}  // namespace veltra::test
