// SPDX-License-Identifier: MIT
#include "gui-qt/ProgramOptions.h"

#include <string_view>

#include "version/Version.h"

namespace veltra::qt {
namespace {

// Printed as it stands for -h or --help.
constexpr const char* kHelp =
    "Blind-scans a satellite with a DVB-S/S2 tuner: the desktop program.\n"
    "Usage: veltra-blindscan [Qt options]\n"
    "\n"
    "Options:\n"
    "  -h,--help       Print this help message and exit\n"
    "  --version       Display program version information and exit\n"
    "\n"
    "Every other option goes to Qt (for example -platform offscreen, -style NAME).\n"
    "The same scan from the command line: veltra-scan --help.\n";

}  // namespace

// Scans from argv[1], and the first recognized argument wins: "--help --version" prints only the
// help. Only exact matches count, so "--version=1" is left for Qt. Both answers return exit code
// 0.
std::optional<int> AnswerProgramOptions(int argc, const char* const* argv, std::ostream& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--version") {
            out << "veltra-blindscan " << GetVersionString() << "\n";
            return 0;
        }
        if (argument == "--help" || argument == "-h") {
            out << kHelp;
            return 0;
        }
    }
    return std::nullopt;
}

}  // namespace veltra::qt
