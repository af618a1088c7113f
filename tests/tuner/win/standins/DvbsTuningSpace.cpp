// SPDX-License-Identifier: MIT
#include "DvbsTuningSpace.h"

#include <new>

#include "Journal.h"
#include "core/win/WideText.h"
#include "StandInClasses.h"
#include "TuningObjects.h"

namespace veltra::standins {
namespace {

// Accepts the ids of IDVBSTuningSpace and of every interface it derives from, from IUnknown up, so
// one cast to IDVBSTuningSpace serves all six ids.
bool IsSpaceInterface(REFIID iid) {
    return IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
           IsEqualIID(iid, __uuidof(ITuningSpace)) || IsEqualIID(iid, __uuidof(IDVBTuningSpace)) ||
           IsEqualIID(iid, __uuidof(IDVBTuningSpace2)) || IsEqualIID(iid, __uuidof(IDVBSTuningSpace));
}

// Keeps `value` in `field` and writes "TuningSpace.<what> <shown>" to the journal.
template <class T>
HRESULT Put(T& field, T value, const char* what, const std::string& shown) {
    // The value is stored before the journal is written, and the result is always S_OK, so a put
    // is never refused after this point.
    field = value;
    Journal(std::string("TuningSpace.") + what + " " + shown);
    return S_OK;
}

// A null BSTR is stored as empty text. The journal shows it in quotes, so an empty mapping is
// written as put_FrequencyMapping "" and a name as put_UniqueName "corvane dvb-s".
HRESULT PutText(std::wstring& field, BSTR value, const char* what) {
    const std::wstring text = TextOf(value);
    return Put(field, text, what, Quoted(win::Narrow(text)));
}

// The journal shows the value in decimal, so an unset oscillator of -1 is written as
// put_HighOscillator -1.
HRESULT PutNumber(LONG& field, LONG value, const char* what) {
    return Put(field, value, what, std::to_string(value));
}

}  // namespace

HRESULT DvbsTuningSpace::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    // Any other id passes nullptr to Hand, which makes that id's answer.
    return Hand(IsSpaceInterface(iid) ? static_cast<IDVBSTuningSpace*>(this) : nullptr, object);
}

HRESULT DvbsTuningSpace::get_UniqueName(BSTR* name) { return GiveText(m_record.uniqueName, name); }
HRESULT DvbsTuningSpace::put_UniqueName(BSTR name) {
    return PutText(m_record.uniqueName, name, "put_UniqueName");
}
HRESULT DvbsTuningSpace::get_FriendlyName(BSTR* name) {
    return GiveText(m_record.friendlyName, name);
}
HRESULT DvbsTuningSpace::put_FriendlyName(BSTR name) {
    return PutText(m_record.friendlyName, name, "put_FriendlyName");
}
HRESULT DvbsTuningSpace::get_CLSID(BSTR* clsid) { return GiveText(GuidText(kDvbsTuningSpaceClsid), clsid); }
HRESULT DvbsTuningSpace::get_NetworkType(BSTR* type) {
    return GiveText(GuidText(m_record.networkType), type);
}
HRESULT DvbsTuningSpace::put_NetworkType(BSTR type) {
    GUID guid{};
    // A null or unparsable string is refused with E_INVALIDARG before anything is stored or
    // written to the journal.
    if (type == nullptr || FAILED(CLSIDFromString(type, &guid))) return E_INVALIDARG;
    // The journal shows the GUID as GuidText formats it, not the caller's text as given.
    return Put(m_record.networkType, guid, "put_NetworkType", win::Narrow(GuidText(guid)));
}
HRESULT DvbsTuningSpace::get__NetworkType(GUID* type) { return GiveValue(m_record.networkType, type); }
HRESULT DvbsTuningSpace::put__NetworkType(REFCLSID type) {
    // This is the GUID form of the setter and is journaled under put__NetworkType, with the double
    // underscore.
    return Put(m_record.networkType, type, "put__NetworkType", win::Narrow(GuidText(type)));
}

// The request is built around this space. The journal line is written only once allocation
// succeeds, and it names the unique name held at this moment.
HRESULT DvbsTuningSpace::CreateTuneRequest(ITuneRequest** request) {
    if (request == nullptr) return E_POINTER;
    *request = new (std::nothrow) DvbTuneRequest(this);
    if (*request == nullptr) return E_OUTOFMEMORY;
    Journal("TuningSpace.CreateTuneRequest \"" + win::Narrow(m_record.uniqueName) + "\"");
    return S_OK;
}

// The enumerators and preferred component types are not offered: each returns E_NOTIMPL, and the
// getters empty their out parameter.
HRESULT DvbsTuningSpace::EnumCategoryGUIDs(IEnumGUID** guids) { return NotOffered(guids); }
HRESULT DvbsTuningSpace::EnumDeviceMonikers(IEnumMoniker** monikers) {
    return NotOffered(monikers);
}
HRESULT DvbsTuningSpace::get_DefaultPreferredComponentTypes(IComponentTypes** types) {
    return NotOffered(types);
}
HRESULT DvbsTuningSpace::put_DefaultPreferredComponentTypes(IComponentTypes*) { return E_NOTIMPL; }

HRESULT DvbsTuningSpace::get_FrequencyMapping(BSTR* mapping) {
    return GiveText(m_record.frequencyMapping, mapping);
}
HRESULT DvbsTuningSpace::put_FrequencyMapping(BSTR mapping) {
    return PutText(m_record.frequencyMapping, mapping, "put_FrequencyMapping");
}

HRESULT DvbsTuningSpace::get_DefaultLocator(ILocator** locator) {
    if (locator == nullptr) return E_POINTER;
    *locator = win::ComPtr<ILocator>(m_locator).Detach();
    return S_OK;
}

// Any locator is kept, including null and locators that are not DVB-S. The QueryInterface only
// chooses the journal's wording: none, DVB-S locator or other locator.
HRESULT DvbsTuningSpace::put_DefaultLocator(ILocator* locator) {
    win::ComPtr<IDVBSLocator> dvbs;
    const bool isDvbs = locator != nullptr &&
                        SUCCEEDED(locator->QueryInterface(__uuidof(IDVBSLocator), dvbs.PutVoid()));
    m_locator = win::ComPtr<ILocator>::Share(locator);
    Journal(std::string("TuningSpace.put_DefaultLocator ") +
            (locator == nullptr ? "none" : isDvbs ? "DVB-S locator" : "other locator"));
    return S_OK;
}

HRESULT DvbsTuningSpace::Clone(ITuningSpace** copy) {
    if (copy == nullptr) return E_POINTER;
    // The twin starts from a copy of this record and shares the same locator object. Cloning
    // writes nothing to the journal, though later puts on the twin do.
    auto* twin = new (std::nothrow) DvbsTuningSpace(m_record);
    if (twin == nullptr) return E_OUTOFMEMORY;
    twin->m_locator = m_locator;
    *copy = twin;
    return S_OK;
}

HRESULT DvbsTuningSpace::get_SystemType(DVBSystemType* type) {
    if (type == nullptr) return E_POINTER;
    *type = static_cast<DVBSystemType>(m_record.systemType);
    return S_OK;
}
HRESULT DvbsTuningSpace::put_SystemType(DVBSystemType type) {
    // It is journaled as its number; the program's setup writes put_SystemType 2.
    return PutNumber(m_record.systemType, static_cast<LONG>(type), "put_SystemType");
}
HRESULT DvbsTuningSpace::get_NetworkID(LONG* id) { return GiveValue(m_record.networkId, id); }
HRESULT DvbsTuningSpace::put_NetworkID(LONG id) {
    return PutNumber(m_record.networkId, id, "put_NetworkID");
}

HRESULT DvbsTuningSpace::get_LowOscillator(LONG* v) { return GiveValue(m_record.lowOscillator, v); }
HRESULT DvbsTuningSpace::put_LowOscillator(LONG v) {
    return PutNumber(m_record.lowOscillator, v, "put_LowOscillator");
}
HRESULT DvbsTuningSpace::get_HighOscillator(LONG* v) { return GiveValue(m_record.highOscillator, v); }
HRESULT DvbsTuningSpace::put_HighOscillator(LONG v) {
    return PutNumber(m_record.highOscillator, v, "put_HighOscillator");
}
HRESULT DvbsTuningSpace::get_LNBSwitch(LONG* v) { return GiveValue(m_record.lnbSwitch, v); }
HRESULT DvbsTuningSpace::put_LNBSwitch(LONG v) {
    return PutNumber(m_record.lnbSwitch, v, "put_LNBSwitch");
}
HRESULT DvbsTuningSpace::get_InputRange(BSTR* v) { return GiveText(m_record.inputRange, v); }
HRESULT DvbsTuningSpace::put_InputRange(BSTR v) {
    return PutText(m_record.inputRange, v, "put_InputRange");
}
HRESULT DvbsTuningSpace::get_SpectralInversion(SpectralInversion* v) {
    // It is held as a LONG, like the system type, and cast back here.
    if (v == nullptr) return E_POINTER;
    *v = static_cast<SpectralInversion>(m_record.spectralInversion);
    return S_OK;
}
HRESULT DvbsTuningSpace::put_SpectralInversion(SpectralInversion v) {
    return PutNumber(m_record.spectralInversion, static_cast<LONG>(v), "put_SpectralInversion");
}

}  // namespace veltra::standins
