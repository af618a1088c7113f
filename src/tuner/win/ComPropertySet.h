// SPDX-License-Identifier: MIT
#pragma once

#include "core/PropertySet.h"
#include "tuner/win/ComApartment.h"
#include "tuner/win/DirectShowHeaders.h"

namespace veltra::win {

// The kernel-streaming property interface of a filter or pin, behind the control-interface
// seam. It keeps its own COM reference, so a scan worker's copy stays usable after the graph
// has let go of the filter. The interface is called from several threads, as the driver allows.
class ComPropertySet final : public PropertySet, public ComHolder<IKsPropertySet> {
public:
    using ComHolder::ComHolder;

    HResult Set(const Guid& set, std::uint32_t id, std::span<const std::uint8_t> instance,
                std::span<const std::uint8_t> data) override;
    HResult Get(const Guid& set, std::uint32_t id, std::span<const std::uint8_t> instance,
                std::span<std::uint8_t> data, std::uint32_t* returned) override;
    HResult QuerySupported(const Guid& set, std::uint32_t id, std::uint32_t* typeSupport) override;
};

}  // namespace veltra::win
