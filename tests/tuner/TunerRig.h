// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "FakeDriver.h"
#include "core/ProcessState.h"
#include "core/VirtualClock.h"
#include "headless/HeadlessForm.h"
#include "settings/DiagnosticLog.h"
#include "support/TempDir.h"
#include "tuner/ControlInterface.h"
#include "tuner/TunerContext.h"
#include "tuner/simplatform/SimulatedPlatform.h"

namespace veltra::test {

using simplatform::SimDeviceSpec;
using simplatform::SimMachineConfig;
using graph::PinSpec;

using Shown = std::pair<std::string, std::string>;  // text and caption of a message box

// Copies each message box the headless form recorded into a (text, caption) pair, in the order the
// form holds them, so a test can compare the whole list with one EXPECT_EQ.
inline std::vector<Shown> MessagesOf(const HeadlessForm& form) {
    std::vector<Shown> shown;
    for (const auto& m : form.Messages()) shown.emplace_back(m.text, m.caption);
    return shown;
}

// An input pin, with an optional property set that a PCI device uses to carry the driver on the
// pin instead of on the filter.
inline PinSpec InputPin(std::wstring name, std::shared_ptr<PropertySet> set = nullptr) {
    return {std::move(name), PinDirection::Input, std::move(set), false, S_Ok, S_Ok};
}
inline PinSpec OutputPin(std::wstring name) {
    return {std::move(name), PinDirection::Output, nullptr, false, S_Ok, S_Ok};
}

// Wraps a device list in an otherwise default machine configuration.
inline SimMachineConfig Machine(std::vector<SimDeviceSpec> devices) {
    SimMachineConfig config;
    config.devices = std::move(devices);
    return config;
}

// A USB tuner: the driver on the filter.
inline SimDeviceSpec UsbDevice(std::wstring name, std::shared_ptr<PropertySet> driver) {
    SimDeviceSpec device;
    device.friendlyName = std::move(name);
    device.filter.propertySet = std::move(driver);
    device.filter.pins = {InputPin(L"Input0"), OutputPin(L"TS Out")};
    return device;
}

// A PCI tuner: a filter that speaks no blind-scan set, the driver on "Input0".
inline SimDeviceSpec PciDevice(std::wstring name, std::shared_ptr<PropertySet> driver) {
    SimDeviceSpec device;
    device.friendlyName = std::move(name);
    device.filter.propertySet = std::make_shared<FakeDriver>(false);
    device.filter.pins = {InputPin(L"Input0", std::move(driver)), OutputPin(L"TS Out")};
    return device;
}

// A USB device with a fresh FakeDriver(true) on its filter, so a test picks nothing but the name.
inline SimDeviceSpec NamedDevice(std::wstring name) {
    return UsbDevice(std::move(name), std::make_shared<FakeDriver>(true));
}

// One simulated machine with the tool's log, process values and graph state around it.
class TunerRig {
public:
    // Members are built in declaration order, so platform, log, process and graph already exist
    // when context takes them; the lambda appends each debug text to `debug`.
    explicit TunerRig(SimMachineConfig config)
        : platform(std::move(config)),
          context{platform, log, process, graph, [this](const std::string& t) { debug.push_back(t); }} {}

    // The messages of the log's lines, without their time-stamp prefixes; "" for empty lines.
    std::vector<std::string> LogMessages() const {
        std::vector<std::string> messages;
        const std::string text = ReadFile(logDir.Path() / "zuredoz.log");
        std::size_t start = 0;
        // Splits on CRLF; text after the last CRLF has no line end and is dropped.
        for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
            const std::string line = text.substr(start, end - start);
            const std::size_t prefix = line.find("] ");
            // The prefix is cut only from a line that starts with '[' and holds "] ", at the first
            // "] ": "[x] Start" gives "Start", while "Start" stays whole.
            messages.push_back(line.rfind('[', 0) == 0 && prefix != std::string::npos
                                   ? line.substr(prefix + 2)
                                   : line);
        }
        return messages;
    }

    TempDir logDir;
    VirtualClock clock{123456};
    // Declared after logDir and clock, which it uses; the time function always returns the same
    // civil time, so the stamps never depend on the wall clock.
    DiagnosticLog log{logDir.Path() / "zuredoz.log", clock, [] { return CivilTime{2026, 12, 8, 3, 12, 26}; }};
    ProcessState process;
    GraphState graph;
    std::vector<std::string> debug;
    simplatform::SimulatedPlatform platform;
    TunerContext context;
};

// The main dialog as the graph-building step sees it.
class FakeHost final : public ControlInterfaceHost {
public:
    // The form runs on the given time driver, so its timers follow the test's time.
    explicit FakeHost(TimeDriver& time) : form(time) {}

    HeadlessForm form;
    std::shared_ptr<Filter> tunerDevice;
    // Counters that record how often the step wrote the form or cancelled the dialog, for the
    // tests to check.
    int formWrites = 0;
    int cancels = 0;

    Form& DialogForm() override { return form; }
    std::string ApplicationTitle() override { return "VeltraBlindScan"; }
    void WriteForm() override { ++formWrites; }
    void CancelDialog() override { ++cancels; }
    // Returns a reference to the member, so the step can store the device it opened there and the
    // test can read it back.
    std::shared_ptr<Filter>& TunerDevice() override { return tunerDevice; }
};

}  // namespace veltra::test
