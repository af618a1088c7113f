// SPDX-License-Identifier: MIT
#include "TuningSpaceContainer.h"

#include <new>

#include "DvbsTuningSpace.h"
#include "Journal.h"
#include "core/win/WideText.h"

namespace veltra::standins {
namespace {

bool IsContainerInterface(REFIID iid) {
    // Only IUnknown, IDispatch and ITuningSpaceContainer are answered; any other iid hands Hand a
    // null pointer.
    return IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
           IsEqualIID(iid, __uuidof(ITuningSpaceContainer));
}

// What the store keeps of a tuning space it is given: read through its own interfaces, as the
// system's store reads any tuning space.
HRESULT RecordOf(ITuningSpace& space, SpaceRecord& record) {
    // One BSTR is reused for every getter. Each free is followed by a reset to null, so a later
    // getter that fails without writing frees nothing twice.
    BSTR text = nullptr;
    // Only the unique name is required. The other strings are optional and leave their record
    // fields as they were when their getters fail.
    if (FAILED(space.get_UniqueName(&text))) return E_INVALIDARG;
    record.uniqueName = TextOf(text);
    SysFreeString(std::exchange(text, nullptr));
    if (SUCCEEDED(space.get_FriendlyName(&text))) record.friendlyName = TextOf(text);
    SysFreeString(std::exchange(text, nullptr));
    if (SUCCEEDED(space.get_FrequencyMapping(&text))) record.frequencyMapping = TextOf(text);
    SysFreeString(std::exchange(text, nullptr));
    space.get__NetworkType(&record.networkType);
    win::ComPtr<IDVBSTuningSpace> dvbs;
    // A space without IDVBSTuningSpace still succeeds, and only its general fields are filled.
    if (FAILED(space.QueryInterface(__uuidof(IDVBSTuningSpace), dvbs.PutVoid()))) return S_OK;
    DVBSystemType system{};
    // The system type and the spectral inversion go through locals and reach the record only on
    // success.
    if (SUCCEEDED(dvbs->get_SystemType(&system))) record.systemType = system;
    dvbs->get_NetworkID(&record.networkId);
    dvbs->get_LowOscillator(&record.lowOscillator);
    dvbs->get_HighOscillator(&record.highOscillator);
    dvbs->get_LNBSwitch(&record.lnbSwitch);
    if (SUCCEEDED(dvbs->get_InputRange(&text))) record.inputRange = TextOf(text);
    // This is the last use of text, so it is freed without a reset.
    SysFreeString(text);
    SpectralInversion inversion{};
    if (SUCCEEDED(dvbs->get_SpectralInversion(&inversion))) record.spectralInversion = inversion;
    return S_OK;
}

}  // namespace

HRESULT TuningSpaceContainer::QueryInterface(REFIID iid, void** object) {
    // A null out pointer is refused before any lookup.
    if (object == nullptr) return E_POINTER;
    return Hand(IsContainerInterface(iid) ? static_cast<ITuningSpaceContainer*>(this) : nullptr,
                object);
}

HRESULT TuningSpaceContainer::get_Count(LONG* count) {
    // The store is read again on every call, so the count includes spaces added since the
    // container was made.
    return GiveValue(static_cast<LONG>(LoadSpaces().size()), count);
}

HRESULT TuningSpaceContainer::get__NewEnum(IEnumVARIANT** items) { return NotOffered(items); }
HRESULT TuningSpaceContainer::get_Item(VARIANT, ITuningSpace** space) { return NotOffered(space); }
HRESULT TuningSpaceContainer::put_Item(VARIANT, ITuningSpace*) { return E_NOTIMPL; }
HRESULT TuningSpaceContainer::TuningSpacesForCLSID(BSTR, ITuningSpaces** spaces) {
    return NotOffered(spaces);
}
HRESULT TuningSpaceContainer::_TuningSpacesForCLSID(REFCLSID, ITuningSpaces** spaces) {
    return NotOffered(spaces);
}
HRESULT TuningSpaceContainer::TuningSpacesForName(BSTR, ITuningSpaces** spaces) {
    return NotOffered(spaces);
}
HRESULT TuningSpaceContainer::FindID(ITuningSpace*, LONG*) { return E_NOTIMPL; }
HRESULT TuningSpaceContainer::Remove(VARIANT) { return E_NOTIMPL; }
// The maximum is fixed at 256; put_MaxCount refuses to change it.
HRESULT TuningSpaceContainer::get_MaxCount(LONG* count) { return GiveValue(LONG{256}, count); }
HRESULT TuningSpaceContainer::put_MaxCount(LONG) { return E_NOTIMPL; }

// A unique name already kept is refused, as the system's store refuses it.
HRESULT TuningSpaceContainer::Add(ITuningSpace* space, VARIANT* newIndex) {
    if (space == nullptr || newIndex == nullptr) return E_POINTER;
    SpaceRecord record;
    // The only failure RecordOf reports is a missing unique name, which becomes E_INVALIDARG here.
    if (FAILED(RecordOf(*space, record))) return E_INVALIDARG;
    const std::vector<SpaceRecord> kept = LoadSpaces();
    // Names are compared with ==, so only an exact match counts as a duplicate.
    for (const SpaceRecord& space : kept) {
        if (space.uniqueName == record.uniqueName) {
            Journal("TuningSpaceContainer.Add " + Quoted(win::Narrow(record.uniqueName)) +
                    " refused: kept");
            return E_INVALIDARG;
        }
    }
    // The new index is the number of spaces already kept: with 3 kept, the new space goes at 3.
    const auto index = static_cast<LONG>(kept.size());
    // If AddSpace fails, newIndex is left untouched.
    if (!AddSpace(record, index)) return E_FAIL;
    Journal("TuningSpaceContainer.Add \"" + win::Narrow(record.uniqueName) + "\" at " +
            std::to_string(index));
    // newIndex is initialised, not cleared, before it is set to VT_I4.
    VariantInit(newIndex);
    newIndex->vt = VT_I4;
    newIndex->lVal = index;
    return S_OK;
}

HRESULT TuningSpaceContainer::get_EnumTuningSpaces(IEnumTuningSpaces** spaces) {
    if (spaces == nullptr) return E_POINTER;
    *spaces = new (std::nothrow) TuningSpaceEnum(LoadSpaces());
    // The enumerator holds a copy of the store as it was now.
    if (*spaces == nullptr) return E_OUTOFMEMORY;
    Journal("TuningSpaceContainer.get_EnumTuningSpaces");
    return S_OK;
}

HRESULT TuningSpaceEnum::QueryInterface(REFIID iid, void** object) {
    return simfilter::HandOnly<IEnumTuningSpaces>(this, iid, object);
}

HRESULT TuningSpaceEnum::Next(ULONG count, ITuningSpace** spaces, ULONG* fetched) {
    // fetched may be null only when at most one space is asked for.
    if (spaces == nullptr || (count > 1 && fetched == nullptr)) return E_POINTER;
    std::lock_guard lock(m_mutex);
    ULONG given = 0;
    // The loop stops at count or at the end of the records. Example: with 2 records, position 1
    // and count 3, one space is given, fetched is 1, and the call returns S_FALSE.
    for (; given < count && m_position < m_spaces.size(); ++given, ++m_position) {
        const SpaceRecord& record = m_spaces[m_position];
        spaces[given] = new (std::nothrow) DvbsTuningSpace(record);
        // The break comes before the increments, so a failed allocation neither counts as given
        // nor moves the position past that record.
        if (spaces[given] == nullptr) break;
        Journal("TuningSpaceEnum.Next \"" + win::Narrow(record.uniqueName) + "\"");
    }
    if (fetched != nullptr) *fetched = given;
    // S_OK only when every requested slot was filled; a count of 0 gives S_OK.
    return given == count ? S_OK : S_FALSE;
}

HRESULT TuningSpaceEnum::Skip(ULONG count) {
    std::lock_guard lock(m_mutex);
    // left is what remains after the position. Example: 5 records, position 3, Skip(4) gives left
    // 2, so the position becomes 5 and the call returns S_FALSE.
    const auto left = static_cast<ULONG>(m_spaces.size()) - m_position;
    m_position += count < left ? count : left;
    return count <= left ? S_OK : S_FALSE;
}

HRESULT TuningSpaceEnum::Reset() {
    std::lock_guard lock(m_mutex);
    m_position = 0;
    return S_OK;
}

HRESULT TuningSpaceEnum::Clone(IEnumTuningSpaces** copy) {
    if (copy == nullptr) return E_POINTER;
    std::lock_guard lock(m_mutex);
    *copy = new (std::nothrow) TuningSpaceEnum(m_spaces, m_position);
    return *copy != nullptr ? S_OK : E_OUTOFMEMORY;
}

}  // namespace veltra::standins
