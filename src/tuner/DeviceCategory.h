// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "core/DeviceRecord.h"
#include "core/Guid.h"
#include "core/HResult.h"

namespace veltra {

class Filter;

// Stand-ins for the platform's device enumeration. References are shared_ptr (none = nullptr);
// each operation answers a status and fills its output, as the platform's own do.

// The storage of a device's registry properties.
class PropertyBag {
public:
    virtual ~PropertyBag() = default;
    // Reads a text property such as "FriendlyName".
    virtual HResult Read(const std::wstring& name, std::wstring& value) = 0;
};

// One device of a category.
class Moniker {
public:
    virtual ~Moniker() = default;
    virtual HResult BindToObject(std::shared_ptr<Filter>& filter) = 0;
    virtual HResult BindToStorage(std::shared_ptr<PropertyBag>& bag) = 0;
    // Which platform lists the device, and what it knows of it beyond the name.
    virtual DeviceOrigin Origin() const = 0;
};

// A walk over a category's devices in the platform's fixed order.
class MonikerEnum {
public:
    virtual ~MonikerEnum() = default;
    // S_Ok with a device, S_False at the end.
    virtual HResult Next(std::shared_ptr<Moniker>& device) = 0;
};

// The system device enumerator.
class SystemDeviceEnum {
public:
    virtual ~SystemDeviceEnum() = default;
    // S_False (and no walk) when the category holds no device.
    virtual HResult CreateClassEnumerator(const Guid& category, std::shared_ptr<MonikerEnum>& walk,
                                          std::uint32_t flags) = 0;
};

}  // namespace veltra
