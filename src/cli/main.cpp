// SPDX-License-Identifier: MIT
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>
#include <filesystem>
#include <iostream>

#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/SignalGate.h"
#include "core/RealClock.h"
#include "tuner/linuxdvb/Frontend.h"

namespace {

std::atomic<int> g_interrupts{0};

// Ctrl-C is taken by a thread of its own that waits for it, so that it can wake the session's
// loop like any other event; every other thread has it blocked. The first one acts as Stop, a
// second one of its own ends at once. A closed terminal (SIGHUP) and a request to end (SIGTERM,
// from a service manager or `timeout`) are taken the same way: what was found is still exported
// and the tuner returned to normal.
void BlockInterrupts(sigset_t& set) {
    sigemptyset(&set);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&set, signal);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

// The terminal has echoed "^C^C" onto the status line: the line goes before the program does,
// and a line says what the run leaves undone. The dish loses its power and the tuner is freed
// even now; the rest of the return to normal is what a second Ctrl-C gives up.
[[noreturn]] void EndAtOnce(const veltra::cli::CliSession& session) {
    veltra::linuxdvb::ReleaseOpenFrontends();
    const std::string text = (isatty(STDERR_FILENO) ? "\r\033[K" : "") + session.EndAtOnceText() + "\n";
    [[maybe_unused]] const auto written = write(STDERR_FILENO, text.data(), text.size());
    _exit(veltra::cli::kExitInterrupted);
}

// A reader of standard output that went away (`| head`) and a file-size limit make writes
// fail instead of ending the process: the rows are no longer printed, the scan and its export
// go on, and a file that cannot be written whole is reported as any other file error.
void IgnoreWriteSignals() {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

// The time between two signals is a person's or a sender's, so it is counted on the real clock,
// also in a run in virtual time.
void WatchInterrupts(sigset_t set, veltra::cli::CliSession& session) {
    std::thread([set, &session] {
        veltra::RealClock clock;
        veltra::cli::SignalGate gate(clock);
        for (int signal = 0;;) {
            if (sigwait(&set, &signal) != 0) continue;
            switch (gate.Take()) {
                case veltra::cli::SignalGate::Verdict::Stop:
                    g_interrupts = 1;
                    session.Wake();
                    break;
                case veltra::cli::SignalGate::Verdict::Repeat:
                    break;
                case veltra::cli::SignalGate::Verdict::EndAtOnce:
                    EndAtOnce(session);
            }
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
        errno = 0;
        std::cout << parsed.out << std::flush;
        const int error = errno;
        if (!std::cout && error != EPIPE) {
            std::cerr << "veltra-scan: standard output cannot be written: " << std::strerror(error) << std::endl;
            return veltra::cli::kExitExport;
        }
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
