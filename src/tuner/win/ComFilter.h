// SPDX-License-Identifier: MIT
#pragma once

#include "tuner/FilterGraph.h"
#include "tuner/win/ComApartment.h"
#include "tuner/win/DirectShowHeaders.h"

namespace veltra::win {

// A DirectShow pin behind the pin seam. Its peer and its property set come out as seam objects in
// the same apartment.
class ComPin final : public Pin, public ComHolder<IPin> {
public:
    using ComHolder::ComHolder;

    HResult QueryPinInfo(PinInfo& info) override;
    HResult ConnectedTo(std::shared_ptr<Pin>& peer) override;
    HResult QueryPropertySet(std::shared_ptr<PropertySet>& control) override;
};

// Walks a filter's pins. Reset rewinds it, so one enumerator can make a second pass.
class ComPinEnum final : public PinEnum, public ComHolder<IEnumPins> {
public:
    using ComHolder::ComHolder;

    HResult Reset() override;
    HResult Next(std::shared_ptr<Pin>& pin) override;
};

// A DirectShow filter. Its pins, property set and tuner interface all come out as seam objects
// that share this filter's apartment.
class ComFilter final : public Filter, public ComHolder<IBaseFilter> {
public:
    using ComHolder::ComHolder;

    HResult EnumPins(std::shared_ptr<PinEnum>& pins) override;
    HResult QueryPropertySet(std::shared_ptr<PropertySet>& control) override;
    HResult QueryTuner(std::shared_ptr<Tuner>& tuner) override;
};

}  // namespace veltra::win
