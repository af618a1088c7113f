// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/HResult.h"
#include "core/PropertySet.h"
#include "tuner/FilterGraph.h"

namespace veltra::graph {

// A filter pin as a platform of ours builds it.
struct PinSpec {
    std::wstring name;
    PinDirection direction = PinDirection::Input;
    std::shared_ptr<PropertySet> propertySet;  // none: the query for it fails
    bool connectedElsewhere = false;           // already taken, outside the tool's graph
    HResult pinInfoResult = S_Ok;              // a failure: the pin's information cannot be read
    HResult connectedToResult = S_Ok;          // a failure: asking for the peer fails so
};

struct FilterSpec {
    std::vector<PinSpec> pins;
    std::shared_ptr<PropertySet> propertySet;  // none: the query for it fails
    HResult enumPinsResult = S_Ok;
};

}  // namespace veltra::graph
