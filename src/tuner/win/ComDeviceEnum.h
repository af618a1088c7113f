// SPDX-License-Identifier: MIT
#pragma once

#include "tuner/DeviceCategory.h"
#include "tuner/win/ComApartment.h"
#include "tuner/win/DirectShowHeaders.h"

namespace veltra::win {

// The storage a device entry binds to, read one named text property at a time.
class ComPropertyBag final : public PropertyBag, public ComHolder<IPropertyBag> {
public:
    using ComHolder::ComHolder;

    HResult Read(const std::wstring& name, std::wstring& value) override;
};

// One device entry of a category walk. It binds either to the filter itself or to its property
// storage, and both come out in this entry's apartment.
class ComMoniker final : public Moniker, public ComHolder<IMoniker> {
public:
    using ComHolder::ComHolder;

    HResult BindToObject(std::shared_ptr<Filter>& filter) override;
    HResult BindToStorage(std::shared_ptr<PropertyBag>& bag) override;
    // A maker's driver: its family follows from its friendly name.
    DeviceOrigin Origin() const override { return {}; }
};

// Walks the device entries of one category, one per Next call.
class ComMonikerEnum final : public MonikerEnum, public ComHolder<IEnumMoniker> {
public:
    using ComHolder::ComHolder;

    HResult Next(std::shared_ptr<Moniker>& device) override;
};

// The system device enumerator, which opens a walk over one device category.
class ComSystemDeviceEnum final : public SystemDeviceEnum, public ComHolder<ICreateDevEnum> {
public:
    using ComHolder::ComHolder;

    HResult CreateClassEnumerator(const Guid& category, std::shared_ptr<MonikerEnum>& walk,
                                  std::uint32_t flags) override;
};

}  // namespace veltra::win
