// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace veltra::cli {

// What the command line asks for. Unset values keep what the dialog (or the settings file)
// already holds.
struct CliOptions {
    bool listDevices = false;
    int device = 0;
    std::optional<std::string> lower;
    std::optional<std::string> upper;
    std::optional<int> pol;      // combo index: 0 V, 1 H, 2 ALL
    std::optional<int> band;     // 0 LOW, 1 HIGH, 2 ALL
    std::optional<int> lnbType;  // 0 universal, 1 circular, 2 C band
    std::optional<std::string> lof1;
    std::optional<std::string> lof2;
    std::optional<std::string> lofSwitch;
    std::optional<int> diseqc;   // 0 none, 1..4 A..D
    std::optional<std::string> satName;
    std::optional<std::string> position;
    std::optional<int> format;   // 0 ini, 1 xml, 2 ini-standard, 3 xml-standard
    std::optional<std::string> output;
    std::optional<std::string> map;  // carrier map, SVG
    std::optional<std::string> config;
    std::optional<std::string> simSatellites;
    std::optional<int> simPosition;
    bool simExact = false;
    std::optional<double> simSweepSeconds;
    std::optional<int> simFailPoll;
    bool virtualTime = false;
    bool quiet = false;
};

struct ParseResult {
    std::optional<CliOptions> options;  // nothing: exit with `exitCode`
    int exitCode = 0;
    std::string out;  // help or version text
    std::string error;
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);

}  // namespace veltra::cli
