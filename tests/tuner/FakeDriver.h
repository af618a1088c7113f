// SPDX-License-Identifier: MIT
#pragma once

#include "core/PropertySet.h"
#include "scan/BlindScanProperties.h"

namespace veltra::test {

// A driver that answers only the set probe: yes for a USB tuner, no for a PCI one.
class FakeDriver final : public PropertySet {
public:
    explicit FakeDriver(bool speaksCtrlSet) : m_ctrl(speaksCtrlSet) {}

    HResult Set(const Guid&, std::uint32_t, std::span<const std::uint8_t>,
                std::span<const std::uint8_t>) override {
        return S_Ok;
    }
    HResult Get(const Guid&, std::uint32_t, std::span<const std::uint8_t>, std::span<std::uint8_t>,
                std::uint32_t*) override {
        return S_Ok;
    }
    HResult QuerySupported(const Guid& set, std::uint32_t id, std::uint32_t*) override {
        const bool probe = set == BlindScanProperties::kCtrlSet && id == BlindScanProperties::kCtrlProbe;
        return probe && !m_ctrl ? E_PropSetUnsupported : S_Ok;
    }

private:
    bool m_ctrl;
};

}  // namespace veltra::test
