// SPDX-License-Identifier: MIT
#include "cli/ProgressLine.h"

#include <sys/ioctl.h>

#include <cstdio>
#include <ostream>

#include "scan/ScanTexts.h"
#include "ui/NoticeDialog.h"

namespace veltra::cli {
namespace {

constexpr std::size_t kStatusWidth = 45;
constexpr int kBarWidth = 20;
constexpr std::size_t kShortestCut = 6;  // "Sca..." and no shorter: below it the text goes
const std::string kEllipsis = "...";

struct ShortStatus {
    const char* prefix;  // the status texts that start so
    const char* shortText;
};

// The words that still say what is going on when the full text does not fit.
constexpr ShortStatus kShortStatus[] = {
    {"Scanning ", "Scanning"},
    {texts::kStatusCompleted, "Completed"},
    {texts::kStatusStopped, "Stopped"},
    {texts::kStatusWaiting, "Waiting"},
    {NoticeDialog::kWaitingText, "Returning to normal"},
    {NoticeDialog::kDoneText, "Back to normal"},
};

std::string ShortForm(const std::string& status) {
    for (const ShortStatus& entry : kShortStatus) {
        if (status.rfind(entry.prefix, 0) == 0) return entry.shortText;
    }
    return status;
}

std::string Bar(int percent, int width) {
    const int filled = percent * width / 100;
    return "[" + std::string(static_cast<std::size_t>(filled), '#') +
           std::string(static_cast<std::size_t>(width - filled), ' ') + "] ";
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

// "11 420": thousands apart, as a person reads a frequency.
std::string Grouped(std::int64_t mhz) {
    std::string digits = std::to_string(mhz);
    for (std::size_t at = digits.size(); at > 3 && mhz >= 0; at -= 3) digits.insert(at - 3, " ");
    return digits;
}

std::string Details(const ProgressFacts& f, bool withSweep) {
    std::string text;
    if (f.pass > 0) {
        text += "  pass " + std::to_string(f.pass) + "/" + std::to_string(f.passes);
        if (!f.passName.empty()) text += " " + f.passName;
    }
    if (withSweep && f.atMHz) text += "  at " + Grouped(*f.atMHz) + " MHz";
    text += "  " + std::to_string(f.carriers) + (f.carriers == 1 ? " carrier" : " carriers");
    return text + "  " + Clock(f.elapsedSeconds);
}

// The progress after the status text: a bar and a value when there is room for a bar.
std::string Percent(const ProgressFacts& f, int barWidth) {
    if (!f.percent) return "";
    char text[8];
    std::snprintf(text, sizeof text, "%3d%%", *f.percent);
    return " " + (barWidth > 0 ? Bar(*f.percent, barWidth) : std::string()) + text;
}

std::string Padded(const std::string& status) {
    if (status.size() >= kStatusWidth) return status;
    return status + std::string(kStatusWidth - status.size(), ' ');
}

// The status text cut to leave `room` columns with what follows it; empty when too little is left.
std::string Cut(const std::string& status, std::size_t room) {
    if (status.size() <= room) return status;
    if (room < kShortestCut) return "";
    return status.substr(0, room - kEllipsis.size()) + kEllipsis;
}

std::string TrimmedLeft(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

std::string FormatProgress(const ProgressFacts& f, int columns) {
    const std::string full = Details(f, true);
    const std::string bare = Details(f, false);
    const std::string shortStatus = ShortForm(f.status);
    // From the fullest to the barest; the first that fits is shown.
    const std::string candidates[] = {
        Padded(f.status) + Percent(f, kBarWidth) + full,
        f.status + Percent(f, kBarWidth) + full,
        f.status + Percent(f, kBarWidth / 2) + full,
        f.status + Percent(f, 0) + full,
        shortStatus + Percent(f, 0) + full,
        shortStatus + Percent(f, 0) + bare,
    };
    if (columns <= 0) return candidates[0];
    // The last column stays free: a character there makes some terminals wrap at once.
    const auto limit = static_cast<std::size_t>(columns > 1 ? columns - 1 : 0);
    for (const auto& text : candidates) {
        if (text.size() <= limit) return text;
    }
    const std::string rest = Percent(f, 0) + bare;
    const std::string cut = Cut(shortStatus, limit > rest.size() ? limit - rest.size() : 0);
    return (cut.empty() ? TrimmedLeft(rest) : cut + rest).substr(0, limit);
}

ProgressLine::ProgressLine(std::ostream& err, ColumnSource columns)
    : m_err(err), m_columns(std::move(columns)) {}

void ProgressLine::Draw(const ProgressFacts& facts) {
    const int columns = m_columns();
    const std::string text = FormatProgress(facts, columns);
    if (text == m_shown && columns == m_shownColumns) return;
    // After a terminal got narrower, a line drawn for the old width may have been wrapped or
    // cut by it: the new one starts on a line of its own rather than over an unknown remnant.
    const bool narrower = columns < m_shownColumns && m_shown.size() + 1 >= static_cast<std::size_t>(columns);
    m_err << (std::string(narrower && !m_shown.empty() ? "\n" : "\r\033[K") + text) << std::flush;
    m_shown = text;
    m_shownColumns = columns;
}

void ProgressLine::Clear() {
    if (m_shown.empty()) return;
    m_err << "\r\033[K" << std::flush;
    m_shown.clear();
}

void ProgressLine::Say(const std::string& text) {
    m_err << (std::string(m_shown.empty() ? "" : "\r\033[K") + text + "\n") << std::flush;
    m_shown.clear();
}

void ProgressLine::Finish(const ProgressFacts& facts) {
    Say(FormatProgress(facts, m_columns()));
    m_shownColumns = 0;
}

int TerminalColumns(int fd) {
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) != 0) return 0;
    return size.ws_col;
}

}  // namespace veltra::cli
