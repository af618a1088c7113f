// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/Guid.h"
#include "core/HResult.h"

namespace veltra {

// Stand-in for the kernel-streaming property interface of a tuner filter or pin.
// Instance and data buffers may be the same memory (the poll passes one block as both);
// an implementation reads the instance before it writes the data.
class PropertySet {
public:
    virtual ~PropertySet() = default;

    virtual HResult Set(const Guid& set, std::uint32_t id, std::span<const std::uint8_t> instance,
                        std::span<const std::uint8_t> data) = 0;

    // `returned` receives the number of bytes written to `data`; callers may ignore it.
    virtual HResult Get(const Guid& set, std::uint32_t id, std::span<const std::uint8_t> instance,
                        std::span<std::uint8_t> data, std::uint32_t* returned) = 0;

    // `typeSupport` receives the KSPROPERTY_SUPPORT_GET/SET bits; callers may ignore it.
    virtual HResult QuerySupported(const Guid& set, std::uint32_t id,
                                   std::uint32_t* typeSupport) = 0;

    // Why the last refused call failed, in the user's words; empty when the driver does not
    // say (a kernel-streaming driver never does).
    virtual std::string FailureText() { return {}; }
};

inline constexpr std::uint32_t kPropertySupportGet = 1;
inline constexpr std::uint32_t kPropertySupportSet = 2;

}  // namespace veltra
