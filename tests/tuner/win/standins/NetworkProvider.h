#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "ProviderPin.h"
#include "tuner/simfilter/ComObject.h"
#include "core/win/ComPtr.h"
#include "tuner/win/DirectShowHeaders.h"

namespace veltra::standins {

// The DVB-S network provider: a filter with the tuning interface and one output pin, "Antenna
// Out", that connects to a tuner's input. It keeps the tuning space and tune request it is
// given and tunes nothing. Joining the graph, the tuning calls, the connection and the state
// changes go to the journal.
class NetworkProvider final : public simfilter::ComObject<IBaseFilter, ITuner> {
public:
    NetworkProvider();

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

    HRESULT STDMETHODCALLTYPE get_TuningSpace(ITuningSpace** space) override;
    HRESULT STDMETHODCALLTYPE put_TuningSpace(ITuningSpace* space) override;
    HRESULT STDMETHODCALLTYPE EnumTuningSpaces(IEnumTuningSpaces** spaces) override;
    HRESULT STDMETHODCALLTYPE get_TuneRequest(ITuneRequest** request) override;
    HRESULT STDMETHODCALLTYPE put_TuneRequest(ITuneRequest* request) override;
    HRESULT STDMETHODCALLTYPE Validate(ITuneRequest* request) override;
    HRESULT STDMETHODCALLTYPE get_PreferredComponentTypes(IComponentTypes** types) override;
    HRESULT STDMETHODCALLTYPE put_PreferredComponentTypes(IComponentTypes* types) override;
    HRESULT STDMETHODCALLTYPE get_SignalStrength(LONG* strength) override;
    HRESULT STDMETHODCALLTYPE TriggerSignalEvents(LONG interval) override;

    ProviderPin& Pin() { return *m_pin; }
    // Guards the state, the tuning objects and the pin's connection.
    std::mutex& Lock() { return m_mutex; }
    bool StoppedLocked() const { return m_state == State_Stopped; }

private:
    HRESULT ChangeState(FILTER_STATE state, const char* what);

    std::unique_ptr<ProviderPin> m_pin;
    std::mutex m_mutex;
    FILTER_STATE m_state = State_Stopped;
    IFilterGraph* m_graph = nullptr;  // not counted: the graph holds its filters
    std::wstring m_name;
    win::ComPtr<IReferenceClock> m_clock;
    win::ComPtr<ITuningSpace> m_space;
    win::ComPtr<ITuneRequest> m_request;
};

// The unique name of a tuning space, for the journal; empty when it has none.
std::string UniqueNameOf(ITuningSpace* space);

}  // namespace veltra::standins
