// SPDX-License-Identifier: MIT
#include "NetworkProvider.h"

#include <cwchar>
#include <new>

#include "Dispatched.h"
#include "Journal.h"
#include "core/win/WideText.h"
#include "StandInClasses.h"
#include "tuner/simfilter/Enumerators.h"

namespace veltra::standins {
namespace {

// The unique name of a tuning space, for the journal; empty when it has none.
std::string UniqueNameOf(ITuningSpace* space) {
    // get_UniqueName hands over a BSTR that the caller owns, so it is freed once it has been
    // narrowed. A null space or a failed call gives an empty name.
    BSTR name = nullptr;
    if (space == nullptr || FAILED(space->get_UniqueName(&name))) return {};
    const std::string text = win::Narrow(std::wstring_view(name, SysStringLen(name)));
    SysFreeString(name);
    return text;
}

}  // namespace

// The pin is built with a reference to this filter. Keeping it in a unique_ptr member ties its
// lifetime to the filter's.
NetworkProvider::NetworkProvider()
    : FilterBase(kDvbsNetworkProviderClsid), m_pin(std::make_unique<ProviderPin>(*this)) {}

// Filter interfaces are handed out through IBaseFilter and ITuner through itself. For any other
// id, Hand gets a null pointer and its result is returned.
HRESULT NetworkProvider::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    if (IsFilterInterface(iid)) return simfilter::Hand(static_cast<IBaseFilter*>(this), object);
    const bool tuner = IsEqualIID(iid, __uuidof(ITuner));
    return simfilter::Hand(tuner ? static_cast<ITuner*>(this) : nullptr, object);
}

// Each state change runs the base transition first, journals whatever that returned, and passes
// its result back unchanged.
HRESULT NetworkProvider::Stop() {
    const HRESULT hr = FilterBase::Stop();
    Journal("NetworkProvider.Stop");
    return hr;
}

HRESULT NetworkProvider::Pause() {
    const HRESULT hr = FilterBase::Pause();
    Journal("NetworkProvider.Pause");
    return hr;
}

HRESULT NetworkProvider::Run(REFERENCE_TIME start) {
    const HRESULT hr = FilterBase::Run(start);
    Journal("NetworkProvider.Run");
    return hr;
}

// The enumerator lists the single output pin. Nothrow new turns an allocation failure into
// E_OUTOFMEMORY instead of an exception crossing the COM call.
HRESULT NetworkProvider::EnumPins(IEnumPins** pins) {
    if (pins == nullptr) return E_POINTER;
    *pins = new (std::nothrow) simfilter::PinEnumerator(*this, {m_pin.get()});
    return *pins != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Only kProviderPinName matches, compared case-sensitively by wcscmp. The pin is AddRef'd because
// the caller owns the returned reference.
HRESULT NetworkProvider::FindPin(LPCWSTR id, IPin** pin) {
    if (id == nullptr || pin == nullptr) return E_POINTER;
    *pin = std::wcscmp(id, kProviderPinName) == 0 ? m_pin.get() : nullptr;
    if (*pin == nullptr) return VFW_E_NOT_FOUND;
    (*pin)->AddRef();
    return S_OK;
}

// A null graph means the filter is leaving, so that line carries no name. Otherwise Name() is read
// after the base call has run.
HRESULT NetworkProvider::JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) {
    const HRESULT hr = FilterBase::JoinFilterGraph(graph, name);
    Journal(graph == nullptr ? std::string("NetworkProvider.LeaveFilterGraph")
                             : "NetworkProvider.JoinFilterGraph \"" + win::Narrow(Name()) + "\"");
    return hr;
}

HRESULT NetworkProvider::get_TuningSpace(ITuningSpace** space) {
    if (space == nullptr) return E_POINTER;
    // The pointer is copied under the lock and the copy is detached, so the caller gets its own
    // reference. When no space was given, the result is S_OK with null.
    std::lock_guard lock(Lock());
    *space = win::ComPtr<ITuningSpace>(m_space).Detach();
    return S_OK;
}

HRESULT NetworkProvider::put_TuningSpace(ITuningSpace* space) {
    {
        // The lock covers only the store, and the journal line is written outside it. A null space
        // is stored as given.
        std::lock_guard lock(Lock());
        m_space = win::ComPtr<ITuningSpace>::Share(space);
    }
    Journal("NetworkProvider.put_TuningSpace \"" + UniqueNameOf(space) + "\"");
    return S_OK;
}

HRESULT NetworkProvider::EnumTuningSpaces(IEnumTuningSpaces** spaces) { return NotOffered(spaces); }

HRESULT NetworkProvider::get_TuneRequest(ITuneRequest** request) {
    if (request == nullptr) return E_POINTER;
    std::lock_guard lock(Lock());
    *request = win::ComPtr<ITuneRequest>(m_request).Detach();
    return S_OK;
}

// A request is taken from the tuning space the provider was given.
HRESULT NetworkProvider::put_TuneRequest(ITuneRequest* request) {
    if (request == nullptr) return E_POINTER;
    // The request's own space is read only to name it in the journal. When this leaves it empty,
    // UniqueNameOf gives an empty name.
    win::ComPtr<ITuningSpace> from;
    request->get_TuningSpace(from.Put());
    {
        std::lock_guard lock(Lock());
        // A request is refused with E_UNEXPECTED until put_TuningSpace has stored a space. The
        // request's own space is never compared with the stored one.
        if (!m_space) return E_UNEXPECTED;
        m_request = win::ComPtr<ITuneRequest>::Share(request);
    }
    Journal("NetworkProvider.put_TuneRequest of \"" + UniqueNameOf(from.Get()) + "\"");
    return S_OK;
}

// Any non-null request passes without being looked at.
HRESULT NetworkProvider::Validate(ITuneRequest* request) { return request ? S_OK : E_POINTER; }
HRESULT NetworkProvider::get_PreferredComponentTypes(IComponentTypes** types) {
    return NotOffered(types);
}
HRESULT NetworkProvider::put_PreferredComponentTypes(IComponentTypes*) { return E_NOTIMPL; }
HRESULT NetworkProvider::get_SignalStrength(LONG* strength) {
    if (strength == nullptr) return E_POINTER;
    *strength = 0;  // nothing is tuned
    return S_OK;
}
// Signal events are accepted and ignored.
HRESULT NetworkProvider::TriggerSignalEvents(LONG) { return S_OK; }

}  // namespace veltra::standins
