// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "scan/FoundCarrier.h"

namespace veltra {

// A transponder as the update of a satellites list compares it: a listed one read from its
// tag, or a carrier the scan measured. What is not known is empty: an attribute the tag lacks
// or cannot be read as a number, a FEC or modulation written as 0 ("auto"), a system or code
// the tuner did not tell.
struct ListedTransponder {
    std::optional<std::int64_t> frequencyKHz;
    std::optional<std::int64_t> symbolRate;
    std::optional<int> polarization;  // the list's code: 0 H, 1 V, 2 L, 3 R
    std::optional<int> fec, system, modulation;

    static ListedTransponder OfTag(std::string_view tag);
    static ListedTransponder OfCarrier(const FoundCarrier& carrier);
};

// Which of the measured attributes tell a listed transponder changed: its symbol rate by more
// than 1 % (a tuner estimates it to a few kS/s), its FEC, system or modulation where both name
// one. A value the scan did not measure never counts against the list.
struct TransponderChange {
    bool symbolRate = false;
    bool fec = false;
    bool system = false;
    bool modulation = false;

    bool Any() const { return symbolRate || fec || system || modulation; }
};

TransponderChange ChangeOf(const ListedTransponder& listed, const ListedTransponder& measured);

// For each listed transponder, the carrier it is found again as: the nearest of its
// polarisation within 2 MHz (the first of two as near); nothing when no carrier is. Several
// lines may be one carrier (the streams of a multistream carrier are listed one by one).
std::vector<std::optional<std::size_t>> FoundAgainAs(const std::vector<ListedTransponder>& listed,
                                                     const std::vector<ListedTransponder>& measured);

// The list's code of a polarisation.
int PolarizationCode(CarrierPolarisation polarisation);

}  // namespace veltra
