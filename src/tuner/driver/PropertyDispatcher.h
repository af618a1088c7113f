// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "core/PropertySet.h"
#include "scan/DiseqcCommandBlock.h"
#include "scan/ScanCommandBlock.h"
#include "scan/ScanResultBlock.h"

namespace veltra::driver {

// USB-style drivers answer the CTRL set (probe included); PCI-style ones the BDA set only.
enum class DriverFlavour { UsbCtrl, PciBda };

enum class BlindScanProperty { Probe, Scan, Diseqc };

// What a driver of ours does once a call has passed the property contract: each block arrives
// decoded and of the right size, a start only when its fields are valid.
class DriverActions {
public:
    virtual HResult Start(const ScanCommandBlock& start) = 0;
    // Accepted in any state and whatever the other fields hold: the tool sends one at every
    // window close.
    virtual HResult Stop() = 0;
    virtual HResult ReturnToNormal() = 0;
    virtual HResult Diseqc(const DiseqcCommandBlock& message) = 0;
    // The pass's results so far; a failure hands over no block.
    virtual HResult Poll(ScanResultBlock& block) = 0;

protected:
    ~DriverActions() = default;
};

// The blind-scan property contract of the tool's own drivers, in one place: the support query,
// start, poll, stop and return to normal, and the DiSEqC message, through the sets of the
// driver's flavour, with the driver's byte-level answers to every other call.
class PropertyDispatcher {
public:
    PropertyDispatcher(DriverFlavour flavour, DriverActions& actions)
        : m_flavour(flavour), m_actions(actions) {}

    HResult Set(const Guid& set, std::uint32_t id, std::span<const std::uint8_t> instance,
                std::span<const std::uint8_t> data);
    HResult Get(const Guid& set, std::uint32_t id, std::span<const std::uint8_t> instance,
                std::span<std::uint8_t> data, std::uint32_t* returned);
    HResult QuerySupported(const Guid& set, std::uint32_t id, std::uint32_t* typeSupport) const;

    // The property that `set` and `id` name for this flavour; none when the driver has none.
    std::optional<BlindScanProperty> PropertyOf(const Guid& set, std::uint32_t id) const;

private:
    HResult ScanCommand(std::span<const std::uint8_t> instance, std::span<const std::uint8_t> data);
    HResult Diseqc(std::span<const std::uint8_t> instance, std::span<const std::uint8_t> data);
    HResult Poll(std::span<const std::uint8_t> instance, std::span<std::uint8_t> data);

    DriverFlavour m_flavour;
    DriverActions& m_actions;
};

}  // namespace veltra::driver
