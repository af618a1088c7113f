// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>
#include <vector>

namespace veltra {

// What a scan's input asks of the tuner, MHz.
struct RangeRequest {
    int lnbType = 0;
    int lower = 0;
    int upper = 0;
    int switchMHz = 0;
    int lof1 = 0;
    int lof2 = 0;
};

// Which band halves a scan sweeps, and what the person is told about it.
struct BandPlan {
    std::array<bool, 2> sweeps{};    // low, high
    std::string refusal;             // empty when the scan may start
    std::vector<std::string> notes;  // with "ALL": a half skipped, a stretch neither reaches
    // What one chosen half leaves of the range. The windows do not ask about it at every Start
    // (the whole window on one band is the default), the command line says it.
    std::vector<std::string> unreached;
};

// The choice of the Band/22K combo turned into band halves, for a range whose edges lie in the
// LNB's window and whose lower edge lies below its upper one. A chosen half sweeps what its
// window reaches of the range (BandHalfSpan), and is refused when that is nothing. With "ALL"
// a universal LNB's half runs only when the range has a part on its side of the switch (an
// edge on the switch belongs to the half it closes) and its window reaches the range; a half
// that does not run is skipped with a note, unless the switch alone leaves part of the range
// to no half, which is refused. Another choice (none) gives no half and no refusal.
BandPlan PlanBandHalves(const RangeRequest& request, int bandChoice);

}  // namespace veltra
