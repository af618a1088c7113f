// SPDX-License-Identifier: MIT
#include "settings/DiagnosticLog.h"

#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <vector>

#include "core/FileTarget.h"

namespace veltra {
namespace {

std::string Prefix(const CivilTime& now, std::uint32_t tick) {
    char prefix[64];
    // "%8.0u": a tick of 0 prints as eight blanks, and a tick past 2^31 never turns negative.
    std::snprintf(prefix, sizeof prefix, "[%02d/%02d/%02d %02d:%02d:%02d : %8.0u] ", now.month,
                  now.day, now.year % 100, now.hour, now.minute, now.second, tick);
    return prefix;
}

// Cuts to at most `limit` bytes without splitting a UTF-8 sequence.
void CutUtf8(std::string& text, std::size_t limit) {
    if (text.size() <= limit) return;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u) --end;
    text.resize(end);
}

// Each "\n" becomes CR LF, whatever the platform's text mode would do.
std::string WithCrLf(const std::string& line) {
    std::string out;
    out.reserve(line.size() + 8);
    for (char c : line) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace

DiagnosticLog::DiagnosticLog(std::filesystem::path path, Clock& clock, LocalTimeSource localTime)
    : m_path(std::move(path)), m_clock(clock), m_localTime(std::move(localTime)) {}

void DiagnosticLog::LogPrintf(const char* format, ...) {
    if (format == nullptr) return;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string message;
    if (size > 0) {
        std::vector<char> buffer(static_cast<std::size_t>(size) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        message.assign(buffer.data(), static_cast<std::size_t>(size));
    }
    va_end(args);
    Write(message);
}

void DiagnosticLog::Write(std::string_view message) {
    const std::string line = FormatLine(message);
    std::lock_guard lock(m_mutex);
    Append(line);
}

std::string DiagnosticLog::FormatLine(std::string_view message) {
    std::string line = Prefix(m_localTime(), m_clock.TickCount());
    line.append(message);
    // A long line keeps its line end, so the next line is not glued to it.
    CutUtf8(line, kMaxLineChars);
    line += '\n';
    return line;
}

// The log is kept bounded: once it has reached its size, it becomes the one older generation
// (replacing the one before) and a new log begins. Another process may do the same at the same
// moment; at worst a few lines land in the older generation.
void DiagnosticLog::Rotate() {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(m_path, ec);
    if (ec || size < kMaxBytes) return;
    std::filesystem::path older = m_path;
    older += ".1";
    std::filesystem::rename(m_path, older, ec);
}

void DiagnosticLog::Append(const std::string& line) {
    // A pipe or a device in the log's place is left alone: opening a pipe waits for a reader
    // that may never come.
    if (NotARegularFile(m_path)) return;
    Rotate();
    std::ofstream file(m_path, std::ios::binary | std::ios::app);
    if (!file) {
        // The per-user state folder may not exist yet on a first run.
        std::error_code ignored;
        std::filesystem::create_directories(m_path.parent_path(), ignored);
        file.open(m_path, std::ios::binary | std::ios::app);
        if (!file) return;
    }
    file << WithCrLf(line);
}

}  // namespace veltra
