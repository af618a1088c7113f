// SPDX-License-Identifier: MIT
#pragma once

#include <linux/ioctl.h>
#include <linux/dvb/frontend.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "tuner/linuxdvb/SystemCalls.h"

namespace veltra::linuxdvb {

struct FrontendInfo {
    std::string name;
    std::uint32_t minKHz = 0;
    std::uint32_t maxKHz = 0;
    std::uint32_t minSymbolRate = 0;
    std::uint32_t maxSymbolRate = 0;
    bool qpskType = false;  // the old API's type field says satellite
};

// What the demodulator found after a lock.
struct Reading {
    std::uint32_t ifKHz = 0;
    std::uint32_t symbolRate = 0;  // symbols per second
    std::uint32_t system = SYS_DVBS2;
    std::uint32_t modulation = QPSK;
    std::uint32_t fec = FEC_AUTO;
};

enum class TuneOutcome {
    Locked,
    NoCarrier,  // the driver gave up (FE_TIMEDOUT), or reported no lock when asked
    NoAnswer,   // the wait ran out with no word from the driver
};

// One frontend descriptor and the calls the tool makes on it. Every operation returns 0 or
// minus the error number of the call that failed.
class Frontend {
public:
    Frontend(SystemCalls& calls, std::string path) : m_calls(calls), m_path(std::move(path)) {}
    ~Frontend() { Close(); }
    Frontend(const Frontend&) = delete;
    Frontend& operator=(const Frontend&) = delete;

    int Open(int flags);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

    int ReadInfo(FrontendInfo& info);
    int DeliverySystems(std::vector<std::uint32_t>& systems);
    int SetTone(fe_sec_tone_mode tone);
    int SetVoltage(fe_sec_voltage voltage);
    int SendDiseqc(const dvb_diseqc_master_cmd& command);
    int Tune(std::uint32_t ifKHz, std::uint32_t symbolRate);
    // Waits for the answer to the last tune, skipping the empty event every tune queues first.
    int WaitForLock(Clock& clock, int timeoutMs, TuneOutcome& outcome);
    int ReadBack(Reading& reading);
    int ReadStatus(std::uint32_t& status);

private:
    int GetProperties(std::vector<dtv_property>& properties);

    SystemCalls& m_calls;
    std::string m_path;
    int m_fd = -1;
    bool m_listed = false;  // open for writing: ReleaseOpenFrontends may close it
};

// For a program that ends at once, from any thread: every frontend open for writing gets its
// LNB power and its tone switched off and is closed, so that the dish is not left powered and
// the tuner not held. A Frontend released so does not close its descriptor again.
void ReleaseOpenFrontends();

}  // namespace veltra::linuxdvb
