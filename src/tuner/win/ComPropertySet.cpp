// SPDX-License-Identifier: MIT
#include "tuner/win/ComPropertySet.h"

#include <limits>

#include "tuner/win/WinTypes.h"

namespace veltra::win {
namespace {

// The interface takes writable buffers even for what it only reads; no buffer at all is
// passed as null with length 0.
void* Buffer(std::span<const std::uint8_t> bytes) {
    return bytes.empty() ? nullptr : const_cast<std::uint8_t*>(bytes.data());
}

bool Fits(std::span<const std::uint8_t> bytes) {
    return bytes.size() <= std::numeric_limits<DWORD>::max();
}

DWORD Length(std::span<const std::uint8_t> bytes) { return static_cast<DWORD>(bytes.size()); }

}  // namespace

HResult ComPropertySet::Set(const Guid& set, std::uint32_t id,
                            std::span<const std::uint8_t> instance,
                            std::span<const std::uint8_t> data) {
    if (!Fits(instance) || !Fits(data)) return E_InvalidArg;
    return Com()->Set(ToWinGuid(set), id, Buffer(instance), Length(instance), Buffer(data),
                      Length(data));
}

HResult ComPropertySet::Get(const Guid& set, std::uint32_t id,
                            std::span<const std::uint8_t> instance, std::span<std::uint8_t> data,
                            std::uint32_t* returned) {
    if (returned != nullptr) *returned = 0;
    if (!Fits(instance) || !Fits(data)) return E_InvalidArg;
    // Instance and data may be the same block: the driver reads the one before writing the other.
    DWORD written = 0;
    const HRESULT hr = Com()->Get(ToWinGuid(set), id, Buffer(instance), Length(instance),
                                  Buffer(data), Length(data), &written);
    if (returned != nullptr) *returned = written;
    return hr;
}

HResult ComPropertySet::QuerySupported(const Guid& set, std::uint32_t id,
                                       std::uint32_t* typeSupport) {
    DWORD support = 0;
    const HRESULT hr = Com()->QuerySupported(ToWinGuid(set), id, &support);
    if (typeSupport != nullptr) *typeSupport = support;
    return hr;
}

}  // namespace veltra::win
