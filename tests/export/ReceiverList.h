// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace veltra::test {

// A transponder list read as receivers and PC programs read it, for checking what our
// standard exports mean to them: numbers only, the lists' own codes, an absent `fec_inner`,
// `system` or `modulation` read as auto, DVB-S and QPSK. Each carrier comes back as
// "frequency kHz/symbol rate S/s/polarisation/FEC/system/modulation", e.g.
// "11362000/22000000/H/2/3/S2/8PSK"; a list these rules cannot read gives nothing.
struct ReceivedSat {
    std::string name;
    int position = 0;  // tenths, east positive
    std::vector<std::string> carriers;
};

std::optional<std::vector<ReceivedSat>> ReadReceiverXml(const std::filesystem::path& file);
std::optional<ReceivedSat> ReadReceiverIni(const std::string& bytes);

// The text a carrier reads back as.
std::string ReceivedText(long long frequencyKHz, long long symbolRate, const std::string& pol,
                         const std::string& fec, const std::string& system,
                         const std::string& modulation);

}  // namespace veltra::test
