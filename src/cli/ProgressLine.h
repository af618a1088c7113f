// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace veltra::cli {

// What the status line of a terminal says about one moment of a run.
struct ProgressFacts {
    std::string status;          // the tool's own status text
    std::optional<int> percent;  // shown only where it measures something (the notice's wait)
    int pass = 0;                // 1-based; 0: no pass shown
    int passes = 0;
    std::string passName;        // "Low V": band half and polarisation in short
    std::optional<std::int64_t> atMHz;  // the highest carrier the pass has found so far
    int carriers = 0;            // found so far in this scan
    long long elapsedSeconds = 0;
};

// The fullest text that fits `columns` (0: no limit). The status text gives way first (padding,
// then its short form, then cut with "..."), then the sweep's position; the pass, the carriers
// and the elapsed time stay as long as they fit at all.
std::string FormatProgress(const ProgressFacts& facts, int columns);

// The one line a terminal shows while a scan runs: drawn in place, wiped before any other text
// is written, and printed for good once when the scan is over. Writes nothing but its own line.
class ProgressLine {
public:
    using ColumnSource = std::function<int()>;  // the terminal's width now, 0 when unknown

    ProgressLine(std::ostream& err, ColumnSource columns);

    void Draw(const ProgressFacts& facts);
    // Before a message: the line goes, so that the message starts at the left margin.
    void Clear();
    // A line of its own in place of the status line. The clearing, the text and its line end
    // go out in one write: a key's echo (a second Ctrl-C's "^C") never lands inside the text,
    // only on the status line, which is wiped.
    void Say(const std::string& text);
    // The last state, once, ended by a newline; a later Draw starts a line of its own.
    void Finish(const ProgressFacts& facts);

private:
    std::ostream& m_err;
    ColumnSource m_columns;
    std::string m_shown;  // what the terminal shows on the line now; empty when wiped
    int m_shownColumns = 0;
};

// The width of the terminal behind `fd` (TIOCGWINSZ), 0 when it is not a terminal.
int TerminalColumns(int fd);

}  // namespace veltra::cli
