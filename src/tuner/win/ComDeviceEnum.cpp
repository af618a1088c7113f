// SPDX-License-Identifier: MIT
#include "tuner/win/ComDeviceEnum.h"

#include "tuner/win/ComFilter.h"
#include "tuner/win/WinTypes.h"

namespace veltra::win {

// Asks the bag for the named property as text. A success that comes back in any other variant type
// becomes DISP_E_TYPEMISMATCH. `value` is changed only when a string really arrived.
HResult ComPropertyBag::Read(const std::wstring& name, std::wstring& value) {
    VARIANT variant;
    VariantInit(&variant);
    variant.vt = VT_BSTR;  // asks the bag for text
    HRESULT hr = Com()->Read(name.c_str(), &variant, nullptr);
    if (SUCCEEDED(hr)) {
        if (variant.vt == VT_BSTR) {
            // The length comes from SysStringLen, so the copy keeps any embedded null characters
            // instead of stopping at the first one.
            value.assign(variant.bstrVal, SysStringLen(variant.bstrVal));
        } else {
            hr = DISP_E_TYPEMISMATCH;
        }
    }
    // Frees the string the bag returned before the result goes back to the caller.
    VariantClear(&variant);
    return hr;
}

// Binds the device entry to its filter object. A failed bind leaves `filter` empty through Wrap.
HResult ComMoniker::BindToObject(std::shared_ptr<Filter>& filter) {
    ComPtr<IBaseFilter> com;
    const HRESULT hr = Com()->BindToObject(nullptr, nullptr, __uuidof(IBaseFilter), com.PutVoid());
    Wrap<ComFilter>(filter, SUCCEEDED(hr), com, Apartment());
    return hr;
}

HResult ComMoniker::BindToStorage(std::shared_ptr<PropertyBag>& bag) {
    ComPtr<IPropertyBag> com;
    const HRESULT hr =
        Com()->BindToStorage(nullptr, nullptr, __uuidof(IPropertyBag), com.PutVoid());
    Wrap<ComPropertyBag>(bag, SUCCEEDED(hr), com, Apartment());
    return hr;
}

// At the end of the walk this gives S_FALSE with `device` empty.
HResult ComMonikerEnum::Next(std::shared_ptr<Moniker>& device) {
    return NextOne<ComMoniker, IMoniker>(Com(), device, Apartment());
}

HResult ComSystemDeviceEnum::CreateClassEnumerator(const Guid& category,
                                                   std::shared_ptr<MonikerEnum>& walk,
                                                   std::uint32_t flags) {
    ComPtr<IEnumMoniker> com;
    const HRESULT hr = Com()->CreateClassEnumerator(ToWinGuid(category), com.Put(), flags);
    // S_FALSE: the category holds no device, and the seam promises no walk then.
    if (hr == S_FALSE) com.Reset();
    // After the reset above, S_FALSE reaches Wrap with no object, so `walk` stays empty although
    // hr counts as a success. Callers must test `walk` as well as hr.
    Wrap<ComMonikerEnum>(walk, SUCCEEDED(hr), com, Apartment());
    return hr;
}

}  // namespace veltra::win
