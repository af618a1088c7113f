// SPDX-License-Identifier: MIT
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/TempDir.h"

namespace veltra::test {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the command line as a user would, in virtual time, with its per-user folders in `dir`
// and no DVB frontends but those `environment` (VAR=value words) may bring.
inline Outcome RunCli(const TempDir& dir, const std::string& arguments,
                      const std::string& program = VELTRA_SCAN_PROGRAM,
                      const std::string& environment = "") {
    const auto& d = dir.Path();
    const std::string command = "VELTRA_DVB_ROOT=" + (d / "no-dvb").string() + " " + environment +
                                " XDG_STATE_HOME=" + (d / "state").string() +
                                " XDG_CACHE_HOME=" + (d / "cache").string() +
                                " XDG_CONFIG_HOME=" + (d / "config").string() + " " +
                                program + " --virtual-time " + arguments + " >" +
                                (d / "out.txt").string() + " 2>" + (d / "err.txt").string();
    const int status = std::system(command.c_str());
    Outcome outcome;
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = ReadFile(d / "out.txt");
    outcome.err = ReadFile(d / "err.txt");
    return outcome;
}

}  // namespace veltra::test
