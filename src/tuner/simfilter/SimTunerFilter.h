#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/PropertySet.h"
#include "tuner/simfilter/ComObject.h"
#include "tuner/simfilter/SimTunerPin.h"
#include "tuner/simplatform/SimMachineConfig.h"
#include "core/win/ComPtr.h"
#include "tuner/win/DirectShowHeaders.h"

namespace veltra::simfilter {

// A simulated tuner as a DirectShow filter: the pins of the simulated machine's device, and the
// kernel-streaming property interface of its driver on the filter itself (USB-style) or of the
// plain filter (PCI-style, whose driver answers on the "Input0" pin). It is never run for real:
// the states change, but no data flows. Safe to call from several threads.
class SimTunerFilter final : public ComObject<IBaseFilter, IKsPropertySet> {
public:
    SimTunerFilter(const CLSID& clsid, const simplatform::SimDeviceSpec& device);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;

    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override;

    HRESULT STDMETHODCALLTYPE Stop() override;
    HRESULT STDMETHODCALLTYPE Pause() override;
    HRESULT STDMETHODCALLTYPE Run(REFERENCE_TIME start) override;
    HRESULT STDMETHODCALLTYPE GetState(DWORD timeoutMs, FILTER_STATE* state) override;
    HRESULT STDMETHODCALLTYPE SetSyncSource(IReferenceClock* clock) override;
    HRESULT STDMETHODCALLTYPE GetSyncSource(IReferenceClock** clock) override;

    HRESULT STDMETHODCALLTYPE EnumPins(IEnumPins** pins) override;
    HRESULT STDMETHODCALLTYPE FindPin(LPCWSTR id, IPin** pin) override;
    HRESULT STDMETHODCALLTYPE QueryFilterInfo(FILTER_INFO* info) override;
    HRESULT STDMETHODCALLTYPE JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) override;
    HRESULT STDMETHODCALLTYPE QueryVendorInfo(LPWSTR* info) override;

    HRESULT STDMETHODCALLTYPE Set(REFGUID set, DWORD id, LPVOID instance, DWORD instanceLength,
                                  LPVOID data, DWORD dataLength) override;
    HRESULT STDMETHODCALLTYPE Get(REFGUID set, DWORD id, LPVOID instance, DWORD instanceLength,
                                  LPVOID data, DWORD dataLength, DWORD* returned) override;
    HRESULT STDMETHODCALLTYPE QuerySupported(REFGUID set, DWORD id, DWORD* support) override;

    ULONG PinCount() const { return static_cast<ULONG>(m_pins.size()); }
    SimTunerPin* PinAt(ULONG index) const { return m_pins[index].get(); }
    // Guards the filter's state and its pins' connections.
    std::mutex& Lock() { return m_mutex; }
    bool StoppedLocked() const { return m_state == State_Stopped; }

private:
    HRESULT ChangeState(FILTER_STATE state);

    CLSID m_clsid;
    std::shared_ptr<PropertySet> m_driver;  // none: the filter has no property interface
    std::vector<std::unique_ptr<SimTunerPin>> m_pins;
    std::mutex m_mutex;
    FILTER_STATE m_state = State_Stopped;
    IFilterGraph* m_graph = nullptr;  // not counted: the graph holds its filters, not the reverse
    std::wstring m_name;
    win::ComPtr<IReferenceClock> m_clock;
};

}  // namespace veltra::simfilter
