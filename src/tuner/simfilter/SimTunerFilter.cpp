#include "tuner/simfilter/SimTunerFilter.h"

#include <cwchar>

#include "tuner/simfilter/Enumerators.h"
#include "tuner/simfilter/KsBridge.h"

namespace veltra::simfilter {
namespace {

bool IsFilterInterface(REFIID iid) {
    return IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, __uuidof(IPersist)) ||
           IsEqualIID(iid, __uuidof(IMediaFilter)) || IsEqualIID(iid, __uuidof(IBaseFilter));
}

}  // namespace

SimTunerFilter::SimTunerFilter(const CLSID& clsid, const simplatform::SimDeviceSpec& device)
    : m_clsid(clsid), m_driver(device.filter.propertySet) {
    for (const simplatform::SimPinSpec& pin : device.filter.pins) {
        m_pins.push_back(std::make_unique<SimTunerPin>(*this, pin));
    }
}

HRESULT SimTunerFilter::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    if (IsFilterInterface(iid)) return Hand(static_cast<IBaseFilter*>(this), object);
    const bool ks = m_driver != nullptr && IsEqualIID(iid, __uuidof(IKsPropertySet));
    return Hand(ks ? static_cast<IKsPropertySet*>(this) : nullptr, object);
}

HRESULT SimTunerFilter::GetClassID(CLSID* clsid) {
    if (clsid == nullptr) return E_POINTER;
    *clsid = m_clsid;
    return S_OK;
}

HRESULT SimTunerFilter::ChangeState(FILTER_STATE state) {
    std::lock_guard lock(m_mutex);
    m_state = state;
    return S_OK;
}

HRESULT SimTunerFilter::Stop() { return ChangeState(State_Stopped); }
HRESULT SimTunerFilter::Pause() { return ChangeState(State_Paused); }
HRESULT SimTunerFilter::Run(REFERENCE_TIME) { return ChangeState(State_Running); }

HRESULT SimTunerFilter::GetState(DWORD, FILTER_STATE* state) {
    if (state == nullptr) return E_POINTER;
    std::lock_guard lock(m_mutex);
    *state = m_state;
    return S_OK;
}

HRESULT SimTunerFilter::SetSyncSource(IReferenceClock* clock) {
    win::ComPtr<IReferenceClock> previous = win::ComPtr<IReferenceClock>::Share(clock);
    std::lock_guard lock(m_mutex);
    std::swap(m_clock, previous);
    return S_OK;
}

HRESULT SimTunerFilter::GetSyncSource(IReferenceClock** clock) {
    if (clock == nullptr) return E_POINTER;
    std::lock_guard lock(m_mutex);
    *clock = win::ComPtr<IReferenceClock>(m_clock).Detach();
    return S_OK;
}

HRESULT SimTunerFilter::EnumPins(IEnumPins** pins) {
    if (pins == nullptr) return E_POINTER;
    *pins = new (std::nothrow) PinEnumerator(*this);
    return *pins != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT SimTunerFilter::FindPin(LPCWSTR id, IPin** pin) {
    if (id == nullptr || pin == nullptr) return E_POINTER;
    *pin = nullptr;
    for (const auto& candidate : m_pins) {
        if (candidate->Name() == id) {
            *pin = candidate.get();
            (*pin)->AddRef();
            return S_OK;
        }
    }
    return VFW_E_NOT_FOUND;
}

HRESULT SimTunerFilter::QueryFilterInfo(FILTER_INFO* info) {
    if (info == nullptr) return E_POINTER;
    std::lock_guard lock(m_mutex);
    std::wcsncpy(info->achName, m_name.c_str(), MAX_FILTER_NAME - 1);
    info->achName[MAX_FILTER_NAME - 1] = L'\0';
    info->pGraph = m_graph;
    if (m_graph != nullptr) m_graph->AddRef();
    return S_OK;
}

HRESULT SimTunerFilter::JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) {
    std::lock_guard lock(m_mutex);
    m_graph = graph;
    m_name = name != nullptr ? name : L"";
    return S_OK;
}

HRESULT SimTunerFilter::QueryVendorInfo(LPWSTR*) { return E_NOTIMPL; }

HRESULT SimTunerFilter::Set(REFGUID set, DWORD id, LPVOID instance, DWORD instanceLength,
                            LPVOID data, DWORD dataLength) {
    return KsSet(*m_driver, set, id, instance, instanceLength, data, dataLength);
}

HRESULT SimTunerFilter::Get(REFGUID set, DWORD id, LPVOID instance, DWORD instanceLength,
                            LPVOID data, DWORD dataLength, DWORD* returned) {
    return KsGet(*m_driver, set, id, instance, instanceLength, data, dataLength, returned);
}

HRESULT SimTunerFilter::QuerySupported(REFGUID set, DWORD id, DWORD* support) {
    return KsQuerySupported(*m_driver, set, id, support);
}

}  // namespace veltra::simfilter
