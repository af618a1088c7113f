// SPDX-License-Identifier: MIT
#include "tuner/win/ComFilter.h"

#include "tuner/win/ComPropertySet.h"
#include "tuner/win/ComTuning.h"

namespace veltra::win {

// Copies the pin's name and direction. Every direction other than output is reported as input.
HResult ComPin::QueryPinInfo(PinInfo& info) {
    PIN_INFO raw{};
    const HRESULT hr = Com()->QueryPinInfo(&raw);
    if (FAILED(hr)) return hr;
    // The filter reference that comes with the information is not wanted here.
    if (raw.pFilter != nullptr) raw.pFilter->Release();
    // Forces a terminator into the last slot of the fixed-size name array, so the copy into
    // info.name stops inside the array.
    raw.achName[MAX_PIN_NAME - 1] = L'\0';
    info.name = raw.achName;
    info.direction = raw.dir == PINDIR_OUTPUT ? PinDirection::Output : PinDirection::Input;
    return hr;
}

// Gives the pin at the other end of this pin's connection. When the call fails, for example for an
// unconnected pin, `peer` stays empty.
HResult ComPin::ConnectedTo(std::shared_ptr<Pin>& peer) {
    ComPtr<IPin> com;
    const HRESULT hr = Com()->ConnectedTo(com.Put());
    Wrap<ComPin>(peer, SUCCEEDED(hr), com, Apartment());
    return hr;
}

// Pins and filters both may offer the kernel-streaming property set, so both use the same QueryAs
// path.
HResult ComPin::QueryPropertySet(std::shared_ptr<PropertySet>& control) {
    return QueryAs<ComPropertySet, IKsPropertySet>(*this, control);
}

HResult ComPinEnum::Reset() { return Com()->Reset(); }

HResult ComPinEnum::Next(std::shared_ptr<Pin>& pin) {
    return NextOne<ComPin, IPin>(Com(), pin, Apartment());
}

HResult ComFilter::EnumPins(std::shared_ptr<PinEnum>& pins) {
    ComPtr<IEnumPins> com;
    const HRESULT hr = Com()->EnumPins(com.Put());
    Wrap<ComPinEnum>(pins, SUCCEEDED(hr), com, Apartment());
    return hr;
}

HResult ComFilter::QueryPropertySet(std::shared_ptr<PropertySet>& control) {
    return QueryAs<ComPropertySet, IKsPropertySet>(*this, control);
}

// Asks the filter itself for ITuner. A filter without it yields E_NOINTERFACE and an empty
// `tuner`.
HResult ComFilter::QueryTuner(std::shared_ptr<Tuner>& tuner) {
    return QueryAs<ComTuner, ITuner>(*this, tuner);
}

}  // namespace veltra::win
