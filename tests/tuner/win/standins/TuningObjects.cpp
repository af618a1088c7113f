// SPDX-License-Identifier: MIT
#include "TuningObjects.h"

#include <new>


namespace veltra::standins {
namespace {

// IUnknown, IDispatch and each locator interface in the chain are all handed out through the one
// IDVBSLocator pointer, whose vtable begins with each of those bases.
bool IsLocatorInterface(REFIID iid) {
    return IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
           IsEqualIID(iid, __uuidof(ILocator)) || IsEqualIID(iid, __uuidof(IDigitalLocator)) ||
           IsEqualIID(iid, __uuidof(IDVBSLocator));
}

// As for the locator, every accepted id is handed out through IDVBTuneRequest, which extends
// ITuneRequest.
bool IsRequestInterface(REFIID iid) {
    return IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
           IsEqualIID(iid, __uuidof(ITuneRequest)) || IsEqualIID(iid, __uuidof(IDVBTuneRequest));
}

// Stores any value without a range check, so every put_ on the locator returns S_OK.
template <class T>
HRESULT Keep(T& field, T value) {
    field = value;
    return S_OK;
}

}  // namespace

HRESULT DvbsLocator::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    // Any id outside IsLocatorInterface gives Hand a null pointer.
    return Hand(IsLocatorInterface(iid) ? static_cast<IDVBSLocator*>(this) : nullptr, object);
}

// Each getter returns what was last put, or the Values default when nothing was.
HRESULT DvbsLocator::get_CarrierFrequency(LONG* v) { return GiveValue(m_values.frequency, v); }
HRESULT DvbsLocator::put_CarrierFrequency(LONG v) { return Keep(m_values.frequency, v); }
HRESULT DvbsLocator::get_InnerFEC(FECMethod* v) { return GiveValue(m_values.innerFec, v); }
HRESULT DvbsLocator::put_InnerFEC(FECMethod v) { return Keep(m_values.innerFec, v); }
HRESULT DvbsLocator::get_InnerFECRate(BinaryConvolutionCodeRate* v) {
    return GiveValue(m_values.innerRate, v);
}
HRESULT DvbsLocator::put_InnerFECRate(BinaryConvolutionCodeRate v) {
    return Keep(m_values.innerRate, v);
}
HRESULT DvbsLocator::get_OuterFEC(FECMethod* v) { return GiveValue(m_values.outerFec, v); }
HRESULT DvbsLocator::put_OuterFEC(FECMethod v) { return Keep(m_values.outerFec, v); }
HRESULT DvbsLocator::get_OuterFECRate(BinaryConvolutionCodeRate* v) {
    return GiveValue(m_values.outerRate, v);
}
HRESULT DvbsLocator::put_OuterFECRate(BinaryConvolutionCodeRate v) {
    return Keep(m_values.outerRate, v);
}
HRESULT DvbsLocator::get_Modulation(ModulationType* v) { return GiveValue(m_values.modulation, v); }
HRESULT DvbsLocator::put_Modulation(ModulationType v) { return Keep(m_values.modulation, v); }
HRESULT DvbsLocator::get_SymbolRate(LONG* v) { return GiveValue(m_values.symbolRate, v); }
HRESULT DvbsLocator::put_SymbolRate(LONG v) { return Keep(m_values.symbolRate, v); }
HRESULT DvbsLocator::get_SignalPolarisation(Polarisation* v) {
    return GiveValue(m_values.polarisation, v);
}
HRESULT DvbsLocator::put_SignalPolarisation(Polarisation v) {
    return Keep(m_values.polarisation, v);
}
HRESULT DvbsLocator::get_WestPosition(VARIANT_BOOL* v) { return GiveValue(m_values.west, v); }
HRESULT DvbsLocator::put_WestPosition(VARIANT_BOOL v) { return Keep(m_values.west, v); }
HRESULT DvbsLocator::get_OrbitalPosition(LONG* v) { return GiveValue(m_values.orbitalPosition, v); }
HRESULT DvbsLocator::put_OrbitalPosition(LONG v) { return Keep(m_values.orbitalPosition, v); }
HRESULT DvbsLocator::get_Azimuth(LONG* v) { return GiveValue(m_values.azimuth, v); }
HRESULT DvbsLocator::put_Azimuth(LONG v) { return Keep(m_values.azimuth, v); }
HRESULT DvbsLocator::get_Elevation(LONG* v) { return GiveValue(m_values.elevation, v); }
HRESULT DvbsLocator::put_Elevation(LONG v) { return Keep(m_values.elevation, v); }

// Values holds no interface pointers, so one struct assignment copies every setting into the new
// locator.
HRESULT DvbsLocator::Clone(ILocator** copy) {
    if (copy == nullptr) return E_POINTER;
    auto* twin = new (std::nothrow) DvbsLocator();
    if (twin == nullptr) return E_OUTOFMEMORY;
    twin->m_values = m_values;
    *copy = twin;
    return S_OK;
}

HRESULT DvbTuneRequest::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    // Any id outside IsRequestInterface gives Hand a null pointer.
    return Hand(IsRequestInterface(iid) ? static_cast<IDVBTuneRequest*>(this) : nullptr, object);
}

HRESULT DvbTuneRequest::get_TuningSpace(ITuningSpace** space) {
    if (space == nullptr) return E_POINTER;
    *space = win::ComPtr<ITuningSpace>(m_space).Detach();
    return S_OK;
}

HRESULT DvbTuneRequest::get_Components(IComponents** components) {
    return NotOffered(components);
}

// The clone gets the same tuning space and the same locator object; the locator is shared, not
// cloned. A put_ through the locator of either request shows in both.
HRESULT DvbTuneRequest::Clone(ITuneRequest** copy) {
    if (copy == nullptr) return E_POINTER;
    auto* twin = new (std::nothrow) DvbTuneRequest(m_space.Get());
    if (twin == nullptr) return E_OUTOFMEMORY;
    twin->m_locator = m_locator;
    twin->m_onid = m_onid;
    twin->m_tsid = m_tsid;
    twin->m_sid = m_sid;
    *copy = twin;
    return S_OK;
}

HRESULT DvbTuneRequest::get_Locator(ILocator** locator) {
    if (locator == nullptr) return E_POINTER;
    *locator = win::ComPtr<ILocator>(m_locator).Detach();
    return S_OK;
}

HRESULT DvbTuneRequest::put_Locator(ILocator* locator) {
    // A null locator is stored as given, dropping the previous one. No check is made of what it
    // points to.
    m_locator = win::ComPtr<ILocator>::Share(locator);
    return S_OK;
}

}  // namespace veltra::standins
