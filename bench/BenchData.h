// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "scan/TransponderRecord.h"

namespace veltra::bench {

// Device 1 of the demo machine: an extended-group tuner, reporting S/s and DVB-S2 MODCODs.
inline constexpr int kFamily = 10;
inline constexpr std::size_t kCarriersPerPass = 200;  // a full result block
inline constexpr int kPasses = 4;

// The carriers of one pass of a four-pass scan (pass 0..3): a full block, every carrier at a
// frequency of its own, with a mix of DVB-S and DVB-S2 codes.
std::vector<TransponderRecord> PassCarriers(int pass);

// Polarisation and band of each pass, in the order the worker runs them.
inline int PassPol(int pass) { return pass % 2; }
inline int PassBand(int pass) { return pass / 2; }
// The display LOF of a pass with the universal LNB's default oscillators.
inline std::int32_t PassLof(int pass) { return PassBand(pass) == 0 ? 9750 : 10600; }

// A real-world-sized satellites.xml: about 3,400 transponders in 200 `sat` elements, laid out
// as community-kept lists are (declaration, a comment, tab indents, LF line ends). Always the
// same bytes.
std::string LargeTemplateText();
inline constexpr int kLargeSats = 200;
inline constexpr int kLargeTransponders = 3400;

// The installed template that ships with the tool.
std::filesystem::path DefaultTemplatePath();

// Where the benchmarks keep their input files; set once before the first benchmark runs.
// Empty: a temporary folder, removed at exit.
void SetInputFolder(const std::filesystem::path& folder);
const std::filesystem::path& InputFolder();
std::filesystem::path LargeTemplatePath();   // written on first use
std::filesystem::path ScratchFolder();       // for the files the benchmarks write

// Writes what the script-based comparison reads: the attributes of one pass as the tool
// exports them (one transponder per line, TAB-separated), the sat's name and position on the
// first line, and the tool's own export of that pass into the large template, to check the
// script's result against.
void WriteComparisonInputs();

}  // namespace veltra::bench
