// SPDX-License-Identifier: MIT
#pragma once

#include "core/PropertySet.h"

namespace veltra {

// The set probe: a control interface that answers property 1 of the CTRL blind-scan set speaks
// the CTRL set (USB tuners); any other speaks the BDA set (PCI/PCI-E tuners, on their pin).
// Without a control interface the answer is no.
bool UsesCtrlSet(PropertySet* control);

}  // namespace veltra
