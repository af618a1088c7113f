// SPDX-License-Identifier: MIT
#include "tuner/driver/PropertyDispatcher.h"

#include <algorithm>

#include "scan/BlindScanProperties.h"

namespace veltra::driver {
namespace {

// One row per flavour, set and id. Only QuerySupported reads `support`; Set and Get choose by
// `property` alone.
struct PropertyEntry {
    DriverFlavour flavour;
    Guid set;
    std::uint32_t id;
    BlindScanProperty property;
    std::uint32_t support;  // KSPROPERTY_SUPPORT_GET/SET bits
};

using Ids = BlindScanProperties;
constexpr std::uint32_t kGetSet = kPropertySupportGet | kPropertySupportSet;

// The probe is only ever listed: it has neither a reader nor a writer.
constexpr PropertyEntry kProperties[] = {
    {DriverFlavour::UsbCtrl, Ids::kCtrlSet, Ids::kCtrlProbe, BlindScanProperty::Probe, 0},
    {DriverFlavour::UsbCtrl, Ids::kCtrlSet, Ids::kCtrlScan, BlindScanProperty::Scan, kGetSet},
    {DriverFlavour::UsbCtrl, Ids::kCtrlSet, Ids::kCtrlDiseqc, BlindScanProperty::Diseqc, kPropertySupportSet},
    {DriverFlavour::PciBda, Ids::kBdaSet, Ids::kBdaScan, BlindScanProperty::Scan, kGetSet},
    {DriverFlavour::PciBda, Ids::kBdaSet, Ids::kBdaDiseqc, BlindScanProperty::Diseqc, kPropertySupportSet},
};

// A property that exists but cannot be accessed in the way asked.
constexpr HResult kAccessRefused = E_Fail;

// When `entry` is null, `error` says whether the set or only the id was unknown.
struct Lookup {
    const PropertyEntry* entry = nullptr;
    HResult error = S_Ok;
};

// Only rows of the caller's flavour count toward `setKnown`. A PCI-style driver asked about the
// CTRL set therefore gets E_PropSetUnsupported, while an unlisted id in a set of its own flavour
// gets E_PropIdUnsupported.
Lookup FindProperty(DriverFlavour flavour, const Guid& set, std::uint32_t id) {
    bool setKnown = false;
    for (const PropertyEntry& entry : kProperties) {
        if (entry.flavour != flavour || entry.set != set) continue;
        setKnown = true;
        if (entry.id == id) return {&entry, S_Ok};
    }
    return {nullptr, setKnown ? E_PropIdUnsupported : E_PropSetUnsupported};
}

}  // namespace

// The lookup's error code is dropped here; callers learn only whether a property exists.
std::optional<BlindScanProperty> PropertyDispatcher::PropertyOf(const Guid& set, std::uint32_t id) const {
    const Lookup lookup = FindProperty(m_flavour, set, id);
    if (lookup.entry == nullptr) return std::nullopt;
    return lookup.entry->property;
}

// Scan and DiSEqC writes are routed to their checkers. Writing the probe finds the property but is
// refused with E_Fail, which is distinct from the unsupported-set and unsupported-id answers.
HResult PropertyDispatcher::Set(const Guid& set, std::uint32_t id,
                                std::span<const std::uint8_t> instance,
                                std::span<const std::uint8_t> data) {
    const Lookup lookup = FindProperty(m_flavour, set, id);
    if (lookup.entry == nullptr) return lookup.error;
    switch (lookup.entry->property) {
        case BlindScanProperty::Scan:
            return ScanCommand(instance, data);
        case BlindScanProperty::Diseqc:
            return Diseqc(instance, data);
        case BlindScanProperty::Probe:
            break;
    }
    return kAccessRefused;
}

HResult PropertyDispatcher::Get(const Guid& set, std::uint32_t id,
                                std::span<const std::uint8_t> instance,
                                std::span<std::uint8_t> data, std::uint32_t* returned) {
    // Cleared first, so every failure path reports zero bytes returned.
    if (returned != nullptr) *returned = 0;
    const Lookup lookup = FindProperty(m_flavour, set, id);
    if (lookup.entry == nullptr) return lookup.error;
    // Only the scan property can be read; reading DiSEqC or the probe is refused, in line with
    // their support bits.
    if (lookup.entry->property != BlindScanProperty::Scan) return kAccessRefused;
    const HResult result = Poll(instance, data);
    // The full result size is reported only after a successful poll.
    if (Succeeded(result) && returned != nullptr) {
        *returned = static_cast<std::uint32_t>(ScanResultBlock::kSize);
    }
    return result;
}

HResult PropertyDispatcher::QuerySupported(const Guid& set, std::uint32_t id,
                                           std::uint32_t* typeSupport) const {
    // On failure the caller sees no support bits. The probe succeeds here with 0, which is how a
    // listed property that can be neither read nor written shows.
    if (typeSupport != nullptr) *typeSupport = 0;
    const Lookup lookup = FindProperty(m_flavour, set, id);
    if (lookup.entry == nullptr) return lookup.error;
    if (typeSupport != nullptr) *typeSupport = lookup.entry->support;
    return S_Ok;
}

HResult PropertyDispatcher::ScanCommand(std::span<const std::uint8_t> instance,
                                        std::span<const std::uint8_t> data) {
    // Both buffers must be exactly one command block in size; the instance buffer's contents are
    // not otherwise used.
    if (instance.size() != ScanCommandBlock::kSize || data.size() != ScanCommandBlock::kSize) {
        return E_InvalidArg;
    }
    const ScanCommandBlock block = ScanCommandBlock::Decode(data);
    switch (block.command) {
        case ScanCommandBlock::kStart:
            // A start is checked before the driver sees it, so DriverActions::Start only ever gets
            // a valid block. Stop and return to normal skip this check and go through whatever the
            // other fields hold.
            return block.ValidStart() ? m_actions.Start(block) : E_InvalidArg;
        case ScanCommandBlock::kStop:
            return m_actions.Stop();
        case ScanCommandBlock::kReturnToNormal:
            return m_actions.ReturnToNormal();
        // An unknown command code is rejected without calling the driver.
        default:
            return E_InvalidArg;
    }
}

HResult PropertyDispatcher::Diseqc(std::span<const std::uint8_t> instance,
                                   std::span<const std::uint8_t> data) {
    // Unlike the scan commands, a DiSEqC write must come with an empty instance buffer.
    if (!instance.empty() || data.size() != DiseqcCommandBlock::kSize) return E_InvalidArg;
    return m_actions.Diseqc(DiseqcCommandBlock::Decode(data));
}

HResult PropertyDispatcher::Poll(std::span<const std::uint8_t> instance, std::span<std::uint8_t> data) {
    // The instance may be the very block about to be overwritten; no driver of ours needs
    // anything from it, so it is checked for size only.
    if (instance.size() != ScanResultBlock::kSize || data.size() != ScanResultBlock::kSize) {
        return E_InvalidArg;
    }
    ScanResultBlock block;
    // The driver fills a local block. On failure `data` is left untouched, and Get then leaves
    // `returned` at 0.
    const HResult result = m_actions.Poll(block);
    if (Failed(result)) return result;
    const ScanResultBlock::Bytes bytes = block.Encode();
    // `data` was checked above to be exactly one result block in size, which the encoded bytes are
    // copied into.
    std::copy(bytes.begin(), bytes.end(), data.begin());
    return result;
}

}  // namespace veltra::driver
