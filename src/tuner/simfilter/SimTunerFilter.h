// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/PropertySet.h"
#include "tuner/simfilter/FilterBase.h"
#include "tuner/simfilter/SimTunerPin.h"
#include "tuner/simplatform/SimMachineConfig.h"
#include "core/win/ComPtr.h"
#include "tuner/win/DirectShowHeaders.h"

namespace veltra::simfilter {

// A simulated tuner as a DirectShow filter: the pins of the simulated machine's device, and the
// kernel-streaming property interface of its driver on the filter itself (USB-style) or of the
// plain filter (PCI-style, whose driver answers on the "Input0" pin). It is never run for real:
// the states change, but no data flows (see FilterBase). Safe to call from several threads.
class SimTunerFilter final : public FilterBase<IKsPropertySet> {
public:
    SimTunerFilter(const CLSID& clsid, const simplatform::SimDeviceSpec& device);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;

    HRESULT STDMETHODCALLTYPE EnumPins(IEnumPins** pins) override;
    HRESULT STDMETHODCALLTYPE FindPin(LPCWSTR id, IPin** pin) override;

    HRESULT STDMETHODCALLTYPE Set(REFGUID set, DWORD id, LPVOID instance, DWORD instanceLength,
                                  LPVOID data, DWORD dataLength) override;
    HRESULT STDMETHODCALLTYPE Get(REFGUID set, DWORD id, LPVOID instance, DWORD instanceLength,
                                  LPVOID data, DWORD dataLength, DWORD* returned) override;
    HRESULT STDMETHODCALLTYPE QuerySupported(REFGUID set, DWORD id, DWORD* support) override;

private:
    std::shared_ptr<PropertySet> m_driver;  // none: the filter has no property interface
    std::vector<std::unique_ptr<SimTunerPin>> m_pins;
};

}  // namespace veltra::simfilter
