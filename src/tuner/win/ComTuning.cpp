// SPDX-License-Identifier: MIT
#include "tuner/win/ComTuning.h"

#include "tuner/win/WinTypes.h"

namespace veltra::win {
namespace {

// Calls a setter that takes a text.
template <class T, class Setter>
HResult PutText(T* com, Setter setter, const std::wstring& text) {
    // Bstr holds its own copy of the text and frees it when this function returns, after the
    // setter has run.
    const Bstr bstr(text);
    // The failed allocation is reported as E_OUTOFMEMORY, and the setter is never called.
    if (bstr.Failed()) return E_OUTOFMEMORY;
    return (com->*setter)(bstr.Get());
}

// Calls a getter that gives a text.
template <class T, class Getter>
HResult GetText(T* com, Getter getter, std::wstring& text) {
    // Starts at null so that TakeBstr still gets null when the getter writes nothing.
    BSTR bstr = nullptr;
    const HRESULT hr = (com->*getter)(&bstr);
    // `text` is overwritten even when the getter fails. It is then empty unless the callee left a
    // string, and that string is freed either way.
    text = TakeBstr(bstr);
    return hr;
}

}  // namespace

HResult ComDvbsTuningSpace::PutHighOscillator(std::int32_t value) {
    return Com()->put_HighOscillator(value);
}

HResult ComDvbsTuningSpace::PutInputRange(const std::wstring& value) {
    return PutText(Com(), &IDVBSTuningSpace::put_InputRange, value);
}

HResult ComDvbsTuningSpace::PutLnbSwitch(std::int32_t value) { return Com()->put_LNBSwitch(value); }

HResult ComDvbsTuningSpace::PutLowOscillator(std::int32_t value) {
    return Com()->put_LowOscillator(value);
}

HResult ComDvbsTuningSpace::PutSpectralInversion(std::int32_t value) {
    // The seam's integer is cast straight to the platform's enum, with no range check here.
    return Com()->put_SpectralInversion(static_cast<SpectralInversion>(value));
}

HResult ComTuningSpace::GetUniqueName(std::wstring& name) {
    return GetText(Com(), &ITuningSpace::get_UniqueName, name);
}

HResult ComTuningSpace::PutUniqueName(const std::wstring& name) {
    return PutText(Com(), &ITuningSpace::put_UniqueName, name);
}

HResult ComTuningSpace::PutFriendlyName(const std::wstring& name) {
    return PutText(Com(), &ITuningSpace::put_FriendlyName, name);
}

HResult ComTuningSpace::PutNetworkType(const Guid& networkType) {
    // The seam's GUID is converted and given to the GUID form of the setter. GetNetworkType reads
    // the value back as text.
    const GUID clsid = ToWinGuid(networkType);
    return Com()->put__NetworkType(clsid);
}

HResult ComTuningSpace::GetNetworkType(std::wstring& networkType) {
    return GetText(Com(), &ITuningSpace::get_NetworkType, networkType);
}

HResult ComTuningSpace::PutFrequencyMapping(const std::wstring& mapping) {
    return PutText(Com(), &ITuningSpace::put_FrequencyMapping, mapping);
}

// ComOf gives null for an empty or foreign locator, and that null is passed on as it is.
HResult ComTuningSpace::PutDefaultLocator(const std::shared_ptr<Locator>& locator) {
    return Com()->put_DefaultLocator(ComOf<ILocator>(locator));
}

// The tune request this space makes is wrapped in the same apartment, ready for
// ComTuner::PutTuneRequest.
HResult ComTuningSpace::CreateTuneRequest(std::shared_ptr<TuneRequest>& request) {
    ComPtr<ITuneRequest> com;
    const HRESULT hr = Com()->CreateTuneRequest(com.Put());
    Wrap<ComTuneRequest>(request, SUCCEEDED(hr), com, Apartment());
    return hr;
}

// The system type lives on IDVBTuningSpace2. That interface is queried on every call and let go on
// return. A space without it returns the QueryInterface error, and no value is set.
HResult ComTuningSpace::PutSystemType(std::int32_t systemType) {
    ComPtr<IDVBTuningSpace2> dvb;
    const HRESULT hr = Com()->QueryInterface(__uuidof(IDVBTuningSpace2), dvb.PutVoid());
    if (FAILED(hr)) return hr;
    return dvb->put_SystemType(static_cast<DVBSystemType>(systemType));
}

HResult ComTuningSpace::QueryDvbs(std::shared_ptr<DvbsTuningSpace>& dvbs) {
    // Reaches the satellite-specific setters on this same COM object. A space that lacks them
    // yields E_NOINTERFACE and an empty `dvbs`.
    return QueryAs<ComDvbsTuningSpace, IDVBSTuningSpace>(*this, dvbs);
}

HResult ComTuningSpaceEnum::Reset() { return Com()->Reset(); }

HResult ComTuningSpaceEnum::Next(std::shared_ptr<TuningSpace>& space) {
    return NextOne<ComTuningSpace, ITuningSpace>(Com(), space, Apartment());
}

HResult ComTuningSpaceContainer::EnumTuningSpaces(std::shared_ptr<TuningSpaceEnum>& spaces) {
    ComPtr<IEnumTuningSpaces> com;
    const HRESULT hr = Com()->get_EnumTuningSpaces(com.Put());
    Wrap<ComTuningSpaceEnum>(spaces, SUCCEEDED(hr), com, Apartment());
    return hr;
}

// A foreign or empty space is refused before the container sees it.
HResult ComTuningSpaceContainer::Add(const std::shared_ptr<TuningSpace>& space,
                                     std::int32_t& newIndex) {
    ITuningSpace* com = ComOf<ITuningSpace>(space);
    if (com == nullptr) return E_POINTER;
    VARIANT index;
    VariantInit(&index);
    // The container reports the new entry's index as a VARIANT of a type it chooses.
    // VariantChangeType converts it in place to a 32-bit integer. If either step fails, `newIndex`
    // is left as it was, and Add's own result is still what is returned.
    const HRESULT hr = Com()->Add(com, &index);
    if (SUCCEEDED(hr) && SUCCEEDED(VariantChangeType(&index, &index, 0, VT_I4))) {
        newIndex = index.lVal;
    }
    VariantClear(&index);
    return hr;
}

HResult ComTuner::PutTuningSpace(const std::shared_ptr<TuningSpace>& space) {
    // A space or request from another platform reaches the tuner as null, because ComOf gives
    // nothing for it.
    return Com()->put_TuningSpace(ComOf<ITuningSpace>(space));
}

HResult ComTuner::PutTuneRequest(const std::shared_ptr<TuneRequest>& request) {
    return Com()->put_TuneRequest(ComOf<ITuneRequest>(request));
}

}  // namespace veltra::win
