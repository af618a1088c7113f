// SPDX-License-Identifier: MIT
#include "ProviderPin.h"

#include <cwchar>

#include "Journal.h"
#include "core/win/WideText.h"
#include "NetworkProvider.h"
#include "SpaceStore.h"

namespace veltra::standins {
namespace {

// KSDATAFORMAT_TYPE_BDA_ANTENNA: what a network provider hands a tuner's input.
constexpr GUID kAntennaType{0x71985F41, 0x1CA1, 0x11D3, {0x9C, 0xC8, 0x00, 0xC0, 0x4F, 0x79, 0x71, 0xE0}};

// Only the major type is set. The zeroed struct leaves the subtype and format type null and gives
// no format block.
AM_MEDIA_TYPE AntennaType() {
    AM_MEDIA_TYPE type{};
    type.majortype = kAntennaType;
    type.subtype = GUID_NULL;
    type.formattype = GUID_NULL;
    return type;
}

// "pin name" of {filter class}: how the journal names the other side of a connection.
std::string Describe(IPin& pin) {
    // The filter pointer in PIN_INFO carries a reference, which is released below. The name's last
    // element is forced to a terminator so Narrow always finds an end.
    PIN_INFO info{};
    if (FAILED(pin.QueryPinInfo(&info))) return "?";
    info.achName[MAX_PIN_NAME - 1] = L'\0';
    std::string text = Quoted(win::Narrow(info.achName));
    CLSID clsid{};
    if (info.pFilter != nullptr) {
        if (SUCCEEDED(info.pFilter->GetClassID(&clsid))) {
            // The class id is appended only when the filter reports it, giving text such as a
            // quoted pin name followed by " of {…}".
            text += " of " + win::Narrow(GuidText(clsid));
        }
        info.pFilter->Release();
    }
    return text;
}

}  // namespace

ProviderPin::ProviderPin(NetworkProvider& filter)
    : FilterPin(filter, filter, kProviderPinName, PINDIR_OUTPUT, AntennaType()) {}

HRESULT ProviderPin::Connect(IPin* receivePin, const AM_MEDIA_TYPE* type) {
    // Only a successful connection is journalled, after the base has made it.
    const HRESULT hr = FilterPin::Connect(receivePin, type);
    if (SUCCEEDED(hr)) Journal("NetworkProvider.Connect " + Describe(*receivePin));
    return hr;
}

HRESULT ProviderPin::Disconnect() {
    const HRESULT hr = FilterPin::Disconnect();
    // Only S_OK is journalled. An S_FALSE result, the pin convention for "not connected", writes
    // no line.
    if (hr == S_OK) Journal("NetworkProvider.Disconnect");
    return hr;
}

// Any type with the antenna major type is accepted, whatever its subtype or format. Other types
// get S_FALSE.
HRESULT ProviderPin::QueryAccept(const AM_MEDIA_TYPE* type) {
    if (type == nullptr) return E_POINTER;
    return IsEqualGUID(type->majortype, kAntennaType) ? S_OK : S_FALSE;
}

}  // namespace veltra::standins
