// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>

#include "core/Message.h"

namespace veltra::cli {

// Exit codes of the command line.
inline constexpr int kExitOk = 0;
inline constexpr int kExitInput = 2;
inline constexpr int kExitDriver = 3;
inline constexpr int kExitExport = 4;  // a file the run was to write (the list, the map, the rows)
inline constexpr int kExitInterrupted = 130;

// The exit code of a run that met one kind of failure (kExitOk for None).
int ExitCodeOf(FailureKind kind);

// The kinds of failure a run has met, and the exit code they give together: the kind of each
// message decides, never its words.
class FailureTally {
public:
    void Note(FailureKind kind);
    bool Any() const;
    bool Has(FailureKind kind) const;
    // The code of the kind that weighs most: refused input, then the device or the driver, then
    // a stop by a signal (whatever was exported), then a file.
    int ExitCode() const;

private:
    std::array<bool, static_cast<std::size_t>(FailureKind::Stopped) + 1> m_seen{};
};

}  // namespace veltra::cli
