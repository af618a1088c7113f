// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "tuner/FilterGraph.h"
#include "tuner/TuningSpace.h"

namespace veltra {

// The references of the filter graph, one instance per process (held by whoever runs the main
// dialog); the names are the ones the rest of the tool knows them by. The control interface
// itself lives in ProcessState, because the scan engine reads it from another thread.
struct GraphState {
    std::shared_ptr<GraphBuilder> graphBuilder;
    std::shared_ptr<MediaControl> mediaControl;
    std::shared_ptr<Filter> networkProvider;
    std::shared_ptr<TuningSpace> tuningSpace;  // kept until the process ends
    std::shared_ptr<Filter> tunerFilter;
    std::shared_ptr<Pin> inputPin;  // PCI tuners only; kept until the process ends
};

}  // namespace veltra
