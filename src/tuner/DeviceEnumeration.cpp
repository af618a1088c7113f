// SPDX-License-Identifier: MIT
#include "tuner/DeviceEnumeration.h"

#include "tuner/NarrowText.h"
#include "tuner/PlatformIds.h"
#include "tuner/TunerFamily.h"

namespace veltra {

// Holds both the system enumerator and the category walk. On any failure it returns null, and the
// partly filled object is destroyed with the unique_ptr.
std::unique_ptr<DeviceEnumerator> enum_create(const TunerContext& context, const Guid& category) {
    auto enumerator = std::make_unique<DeviceEnumerator>();
    if (Failed(context.platform.CreateSystemDeviceEnum(enumerator->systemDeviceEnum)) ||
        enumerator->systemDeviceEnum == nullptr) {
        context.Debug("FAIL: enum_create(): Cannot CoCreate ICreateDevEnum");
        return nullptr;
    }
    const HResult hr = enumerator->systemDeviceEnum->CreateClassEnumerator(
        category, enumerator->enumeration, 0);
    if (Failed(hr)) {
        context.Debug("FAIL: enum_create(): Cannot CreateClassEnumerator");
        return nullptr;
    }
    // An empty category counts as failure, so callers get no enumerator and their walk loops never
    // run.
    if (hr == S_False || enumerator->enumeration == nullptr) {
        context.Debug("FAIL: enum_create(): Class not found, CreateClassEnumerator returned S_FALSE");
        return nullptr;
    }
    return enumerator;
}

int enum_next(DeviceEnumerator* enumerator) {
    // Non-zero means the end, so callers loop while this returns 0.
    if (enumerator == nullptr || enumerator->enumeration == nullptr) return 1;
    // Reset first, so a failing Next never leaves the previous device current.
    enumerator->currentDevice.reset();
    const HResult hr = enumerator->enumeration->Next(enumerator->currentDevice);
    // S_Ok without a device becomes 1 so that loops stop. Any other status, S_False included, is
    // returned unchanged and ends a loop that tests for 0.
    if (hr == S_Ok && enumerator->currentDevice == nullptr) return 1;
    return hr;
}

HResult enum_bind(DeviceEnumerator* enumerator, std::shared_ptr<Filter>& filter) {
    // Cleared first, so a failure never hands back a stale filter.
    filter.reset();
    if (enumerator == nullptr || enumerator->currentDevice == nullptr) return 1;
    const HResult hr = enumerator->currentDevice->BindToObject(filter);
    if (Succeeded(hr) && filter == nullptr) return 1;
    return hr;
}

HResult enum_get_name(DeviceEnumerator* enumerator, DiagnosticLog& log) {
    if (enumerator == nullptr || enumerator->currentDevice == nullptr) return E_Unexpected;
    // A device whose name cannot be read must not show the previous device's name.
    enumerator->narrowName.clear();
    enumerator->wideName.clear();
    std::shared_ptr<PropertyBag> bag;
    HResult hr = enumerator->currentDevice->BindToStorage(bag);
    if (Failed(hr) || bag == nullptr) {
        log.Write("enum_get_name(): Cannot BindToStorage");
        // A failing status is passed on; a success that returns no bag becomes E_Fail.
        return Failed(hr) ? hr : E_Fail;
    }
    std::wstring name;
    hr = bag->Read(L"FriendlyName", name);
    if (Failed(hr)) {
        log.Write("enum_get_name(): IPropertyBag->Read method failed");
        return hr;
    }
    // The narrow name is cut to 255 bytes at a character boundary, while the wide name is kept
    // whole.
    enumerator->narrowName = NarrowText(name, DeviceEnumerator::kMaxNarrowName);
    enumerator->wideName = name;
    return S_Ok;
}

// The struct itself is freed when the unique_ptr parameter goes out of scope at the end of this
// call.
void enum_free(std::unique_ptr<DeviceEnumerator> enumerator) {
    if (enumerator == nullptr) return;
    enumerator->currentDevice.reset();
    enumerator->systemDeviceEnum.reset();
    enumerator->enumeration.reset();
}

std::string UnnamedDeviceText(int position) {
    return "(unnamed device " + std::to_string(position) + ")";
}

int DeviceGetList(const TunerContext& context, DeviceList& list) {
    context.log.Write(">> DeviceGetList");
    // When enum_create returns null, enum_next answers 1 and the loop never runs, giving an empty
    // list.
    auto enumerator = enum_create(context, platform_ids::KSCATEGORY_BDA_NETWORK_TUNER);
    list = DeviceList{};
    // enum_next returns 0 only with a current device, so the Origin call below always has one.
    while (enum_next(enumerator.get()) == 0) {
        const bool named = enum_get_name(enumerator.get(), context.log) == S_Ok;
        const DeviceOrigin origin = enumerator->currentDevice->Origin();
        // An unnamed device keeps its slot under a name built from its position; the third device,
        // for example, becomes "(unnamed device 2)".
        std::string name = named ? enumerator->narrowName : UnnamedDeviceText(list.count);
        const int family = DeviceFamily(name, origin);
        list.devices.push_back({std::move(name), origin.platform, family, origin.simulated});
        ++list.count;
    }
    enum_free(std::move(enumerator));
    context.log.Write("<< DeviceGetList");
    // The status reflects only the count: 1 for an empty list, 0 otherwise.
    return list.count < 1 ? 1 : 0;
}

}  // namespace veltra
