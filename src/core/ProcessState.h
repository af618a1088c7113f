#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "core/PropertySet.h"

namespace veltra {

// The values the tool keeps process-wide (device choice, tuner family, control interface),
// gathered in one object so that tests build their own and stay independent of one another.
// The names are the ones the rest of the code and its readers know them by.
class ProcessState {
public:
    int g_nSelectedDevice = -1;        // position in enumeration order, -1 while none chosen
    std::string g_strSelectedDevice;   // friendly name; "No Device" when the list was empty
    std::atomic<int> g_nTunerFamily{0};  // 0 = not supported

    // The control interface may be read by a worker while the user-interface thread replaces
    // or releases it; a caller keeps the copy it got for as long as it uses it.
    std::shared_ptr<PropertySet> ControlInterface() const {
        std::lock_guard lock(m_controlMutex);
        return m_pKsPropertySet;
    }
    void SetControlInterface(std::shared_ptr<PropertySet> control) {
        std::lock_guard lock(m_controlMutex);
        m_pKsPropertySet = std::move(control);
    }

    std::mutex g_hGraphMutex;  // held by teardown while it releases the control interface

private:
    mutable std::mutex m_controlMutex;
    std::shared_ptr<PropertySet> m_pKsPropertySet;  // g_pKsPropertySet
};

}  // namespace veltra
