// SPDX-License-Identifier: MIT
#pragma once

#include <mutex>
#include <vector>

#include "Dispatched.h"
#include "SpaceStore.h"
#include "tuner/win/DirectShowHeaders.h"

namespace veltra::standins {

// The system's tuning-space store: it lists what is kept (the stand-in store, which outlives
// the program), finds by unique name and adds. The walk and each addition go to the journal.
class TuningSpaceContainer final : public Dispatched<ITuningSpaceContainer> {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;

    HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override;
    HRESULT STDMETHODCALLTYPE get__NewEnum(IEnumVARIANT** items) override;
    HRESULT STDMETHODCALLTYPE get_Item(VARIANT index, ITuningSpace** space) override;
    HRESULT STDMETHODCALLTYPE put_Item(VARIANT index, ITuningSpace* space) override;
    HRESULT STDMETHODCALLTYPE TuningSpacesForCLSID(BSTR clsid, ITuningSpaces** spaces) override;
    HRESULT STDMETHODCALLTYPE _TuningSpacesForCLSID(REFCLSID clsid, ITuningSpaces** spaces) override;
    HRESULT STDMETHODCALLTYPE TuningSpacesForName(BSTR name, ITuningSpaces** spaces) override;
    HRESULT STDMETHODCALLTYPE FindID(ITuningSpace* space, LONG* id) override;
    HRESULT STDMETHODCALLTYPE Add(ITuningSpace* space, VARIANT* newIndex) override;
    HRESULT STDMETHODCALLTYPE get_EnumTuningSpaces(IEnumTuningSpaces** spaces) override;
    HRESULT STDMETHODCALLTYPE Remove(VARIANT index) override;
    HRESULT STDMETHODCALLTYPE get_MaxCount(LONG* count) override;
    HRESULT STDMETHODCALLTYPE put_MaxCount(LONG count) override;
};

// The kept tuning spaces, each handed out as a tuning space of its own.
class TuningSpaceEnum final : public ComObject<IEnumTuningSpaces> {
public:
    explicit TuningSpaceEnum(std::vector<SpaceRecord> spaces, ULONG position = 0)
        : m_spaces(std::move(spaces)), m_position(position) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE Next(ULONG count, ITuningSpace** spaces, ULONG* fetched) override;
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
    HRESULT STDMETHODCALLTYPE Reset() override;
    HRESULT STDMETHODCALLTYPE Clone(IEnumTuningSpaces** copy) override;

private:
    std::vector<SpaceRecord> m_spaces;
    std::mutex m_mutex;
    ULONG m_position;
};

}  // namespace veltra::standins
