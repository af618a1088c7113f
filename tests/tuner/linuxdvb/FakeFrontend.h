// SPDX-License-Identifier: MIT
#pragma once

#include <linux/ioctl.h>
#include <linux/dvb/frontend.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "tuner/linuxdvb/SystemCalls.h"
#include "tuner/sim/SimulatedTuner.h"

namespace veltra::test {

// Scripted faults; a count N means the Nth such call, counting from 1, and 0 means none.
struct FakeFaults {
    bool busy = false;          // a read-write open gets EBUSY (another program has it)
    bool accessDenied = false;  // every open gets EACCES
    int ioErrorAtTune = 0;      // FE_SET_PROPERTY of that tune gets EIO
    bool lockNeverComes = false;
    int lockLostAtLock = 0;     // that lock is lost before its read-back
    int removedAtTune = 0;      // from that tune on, every call gets ENODEV
};

// How long the frontend takes, in the clock's time; none: it answers at once.
struct FakeTiming {
    Clock* clock = nullptr;
    int lockMs = 0;
    int timeoutMs = 0;
};

struct FakeFrontendConfig {
    std::string name = "Fake DVB-S/S2 Demodulator";
    std::vector<std::uint32_t> deliverySystems{SYS_DVBS, SYS_DVBS2};
    sim::Dish dish;
    std::int32_t maxFrequencyErrorKHz = 300;  // read-back error; the rate's is 0.1 %
    FakeFaults faults;
    FakeTiming timing;
};

// Frontends as the kernel shows them, answering the platform's system calls in process. The
// model: after DTV_TUNE at f with hint s, the frontend locks onto the nearest carrier whose IF
// lies within max(s/1000, 4000) kHz of f and whose rate lies within s/2 to 2s; it queues an
// empty event first, then lock or FE_TIMEDOUT. Only one descriptor may be open read-write; a
// change of voltage, tone or DiSEqC drops the lock. It checks what the kernel checks and
// journals every call it is asked.
class FakeFrontends final : public linuxdvb::SystemCalls {
public:
    FakeFrontends();
    ~FakeFrontends() override;

    // A frontend at `path`; one already there stays as it is.
    void Add(const std::string& path, FakeFrontendConfig config);

    int Open(const std::string& path, int flags) override;
    int Ioctl(int fd, unsigned long request, void* argument) override;
    int IoctlValue(int fd, unsigned long request, unsigned long value) override;
    int Poll(int fd, int timeoutMs) override;
    int Close(int fd) override;

    // Opens `path` under a descriptor number chosen elsewhere (a real one, for LD_PRELOAD).
    int OpenAs(const std::string& path, int flags, int fd);
    bool Knows(int fd) const;

    std::vector<std::string> Journal() const;
    int Tunes() const;
    int OpenDescriptors() const;

private:
    struct Event {
        std::uint32_t status;
        std::int64_t dueMs;
    };
    struct State;
    struct Descriptor {
        State* state;
        bool writable;
    };

    int SetProperties(State& s, dtv_properties& list);
    int GetProperties(State& s, dtv_properties& list);
    int TuneNow(State& s);
    void FindLock(State& s);
    int ReadBack(State& s, dtv_property& property);
    void DropLock(State& s);
    std::int64_t Now(const State& s) const;
    Descriptor* Find(int fd);
    void Note(std::string line);

    mutable std::mutex m_mutex;
    std::map<std::string, std::unique_ptr<State>> m_frontends;
    std::map<int, Descriptor> m_descriptors;
    std::vector<std::string> m_journal;
    int m_nextFd = 1000;
};

// The built-in test dish: a universal LNB with `satellite` on input A.
sim::Dish DishWith(sim::Satellite satellite);

}  // namespace veltra::test
