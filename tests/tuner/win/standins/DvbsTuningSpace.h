// SPDX-License-Identifier: MIT
#pragma once

#include "Dispatched.h"
#include "SpaceStore.h"
#include "core/win/ComPtr.h"
#include "tuner/win/DirectShowHeaders.h"

namespace veltra::standins {

// A DVB-S tuning space. Each property put on a new one is written to the journal with its
// value, in the order of the calls, so that a test can check what the program set up.
class DvbsTuningSpace final : public Dispatched<IDVBSTuningSpace> {
public:
    // Starts from a default record. This is the form a caller creates and then fills with puts.
    DvbsTuningSpace() = default;
    // Takes a whole record; Clone uses this to copy every property at once.
    explicit DvbsTuningSpace(SpaceRecord record) : m_record(std::move(record)) {}

    // A read-only view of the stored properties. The puts change this same record in place.
    const SpaceRecord& Record() const { return m_record; }

    // Every id that is served gets the same IDVBSTuningSpace pointer, the bottom of a single
    // inheritance chain.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;

    // The getters read m_record, and each put stores into it and writes one line to the journal.
    HRESULT STDMETHODCALLTYPE get_UniqueName(BSTR* name) override;
    HRESULT STDMETHODCALLTYPE put_UniqueName(BSTR name) override;
    HRESULT STDMETHODCALLTYPE get_FriendlyName(BSTR* name) override;
    HRESULT STDMETHODCALLTYPE put_FriendlyName(BSTR name) override;
    HRESULT STDMETHODCALLTYPE get_CLSID(BSTR* clsid) override;
    HRESULT STDMETHODCALLTYPE get_NetworkType(BSTR* type) override;
    HRESULT STDMETHODCALLTYPE put_NetworkType(BSTR type) override;
    HRESULT STDMETHODCALLTYPE get__NetworkType(GUID* type) override;
    HRESULT STDMETHODCALLTYPE put__NetworkType(REFCLSID type) override;
    // Hands out a new DVB tune request built around this space.
    HRESULT STDMETHODCALLTYPE CreateTuneRequest(ITuneRequest** request) override;
    HRESULT STDMETHODCALLTYPE EnumCategoryGUIDs(IEnumGUID** guids) override;
    HRESULT STDMETHODCALLTYPE EnumDeviceMonikers(IEnumMoniker** monikers) override;
    HRESULT STDMETHODCALLTYPE get_DefaultPreferredComponentTypes(IComponentTypes** types) override;
    HRESULT STDMETHODCALLTYPE put_DefaultPreferredComponentTypes(IComponentTypes* types) override;
    HRESULT STDMETHODCALLTYPE get_FrequencyMapping(BSTR* mapping) override;
    HRESULT STDMETHODCALLTYPE put_FrequencyMapping(BSTR mapping) override;
    HRESULT STDMETHODCALLTYPE get_DefaultLocator(ILocator** locator) override;
    HRESULT STDMETHODCALLTYPE put_DefaultLocator(ILocator* locator) override;
    HRESULT STDMETHODCALLTYPE Clone(ITuningSpace** copy) override;

    // Members of the DVB tuning space; the system type travels as a LONG inside the record.
    HRESULT STDMETHODCALLTYPE get_SystemType(DVBSystemType* type) override;
    HRESULT STDMETHODCALLTYPE put_SystemType(DVBSystemType type) override;
    HRESULT STDMETHODCALLTYPE get_NetworkID(LONG* id) override;
    HRESULT STDMETHODCALLTYPE put_NetworkID(LONG id) override;

    // Members of the DVB-S space: oscillators, LNB switch and spectral inversion are held as LONG
    // and the input range as text.
    HRESULT STDMETHODCALLTYPE get_LowOscillator(LONG* value) override;
    HRESULT STDMETHODCALLTYPE put_LowOscillator(LONG value) override;
    HRESULT STDMETHODCALLTYPE get_HighOscillator(LONG* value) override;
    HRESULT STDMETHODCALLTYPE put_HighOscillator(LONG value) override;
    HRESULT STDMETHODCALLTYPE get_LNBSwitch(LONG* value) override;
    HRESULT STDMETHODCALLTYPE put_LNBSwitch(LONG value) override;
    HRESULT STDMETHODCALLTYPE get_InputRange(BSTR* value) override;
    HRESULT STDMETHODCALLTYPE put_InputRange(BSTR value) override;
    HRESULT STDMETHODCALLTYPE get_SpectralInversion(SpectralInversion* value) override;
    HRESULT STDMETHODCALLTYPE put_SpectralInversion(SpectralInversion value) override;

private:
    // Holds every property except the default locator.
    SpaceRecord m_record;
    // The default locator, kept exactly as it was put, whatever its kind.
    win::ComPtr<ILocator> m_locator;
};

}  // namespace veltra::standins
