#pragma once

#include <functional>
#include <iosfwd>
#include <string>

namespace veltra::cli {

// What the status line of a terminal says about a running scan.
struct ProgressFacts {
    std::string status;  // the tool's own status text
    int percent = 0;     // its progress value
    int pass = 0;        // 1-based; 0 before the first pass is seen
    int passes = 0;
    int carriers = 0;    // found so far in this scan
    long long elapsedSeconds = 0;
};

// The fullest text that fits `columns` (0: no limit). The status text and the percentage keep
// their place; the bar, then the padding, then the rest give way first.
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
    // The last state, once, ended by a newline; nothing is drawn after it.
    void Finish(const ProgressFacts& facts);
    bool Finished() const { return m_finished; }

private:
    std::ostream& m_err;
    ColumnSource m_columns;
    std::string m_shown;  // what the terminal shows on the line now; empty when wiped
    int m_shownColumns = 0;
    bool m_finished = false;
};

// The width of the terminal behind `fd` (TIOCGWINSZ), 0 when it is not a terminal.
int TerminalColumns(int fd);

}  // namespace veltra::cli
