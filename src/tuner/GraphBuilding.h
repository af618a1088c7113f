// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "core/Form.h"
#include "tuner/TunerContext.h"

namespace veltra {

inline constexpr int kGraphNotConnected = 6;  // BuildFilterGraph: graph released again

// Builds the graph for the device at `deviceIndex` (-1: nothing to do) and sets the tuner
// family from the selected name. Messages go to `owner`. 0, or kGraphNotConnected.
int BuildFilterGraph(const TunerContext& context, int deviceIndex, Form& owner);

// Binds the device at `deviceIndex` of the walk and adds it to `graph`. A device at that index
// that cannot be bound is not replaced by a later one.
HResult CreateTunerDevice(const TunerContext& context, const std::shared_ptr<GraphBuilder>& graph,
                          int deviceIndex, std::shared_ptr<Filter>& filter);

// Connects the first free output pin of `upstream` to the first free input pin of
// `downstream` that the graph accepts. 0 on success.
HResult ConnectFilters(const TunerContext& context, const std::shared_ptr<GraphBuilder>& graph,
                       const std::shared_ptr<Filter>& upstream,
                       const std::shared_ptr<Filter>& downstream);

// Pin names are looked at up to this many characters.
inline constexpr std::size_t kMaxPinNameChars = 79;

// The last pin, in enumeration order, whose name contains `text` (case-sensitive); none when no
// pin matches, or without a filter or text.
std::shared_ptr<Pin> FindPinByName(const std::shared_ptr<Filter>& filter, const std::string& text);

}  // namespace veltra
