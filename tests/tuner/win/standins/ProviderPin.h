// SPDX-License-Identifier: MIT
#pragma once

#include "tuner/simfilter/FilterPin.h"

namespace veltra::standins {

class NetworkProvider;

// The network provider's output pin: it offers the broadcast antenna type, takes no other, and
// writes its connection and disconnection to the journal.
class ProviderPin final : public simfilter::FilterPin {
public:
    explicit ProviderPin(NetworkProvider& filter);

    HRESULT STDMETHODCALLTYPE Connect(IPin* receivePin, const AM_MEDIA_TYPE* type) override;
    HRESULT STDMETHODCALLTYPE Disconnect() override;
    HRESULT STDMETHODCALLTYPE QueryAccept(const AM_MEDIA_TYPE* type) override;
};

// The name of the provider's one pin.
inline constexpr const wchar_t* kProviderPinName = L"Antenna Out";

}  // namespace veltra::standins
