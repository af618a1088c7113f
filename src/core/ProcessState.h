// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/DeviceRecord.h"
#include "core/PropertySet.h"

namespace veltra {

// The values the tool keeps process-wide (device choice, tuner family, control interface),
// gathered in one object so that tests build their own and stay independent of one another.
// The names are the ones the rest of the code and its readers know them by.
class ProcessState {
public:
    int selectedDevice = -1;          // position in enumeration order, -1 while none chosen
    std::string selectedDeviceName;   // friendly name; "No Device" when the list was empty
    DeviceOrigin selectedDeviceOrigin;  // its platform's word on it, family included
    std::vector<DeviceRecord> listedDevices;  // the selection's list, in walk order
    std::atomic<int> tunerFamily{0};  // 0 = not supported

    // The control interface may be read by a worker while the user-interface thread replaces
    // or releases it; a caller keeps the copy it got for as long as it uses it.
    std::shared_ptr<PropertySet> ControlInterface() const {
        std::lock_guard lock(m_controlMutex);
        return m_controlInterface;
    }
    void SetControlInterface(std::shared_ptr<PropertySet> control) {
        std::lock_guard lock(m_controlMutex);
        m_controlInterface = std::move(control);
    }

    std::mutex graphMutex;  // held by teardown while it releases the control interface

private:
    mutable std::mutex m_controlMutex;
    std::shared_ptr<PropertySet> m_controlInterface;
};

}  // namespace veltra
