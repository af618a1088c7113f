// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "core/HResult.h"
#include "core/PropertySet.h"

namespace veltra {

class Tuner;

enum class PinDirection { Input, Output };

struct PinInfo {
    std::wstring name;
    PinDirection direction = PinDirection::Input;
};

class Pin {
public:
    virtual ~Pin() = default;
    virtual HResult QueryPinInfo(PinInfo& info) = 0;
    // VFW_E_NotConnected (and no pin) when the pin is not connected.
    virtual HResult ConnectedTo(std::shared_ptr<Pin>& peer) = 0;
    // QueryInterface for the kernel-streaming property interface; E_NoInterface when none.
    virtual HResult QueryPropertySet(std::shared_ptr<PropertySet>& control) = 0;
};

class PinEnum {
public:
    virtual ~PinEnum() = default;
    virtual HResult Reset() = 0;
    // S_Ok with a pin, S_False at the end.
    virtual HResult Next(std::shared_ptr<Pin>& pin) = 0;
};

class Filter {
public:
    virtual ~Filter() = default;
    virtual HResult EnumPins(std::shared_ptr<PinEnum>& pins) = 0;
    // QueryInterface for the kernel-streaming property interface; E_NoInterface when none.
    virtual HResult QueryPropertySet(std::shared_ptr<PropertySet>& control) = 0;
    // QueryInterface for the network provider's tuner interface; E_NoInterface when none.
    virtual HResult QueryTuner(std::shared_ptr<Tuner>& tuner) = 0;
};

class MediaControl {
public:
    virtual ~MediaControl() = default;
    virtual HResult Stop() = 0;
};

class GraphBuilder {
public:
    virtual ~GraphBuilder() = default;
    // An empty name lets the graph choose one.
    virtual HResult AddFilter(const std::shared_ptr<Filter>& filter, const std::wstring& name) = 0;
    virtual HResult RemoveFilter(const std::shared_ptr<Filter>& filter) = 0;
    // May put intermediate filters between the two pins.
    virtual HResult Connect(const std::shared_ptr<Pin>& output, const std::shared_ptr<Pin>& input) = 0;
    virtual HResult QueryMediaControl(std::shared_ptr<MediaControl>& control) = 0;
};

}  // namespace veltra
