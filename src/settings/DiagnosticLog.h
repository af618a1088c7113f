// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "core/Clock.h"
#include "core/LocalTime.h"

#if defined(__GNUC__) || defined(__clang__)
#define VELTRA_PRINTF_FORMAT(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define VELTRA_PRINTF_FORMAT(fmt, args)
#endif

namespace veltra {

// The trace of device and graph handling. Each line is appended and the file closed again, so
// a crash loses nothing and other programs may read the file meanwhile; it keeps to a bounded
// size with one older generation. Logging never fails its caller: a file that cannot be opened,
// or anything but a regular file in its place, drops the line.
class DiagnosticLog {
public:
    // Longest line text, prefix included, before its line end.
    static constexpr std::size_t kMaxLineChars = 254;
    // Size at which the log makes way for a new one, keeping one older generation ("<name>.1").
    static constexpr std::uintmax_t kMaxBytes = 1024 * 1024;

    // The tick count follows `clock`, virtual or not; the date and time are `localTime`'s.
    DiagnosticLog(std::filesystem::path path, Clock& clock,
                  LocalTimeSource localTime = LocalTimeNow);

    // printf conventions; narrow text is UTF-8.
    void LogPrintf(const char* format, ...) VELTRA_PRINTF_FORMAT(2, 3);
    // The same for a message already formatted (a percent sign in it is written unchanged).
    void Write(std::string_view message);

    const std::filesystem::path& Path() const { return m_path; }
    // The finished line for `message` at the current time, with its "\n" line end.
    std::string FormatLine(std::string_view message);

private:
    void Append(const std::string& line);
    void Rotate();

    std::filesystem::path m_path;
    Clock& m_clock;
    LocalTimeSource m_localTime;
    std::mutex m_mutex;  // lines from two threads never interleave
};

}  // namespace veltra
