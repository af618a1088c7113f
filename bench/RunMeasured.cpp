// SPDX-License-Identifier: MIT
// Runs a command and writes down what it cost: wall time, CPU time (user + system) and peak
// resident memory, the last two from the kernel's accounting of that child alone. A small
// program of its own because a child forked from a big one (a Python interpreter) starts its
// peak-memory account with the parent's pages. The child is spawned, not forked: a forked child
// would first copy this program's page tables and tear them down at exec, and be charged for it.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace {

long long Microseconds(const timeval& t) { return t.tv_sec * 1000000LL + t.tv_usec; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: veltra-measure REPORT_FILE COMMAND [ARGS...]\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[2], nullptr, nullptr, argv + 2, environ) != 0) return 2;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return 2;
    const auto wallUs = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now() - start).count();
    // The command's own output keeps stdout and stderr; the figures go to a file of their own.
    std::FILE* report = std::fopen(argv[1], "w");
    if (report == nullptr) return 2;
    std::fprintf(report, "wall_us %lld\ncpu_us %lld\nmaxrss_kib %ld\nexit %d\n",
                 static_cast<long long>(wallUs),
                 Microseconds(usage.ru_utime) + Microseconds(usage.ru_stime), usage.ru_maxrss,
                 WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    return std::fclose(report) == 0 ? 0 : 2;
}
