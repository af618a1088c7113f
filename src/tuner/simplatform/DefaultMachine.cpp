// SPDX-License-Identifier: MIT
#include "tuner/simplatform/DefaultMachine.h"

#include <array>

#include "tuner/graph/PlainKsPropertySet.h"

namespace veltra::simplatform {
namespace {

using sim::DriverFlavour;
using sim::RecordDialect;

// The driver goes on the filter and neither pin has one of its own, the layout that SimTunerFilter
// serves as USB-style.
SimDeviceSpec UsbTuner(const wchar_t* name, std::shared_ptr<PropertySet> driver) {
    SimDeviceSpec device;
    device.friendlyName = name;
    device.filter.propertySet = std::move(driver);
    device.filter.pins = {{L"Input0", PinDirection::Input, nullptr, false, S_Ok, S_Ok},
                          {L"MPEG2 Transport", PinDirection::Output, nullptr, false, S_Ok, S_Ok}};
    return device;
}

// The filter gets a plain property set and the driver goes on Input0; a null driver leaves Input0
// without one while the filter still has its plain set.
SimDeviceSpec PciTuner(const std::wstring& name, std::shared_ptr<PropertySet> driver) {
    SimDeviceSpec device;
    device.friendlyName = name;
    device.filter.propertySet = std::make_shared<graph::PlainKsPropertySet>();
    device.filter.pins = {{L"Input0", PinDirection::Input, std::move(driver), false, S_Ok, S_Ok},
                          {L"Transport Out", PinDirection::Output, nullptr, false, S_Ok, S_Ok}};
    return device;
}

}  // namespace

// Eight devices in this fixed order: the USB tuner, 3200 A and B, 3400 A to D, then the Zelvor
// receiver; makeDriver is called once per tuner, seven times in all, never for the Zelvor device.
SimMachineConfig DefaultMachineConfig(const TunerDriverFactory& makeDriver) {
    SimMachineConfig config;
    config.devices.push_back(UsbTuner(L"Veltra Orbiter DVB-S2 Tuner",
                                      makeDriver(DriverFlavour::UsbCtrl, RecordDialect::Combined)));
    for (const wchar_t* letter : {L"A", L"B"}) {
        config.devices.push_back(PciTuner(std::wstring(L"Veltra 3200 DVB-S2 Tuner ") + letter,
                                          makeDriver(DriverFlavour::PciBda, RecordDialect::Extended)));
    }
    for (const wchar_t* letter : {L"A", L"B", L"C", L"D"}) {
        config.devices.push_back(PciTuner(std::wstring(L"Veltra 3400 DVB-S2 Tuner ") + letter,
                                          makeDriver(DriverFlavour::PciBda, RecordDialect::Basic)));
    }
    // Built with no driver, so nothing answers the property interface on its pins.
    SimDeviceSpec other = PciTuner(L"Zelvor PCIe Satellite Receiver", nullptr);
    config.devices.push_back(other);
    return config;
}

// The lambda holds the clock by reference, which is why the clock must outlive the machine; each
// call builds a fresh tuner configuration and driver.
SimMachineConfig DefaultMachineConfig(Clock& clock) {
    return DefaultMachineConfig([&clock](DriverFlavour flavour, RecordDialect dialect) {
        sim::SimulatedTunerConfig tuner;
        tuner.flavour = flavour;
        tuner.dialect = dialect;
        tuner.dish.lnb = sim::Lnb::Universal();
        tuner.dish.inputs[0] = sim::BuiltinSatellite();
        return std::make_shared<sim::SimulatedTuner>(clock, std::move(tuner));
    });
}

}  // namespace veltra::simplatform
