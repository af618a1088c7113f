#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <iostream>

#include "cli/CliOptions.h"
#include "cli/CliSession.h"

namespace {

std::atomic<int> g_interrupts{0};

// The first Ctrl-C acts as Stop; a second one ends at once.
extern "C" void OnInterrupt(int) {
    if (g_interrupts.fetch_add(1) >= 1) _exit(veltra::cli::kExitInterrupted);
}

std::filesystem::path ExecutablePath(const char* argv0) {
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) path = std::filesystem::absolute(argv0, error);
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const auto parsed = veltra::cli::ParseCommandLine(args);
    if (!parsed.options) {
        if (!parsed.error.empty()) std::cerr << "veltra-scan: " << parsed.error << std::endl;
        std::cout << parsed.out;
        return parsed.exitCode;
    }
    std::signal(SIGINT, OnInterrupt);
    veltra::cli::CliSession session(*parsed.options,
                                    {std::cout, std::cerr, isatty(STDERR_FILENO) != 0},
                                    ExecutablePath(argv[0]), g_interrupts);
    return session.Run();
}
