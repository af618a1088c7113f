// SPDX-License-Identifier: MIT
#pragma once

#include "tuner/simfilter/ComObject.h"
#include "tuner/simfilter/SimDevices.h"
#include "tuner/win/DirectShowHeaders.h"

namespace veltra::simfilter {

// Makes the filters of one simulated tuner, each with drivers of its own.
class ClassFactory final : public ComObject<IClassFactory> {
public:
    explicit ClassFactory(const SimTunerDevice& device) : m_device(device) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

private:
    const SimTunerDevice& m_device;
};

}  // namespace veltra::simfilter
