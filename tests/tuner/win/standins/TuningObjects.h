// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "Dispatched.h"
#include "SpaceStore.h"
#include "core/win/ComPtr.h"
#include "tuner/win/DirectShowHeaders.h"

namespace veltra::standins {

// A DVB-S locator: it keeps what it is given and nothing uses it.
class DvbsLocator final : public Dispatched<IDVBSLocator> {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;

    // Each get_/put_ pair reads and writes one field of m_values. Values are taken as given, so
    // the getters return exactly what was put.
    HRESULT STDMETHODCALLTYPE get_CarrierFrequency(LONG* value) override;
    HRESULT STDMETHODCALLTYPE put_CarrierFrequency(LONG value) override;
    HRESULT STDMETHODCALLTYPE get_InnerFEC(FECMethod* value) override;
    HRESULT STDMETHODCALLTYPE put_InnerFEC(FECMethod value) override;
    HRESULT STDMETHODCALLTYPE get_InnerFECRate(BinaryConvolutionCodeRate* value) override;
    HRESULT STDMETHODCALLTYPE put_InnerFECRate(BinaryConvolutionCodeRate value) override;
    HRESULT STDMETHODCALLTYPE get_OuterFEC(FECMethod* value) override;
    HRESULT STDMETHODCALLTYPE put_OuterFEC(FECMethod value) override;
    HRESULT STDMETHODCALLTYPE get_OuterFECRate(BinaryConvolutionCodeRate* value) override;
    HRESULT STDMETHODCALLTYPE put_OuterFECRate(BinaryConvolutionCodeRate value) override;
    HRESULT STDMETHODCALLTYPE get_Modulation(ModulationType* value) override;
    HRESULT STDMETHODCALLTYPE put_Modulation(ModulationType value) override;
    HRESULT STDMETHODCALLTYPE get_SymbolRate(LONG* value) override;
    HRESULT STDMETHODCALLTYPE put_SymbolRate(LONG value) override;
    // Clone is ILocator's member and copies every setting; the IDVBSLocator members follow it.
    HRESULT STDMETHODCALLTYPE Clone(ILocator** copy) override;

    HRESULT STDMETHODCALLTYPE get_SignalPolarisation(Polarisation* value) override;
    HRESULT STDMETHODCALLTYPE put_SignalPolarisation(Polarisation value) override;
    HRESULT STDMETHODCALLTYPE get_WestPosition(VARIANT_BOOL* value) override;
    HRESULT STDMETHODCALLTYPE put_WestPosition(VARIANT_BOOL value) override;
    HRESULT STDMETHODCALLTYPE get_OrbitalPosition(LONG* value) override;
    HRESULT STDMETHODCALLTYPE put_OrbitalPosition(LONG value) override;
    HRESULT STDMETHODCALLTYPE get_Azimuth(LONG* value) override;
    HRESULT STDMETHODCALLTYPE put_Azimuth(LONG value) override;
    HRESULT STDMETHODCALLTYPE get_Elevation(LONG* value) override;
    HRESULT STDMETHODCALLTYPE put_Elevation(LONG value) override;

private:
    // Values is a plain struct so that Clone can copy all settings in one assignment. A field
    // added here is carried into clones with no change to Clone.
    struct Values {
        // A -1 or a NOT_SET member marks a value that was never put, and west starts as
        // VARIANT_FALSE.
        LONG frequency = -1;
        FECMethod innerFec = BDA_FEC_METHOD_NOT_SET;
        BinaryConvolutionCodeRate innerRate = BDA_BCC_RATE_NOT_SET;
        FECMethod outerFec = BDA_FEC_METHOD_NOT_SET;
        BinaryConvolutionCodeRate outerRate = BDA_BCC_RATE_NOT_SET;
        ModulationType modulation = BDA_MOD_NOT_SET;
        LONG symbolRate = -1;
        Polarisation polarisation = BDA_POLARISATION_NOT_SET;
        VARIANT_BOOL west = VARIANT_FALSE;
        LONG orbitalPosition = -1;
        LONG azimuth = -1;
        LONG elevation = -1;
    } m_values;
};

// A tune request of a DVB-S tuning space.
class DvbTuneRequest final : public Dispatched<IDVBTuneRequest> {
public:
    // The request keeps its own reference to the space it was made from; a null space is kept as
    // given.
    explicit DvbTuneRequest(ITuningSpace* space) : m_space(win::ComPtr<ITuningSpace>::Share(space)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;

    HRESULT STDMETHODCALLTYPE get_TuningSpace(ITuningSpace** space) override;
    HRESULT STDMETHODCALLTYPE get_Components(IComponents** components) override;
    HRESULT STDMETHODCALLTYPE Clone(ITuneRequest** copy) override;
    HRESULT STDMETHODCALLTYPE get_Locator(ILocator** locator) override;
    HRESULT STDMETHODCALLTYPE put_Locator(ILocator* locator) override;

    // The ids start at -1 and take any value put, without a range check.
    HRESULT STDMETHODCALLTYPE get_ONID(LONG* value) override { return GiveValue(m_onid, value); }
    HRESULT STDMETHODCALLTYPE put_ONID(LONG value) override { m_onid = value; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_TSID(LONG* value) override { return GiveValue(m_tsid, value); }
    HRESULT STDMETHODCALLTYPE put_TSID(LONG value) override { m_tsid = value; return S_OK; }
    HRESULT STDMETHODCALLTYPE get_SID(LONG* value) override { return GiveValue(m_sid, value); }
    HRESULT STDMETHODCALLTYPE put_SID(LONG value) override { m_sid = value; return S_OK; }

private:
    win::ComPtr<ITuningSpace> m_space;
    win::ComPtr<ILocator> m_locator;
    // Unlike the locator's Values, Clone copies each of these fields one by one, so a field added
    // here must be added there too.
    LONG m_onid = -1, m_tsid = -1, m_sid = -1;
};

}  // namespace veltra::standins
