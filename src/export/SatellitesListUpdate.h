// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "export/StandardExport.h"

namespace veltra {

// What updating a satellites list changed at the scanned position. Same transponder: same
// polarisation, within 2 MHz; changed: its symbol rate differs by more than 1 %, or its FEC,
// system or modulation differs where both name one.
struct ListUpdateCounts {
    std::size_t transponders = 0;  // now at the position
    std::size_t added = 0;
    std::size_t gone = 0;
    std::size_t changed = 0;
    std::size_t otherSats = 0;  // kept as they were
};

struct ListUpdate {
    std::string bytes;  // the whole file, changed only inside the position's sat
    ListUpdateCounts counts;
};

// The satellites list in `bytes` with the transponders of the first `sat` at the input's
// position replaced by its carriers, or a new `sat` added after the others; every other byte
// stays as it was. The new text follows the file's line ends and indentation. Nothing when the
// bytes are no satellites list (another root, tags that do not pair up). Reads the bytes
// once, front to back, whatever their depth.
std::optional<ListUpdate> UpdateSatellitesList(std::string_view bytes, const StandardExportInput& input);

// How many satellites of the list in `bytes` sit elsewhere than `positionTenths`; nothing when
// the bytes are no satellites list.
std::optional<std::size_t> OtherSatellites(std::string_view bytes, int positionTenths);

}  // namespace veltra
