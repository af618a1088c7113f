// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "core/PropertySet.h"
#include "tuner/simfilter/FilterPin.h"
#include "tuner/simplatform/SimMachineConfig.h"

namespace veltra::simfilter {

class SimTunerFilter;

// A pin of a simulated tuner filter: an output offers an MPEG-2 transport stream, an input takes
// whatever is proposed, so that a network provider or a capture filter can be put next to it.
// The PCI-style tuner's "Input0" also answers its driver's property interface.
class SimTunerPin final : public FilterPin, public IKsPropertySet {
public:
    SimTunerPin(SimTunerFilter& filter, const graph::PinSpec& spec);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return FilterPin::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return FilterPin::Release(); }

    HRESULT STDMETHODCALLTYPE Set(REFGUID set, DWORD id, LPVOID instance, DWORD instanceLength,
                                  LPVOID data, DWORD dataLength) override;
    HRESULT STDMETHODCALLTYPE Get(REFGUID set, DWORD id, LPVOID instance, DWORD instanceLength,
                                  LPVOID data, DWORD dataLength, DWORD* returned) override;
    HRESULT STDMETHODCALLTYPE QuerySupported(REFGUID set, DWORD id, DWORD* support) override;

private:
    std::shared_ptr<PropertySet> m_driver;  // none: the pin has no property interface
};

}  // namespace veltra::simfilter
