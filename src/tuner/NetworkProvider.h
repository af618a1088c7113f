// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "tuner/TunerContext.h"

namespace veltra {

// Unique name of the tool's DVB-S tuning space, registered once in the system's store and
// found again by later runs (exact, case-sensitive match).
inline constexpr const wchar_t* kDvbsTuningSpaceName = L"corvane dvb-s";
inline constexpr const wchar_t* kDvbsTuningSpaceFriendlyName = L"Local DVBS Tuner";
inline constexpr const wchar_t* kNetworkProviderName = L"Network DVBS Provider";

// The DVB-S network provider with the tuning space and a tune request applied; none when any
// step yields no object. Stores the tuning space in the graph state.
std::shared_ptr<Filter> CreateDVBSNetworkProvider(const TunerContext& context);

// The registered DVB-S tuning space, registering a new one when none has the tool's name.
std::shared_ptr<TuningSpace> GetDVBSTuningSpace(const TunerContext& context);

// A new DVB-S tuning space with the tool's properties; none when it cannot be created.
std::shared_ptr<TuningSpace> CreateDVBSTuningSpace(const TunerContext& context);

}  // namespace veltra
