// SPDX-License-Identifier: MIT
#include "tuner/simfilter/KsBridge.h"

#include <new>
#include <optional>

#include "tuner/win/WinTypes.h"

namespace veltra::simfilter {
namespace {

// Length 0 gives an empty span whatever the pointer is. A null pointer with a nonzero length gives
// nullopt, which the callers turn into E_POINTER.
std::optional<std::span<std::uint8_t>> Bytes(void* buffer, DWORD length) {
    if (length == 0) return std::span<std::uint8_t>();
    if (buffer == nullptr) return std::nullopt;
    return std::span<std::uint8_t>(static_cast<std::uint8_t*>(buffer), length);
}

// No exception may cross the interface: the driver's own bookkeeping can run out of memory.
template <class Call>
HRESULT Guarded(Call call) {
    try {
        return call();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

}  // namespace

HRESULT KsSet(PropertySet& driver, REFGUID set, DWORD id, void* instance, DWORD instanceLength,
              void* data, DWORD dataLength) {
    // Both buffers are checked before the driver sees the call: a null data pointer with length 8
    // fails with E_POINTER. For Set, the data buffer is read, not filled.
    const auto in = Bytes(instance, instanceLength);
    const auto out = Bytes(data, dataLength);
    if (!in || !out) return E_POINTER;
    return Guarded([&] { return driver.Set(win::FromWinGuid(set), id, *in, *out); });
}

HRESULT KsGet(PropertySet& driver, REFGUID set, DWORD id, void* instance, DWORD instanceLength,
              void* data, DWORD dataLength, DWORD* returned) {
    // *returned is cleared first, so it reads 0 after every early failure.
    if (returned != nullptr) *returned = 0;
    const auto in = Bytes(instance, instanceLength);
    const auto out = Bytes(data, dataLength);
    if (!in || !out) return E_POINTER;
    std::uint32_t written = 0;
    const HRESULT hr =
        Guarded([&] { return driver.Get(win::FromWinGuid(set), id, *in, *out, &written); });
    // Whatever count the driver reported is passed back, even when the call failed.
    if (returned != nullptr) *returned = written;
    return hr;
}

HRESULT KsQuerySupported(PropertySet& driver, REFGUID set, DWORD id, DWORD* support) {
    std::uint32_t bits = 0;
    const HRESULT hr =
        Guarded([&] { return driver.QuerySupported(win::FromWinGuid(set), id, &bits); });
    // The support bits are written whenever an out pointer is given; they are 0 if the driver set
    // none.
    if (support != nullptr) *support = bits;
    return hr;
}

}  // namespace veltra::simfilter
