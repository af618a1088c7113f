// SPDX-License-Identifier: MIT
#include "cli/FailureTally.h"

namespace veltra::cli {
namespace {

// Pairs one failure kind with its exit code; the order of the table below sets which kind wins.
struct KindExit {
    FailureKind kind;
    int exitCode;
};

// In the order they decide a run's exit code.
constexpr KindExit kKindExits[] = {
    {FailureKind::Input, kExitInput},
    {FailureKind::Device, kExitDriver},
    {FailureKind::Driver, kExitDriver},
    {FailureKind::Stopped, kExitInterrupted},
    {FailureKind::File, kExitExport},
};

std::size_t Index(FailureKind kind) { return static_cast<std::size_t>(kind); }

}  // namespace

// A linear search of the table: Device and Driver both give kExitDriver, and None or any kind not
// in the table gives kExitOk.
int ExitCodeOf(FailureKind kind) {
    for (const KindExit& k : kKindExits) {
        if (k.kind == kind) return k.exitCode;
    }
    return kExitOk;
}

void FailureTally::Note(FailureKind kind) {
    // None is never recorded, so it never makes Any true.
    if (kind != FailureKind::None) m_seen[Index(kind)] = true;
}

bool FailureTally::Any() const {
    for (const KindExit& k : kKindExits) {
        if (Has(k.kind)) return true;
    }
    return false;
}

bool FailureTally::Has(FailureKind kind) const { return m_seen[Index(kind)]; }

// The first kind in table order that was noted wins: Stopped and File together give 130, and Input
// with Driver gives 2.
int FailureTally::ExitCode() const {
    for (const KindExit& k : kKindExits) {
        if (Has(k.kind)) return k.exitCode;
    }
    return kExitOk;
}

}  // namespace veltra::cli
