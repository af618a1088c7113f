// SPDX-License-Identifier: MIT
#pragma once

#include "scan/ScanContext.h"

namespace veltra {

// Thread entry of a pass: holds the scan lock for the whole pass, runs it, and marks the
// worker gone. Returns RunPass's result (0 finished, 1 support query failed, 2 poll failed).
int ScanWorkerMain(ScanContext& context);

// One pass: polls the driver every two seconds until it reports the pass finished, lists each
// new carrier, then stops the driver, records the pass and arranges the next one.
int RunPass(ScanContext& context);

// The channel lines of one pass: numbered on from the running total that already includes it.
void AppendChannelLines(std::string& lines, std::span<const TransponderRecord> records,
                        std::int32_t runningTotal, int lnbType, std::int32_t lofMHz,
                        int polarisation);

}  // namespace veltra
