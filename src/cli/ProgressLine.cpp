#include "cli/ProgressLine.h"

#include <sys/ioctl.h>

#include <cstdio>
#include <ostream>

namespace veltra::cli {
namespace {

constexpr int kStatusWidth = 45;
constexpr int kBarWidth = 20;

std::string Bar(int percent, int width) {
    const int filled = percent * width / 100;
    return "[" + std::string(static_cast<std::size_t>(filled), '#') +
           std::string(static_cast<std::size_t>(width - filled), ' ') + "]";
}

std::string Clock(long long seconds) {
    char text[32];
    if (seconds >= 3600) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
    }
    return text;
}

std::string Details(const ProgressFacts& f) {
    std::string text;
    if (f.pass > 0) text += "  pass " + std::to_string(f.pass) + "/" + std::to_string(f.passes);
    text += "  " + std::to_string(f.carriers) + (f.carriers == 1 ? " carrier" : " carriers");
    return text + "  " + Clock(f.elapsedSeconds);
}

std::string Percent(int percent) {
    char text[8];
    std::snprintf(text, sizeof text, "%3d%%", percent);
    return text;
}

std::string Padded(const std::string& status, bool pad) {
    if (!pad || status.size() >= kStatusWidth) return status;
    return status + std::string(kStatusWidth - status.size(), ' ');
}

}  // namespace

std::string FormatProgress(const ProgressFacts& f, int columns) {
    // From the fullest to the barest; the first that fits is shown.
    const std::string details = Details(f);
    const std::string candidates[] = {
        Padded(f.status, true) + " " + Bar(f.percent, kBarWidth) + " " + Percent(f.percent) + details,
        f.status + " " + Bar(f.percent, kBarWidth) + " " + Percent(f.percent) + details,
        f.status + " " + Bar(f.percent, kBarWidth / 2) + " " + Percent(f.percent) + details,
        f.status + " " + Percent(f.percent) + details,
        f.status + " " + Percent(f.percent),
    };
    // The last column stays free: a character there makes some terminals wrap at once.
    const auto limit = static_cast<std::size_t>(columns > 1 ? columns - 1 : 0);
    if (columns <= 0) return candidates[0];
    for (const auto& text : candidates) {
        if (text.size() <= limit) return text;
    }
    return candidates[4].substr(0, limit);
}

ProgressLine::ProgressLine(std::ostream& err, ColumnSource columns)
    : m_err(err), m_columns(std::move(columns)) {}

void ProgressLine::Draw(const ProgressFacts& facts) {
    if (m_finished) return;
    const int columns = m_columns();
    const std::string text = FormatProgress(facts, columns);
    if (text == m_shown && columns == m_shownColumns) return;
    // After a terminal got narrower, a line drawn for the old width may have been wrapped or
    // cut by it: the new one starts on a line of its own rather than over an unknown remnant.
    const bool narrower = columns < m_shownColumns && m_shown.size() + 1 >= static_cast<std::size_t>(columns);
    m_err << (narrower && !m_shown.empty() ? "\n" : "\r\033[K") << text << std::flush;
    m_shown = text;
    m_shownColumns = columns;
}

void ProgressLine::Clear() {
    if (m_shown.empty()) return;
    m_err << "\r\033[K" << std::flush;
    m_shown.clear();
}

void ProgressLine::Finish(const ProgressFacts& facts) {
    if (m_finished) return;
    Clear();
    m_err << FormatProgress(facts, m_columns()) << std::endl;
    m_finished = true;
}

int TerminalColumns(int fd) {
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) != 0) return 0;
    return size.ws_col;
}

}  // namespace veltra::cli
