// SPDX-License-Identifier: MIT
#pragma once

#include "core/PropertySet.h"

namespace veltra::graph {

// The property interface every kernel-streaming filter has, without the maker's sets: it
// answers no set at all. PCI tuner filters carry it, so their filter-level query succeeds and
// the set probe sends the tool on to the "Input0" pin.
class PlainKsPropertySet final : public PropertySet {
public:
    HResult Set(const Guid&, std::uint32_t, std::span<const std::uint8_t>,
                std::span<const std::uint8_t>) override {
        return E_PropSetUnsupported;
    }
    HResult Get(const Guid&, std::uint32_t, std::span<const std::uint8_t>, std::span<std::uint8_t>,
                std::uint32_t* returned) override {
        if (returned != nullptr) *returned = 0;
        return E_PropSetUnsupported;
    }
    HResult QuerySupported(const Guid&, std::uint32_t, std::uint32_t* typeSupport) override {
        if (typeSupport != nullptr) *typeSupport = 0;
        return E_PropSetUnsupported;
    }
};

}  // namespace veltra::graph
