// SPDX-License-Identifier: MIT
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>
#include <filesystem>
#include <iostream>

#include "cli/CliOptions.h"
#include "cli/CliSession.h"

namespace {

std::atomic<int> g_interrupts{0};

// Ctrl-C is taken by a thread of its own that waits for it, so that it can wake the session's
// loop like any other event; every other thread has it blocked. The first one acts as Stop, a
// second one ends at once. A closed terminal (SIGHUP) and a request to end (SIGTERM, from a
// service manager or `timeout`) are taken the same way: what was found is still exported and
// the tuner returned to normal.
void BlockInterrupts(sigset_t& set) {
    sigemptyset(&set);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&set, signal);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

// The terminal has echoed "^C^C" onto the status line: the line goes before the program does.
[[noreturn]] void EndAtOnce() {
    if (isatty(STDERR_FILENO)) {
        static constexpr char kWipe[] = "\r\033[K";
        [[maybe_unused]] const auto written = write(STDERR_FILENO, kWipe, sizeof kWipe - 1);
    }
    _exit(veltra::cli::kExitInterrupted);
}

// A reader of standard output that went away (`| head`) and a file-size limit make writes
// fail instead of ending the process: the rows are no longer printed, the scan and its export
// go on, and a file that cannot be written whole is reported as any other file error.
void IgnoreWriteSignals() {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

void WatchInterrupts(sigset_t set, veltra::cli::CliSession& session) {
    std::thread([set, &session] {
        for (int signal = 0;;) {
            if (sigwait(&set, &signal) != 0) continue;
            if (g_interrupts.fetch_add(1) >= 1) EndAtOnce();
            session.Wake();
        }
    }).detach();
}

std::filesystem::path ExecutablePath(const char* argv0) {
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) path = std::filesystem::absolute(argv0, error);
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();  // the start-up pause counts from then
    std::vector<std::string> args(argv + 1, argv + argc);
    const auto parsed = veltra::cli::ParseCommandLine(args);
    if (!parsed.options) {
        if (!parsed.error.empty()) std::cerr << "veltra-scan: " << parsed.error << std::endl;
        std::cout << parsed.out;
        return parsed.exitCode;
    }
    IgnoreWriteSignals();
    sigset_t interrupts;
    BlockInterrupts(interrupts);  // before any thread starts: they inherit the mask
    veltra::cli::CliSession session(*parsed.options,
                                    {std::cout, std::cerr, isatty(STDERR_FILENO) != 0,
                                     [] { return veltra::cli::TerminalColumns(STDERR_FILENO); }},
                                    ExecutablePath(argv[0]), g_interrupts, started);
    WatchInterrupts(interrupts, session);
    return session.Run();
}
