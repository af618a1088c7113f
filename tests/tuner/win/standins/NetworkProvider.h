// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "ProviderPin.h"
#include "tuner/simfilter/FilterBase.h"
#include "core/win/ComPtr.h"
#include "tuner/win/DirectShowHeaders.h"

namespace veltra::standins {

// The DVB-S network provider: a filter with the tuning interface and one output pin, "Antenna
// Out", that connects to a tuner's input. It keeps the tuning space and tune request it is
// given and tunes nothing. Joining the graph, the tuning calls, the connection and the state
// changes go to the journal.
class NetworkProvider final : public simfilter::FilterBase<ITuner> {
public:
    NetworkProvider();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;

    HRESULT STDMETHODCALLTYPE Stop() override;
    HRESULT STDMETHODCALLTYPE Pause() override;
    HRESULT STDMETHODCALLTYPE Run(REFERENCE_TIME start) override;
    HRESULT STDMETHODCALLTYPE EnumPins(IEnumPins** pins) override;
    HRESULT STDMETHODCALLTYPE FindPin(LPCWSTR id, IPin** pin) override;
    HRESULT STDMETHODCALLTYPE JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) override;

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

private:
    std::unique_ptr<ProviderPin> m_pin;
    win::ComPtr<ITuningSpace> m_space;     // guarded by the filter's lock
    win::ComPtr<ITuneRequest> m_request;   // likewise
};

}  // namespace veltra::standins
