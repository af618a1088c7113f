// SPDX-License-Identifier: MIT
#pragma once

#include "scan/TransponderRecord.h"
#include "tuner/linuxdvb/Frontend.h"

namespace veltra::linuxdvb {

// The record of a reading in the naming group whose texts name DVB-S and DVB-S2 with their
// modulation and FEC (symbol rates in S/s): the group of the Linux frontends' family.
TransponderRecord EncodeReading(const Reading& reading);

}  // namespace veltra::linuxdvb
