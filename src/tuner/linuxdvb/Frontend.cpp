// SPDX-License-Identifier: MIT
#include "tuner/linuxdvb/Frontend.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "tuner/linuxdvb/DishCommands.h"

namespace veltra::linuxdvb {
namespace {

// A driver that keeps sending partial status is not waited on for ever.
constexpr int kMaxEventsPerTune = 64;

// Wraps the vector in the kernel's list struct without copying it. For FE_GET_PROPERTY the results
// are written back into the same entries.
int Properties(SystemCalls& calls, int fd, unsigned long request,
               std::vector<dtv_property>& properties) {
    dtv_properties list{static_cast<std::uint32_t>(properties.size()), properties.data()};
    return calls.Ioctl(fd, request, &list);
}

// The descriptors open for writing, for a release at once from another thread.
struct OpenWriter {
    // Pairs the SystemCalls object with the descriptor, because the same fd number may come from
    // different SystemCalls instances.
    SystemCalls* calls;
    int fd;
};

struct OpenWriters {
    std::mutex mutex;
    std::vector<OpenWriter> open;
};

OpenWriters& Writers() {
    // A function-local static, created on first use with thread-safe initialisation.
    static OpenWriters writers;
    return writers;
}

// True when the descriptor was still listed, and is now no longer: its closing is the caller's.
bool Unlist(SystemCalls& calls, int fd) {
    OpenWriters& writers = Writers();
    const std::lock_guard lock(writers.mutex);
    const auto at = std::find_if(writers.open.begin(), writers.open.end(),
                                 [&](const OpenWriter& w) { return w.calls == &calls && w.fd == fd; });
    if (at == writers.open.end()) return false;
    writers.open.erase(at);
    return true;
}

}  // namespace

void ReleaseOpenFrontends() {
    OpenWriters& writers = Writers();
    // The mutex is held for the whole loop, so a concurrent Unlist or Open waits. The tone is
    // switched off before the voltage. Clearing the list makes any Frontend that closes later find
    // itself unlisted and skip its own close.
    const std::lock_guard lock(writers.mutex);
    for (const OpenWriter& w : writers.open) {
        w.calls->IoctlValue(w.fd, FE_SET_TONE, SEC_TONE_OFF);
        w.calls->IoctlValue(w.fd, FE_SET_VOLTAGE, SEC_VOLTAGE_OFF);
        w.calls->Close(w.fd);
    }
    writers.open.clear();
}

int Frontend::Open(int flags) {
    // Opening again first releases any descriptor this object already holds. On failure the
    // negative result is returned, and m_fd stays -1.
    Close();
    const int fd = m_calls.Open(m_path, flags);
    if (fd < 0) return fd;
    m_fd = fd;
    // Only descriptors opened with write access are listed. Read-only ones are closed by Close
    // alone.
    m_listed = (flags & O_ACCMODE) != O_RDONLY;
    if (m_listed) {
        // Taken under the mutex because ReleaseOpenFrontends may run on another thread at any
        // time.
        const std::lock_guard lock(Writers().mutex);
        Writers().open.push_back({&m_calls, fd});
    }
    return 0;
}

void Frontend::Close() {
    if (m_fd < 0) return;
    // A listed descriptor that Unlist no longer finds was already closed by ReleaseOpenFrontends.
    // It is not closed again, since its number may have been reused.
    if (!m_listed || Unlist(m_calls, m_fd)) m_calls.Close(m_fd);
    m_fd = -1;
    m_listed = false;
}

int Frontend::ReadInfo(FrontendInfo& info) {
    dvb_frontend_info raw{};
    const int rc = m_calls.Ioctl(m_fd, FE_GET_INFO, &raw);
    if (rc < 0) return rc;
    const char* name = raw.name;
    // Copies up to the first NUL, and at most the array's size, so a name without a terminator is
    // cut at the end of the array.
    info.name.assign(name, std::find(name, name + sizeof raw.name, '\0'));
    info.minKHz = raw.frequency_min;
    info.maxKHz = raw.frequency_max;
    info.minSymbolRate = raw.symbol_rate_min;
    info.maxSymbolRate = raw.symbol_rate_max;
    info.qpskType = raw.type == FE_QPSK;
    return 0;
}

int Frontend::DeliverySystems(std::vector<std::uint32_t>& systems) {
    std::vector<dtv_property> properties(1);
    properties[0].cmd = DTV_ENUM_DELSYS;
    const int rc = GetProperties(properties);
    if (rc < 0) return rc;
    const auto& buffer = properties[0].u.buffer;
    // The reported length is capped at the buffer's capacity. Each byte is one delivery-system id,
    // widened to 32 bits.
    const std::uint32_t length = std::min<std::uint32_t>(buffer.len, sizeof buffer.data);
    systems.assign(buffer.data, buffer.data + length);
    return 0;
}

int Frontend::SetTone(fe_sec_tone_mode tone) { return m_calls.IoctlValue(m_fd, FE_SET_TONE, tone); }

int Frontend::SetVoltage(fe_sec_voltage voltage) {
    return m_calls.IoctlValue(m_fd, FE_SET_VOLTAGE, voltage);
}

int Frontend::SendDiseqc(const dvb_diseqc_master_cmd& command) {
    // Copied because the ioctl takes a non-const pointer.
    dvb_diseqc_master_cmd copy = command;
    return m_calls.Ioctl(m_fd, FE_DISEQC_SEND_MASTER_CMD, &copy);
}

int Frontend::Tune(std::uint32_t ifKHz, std::uint32_t symbolRate) {
    std::vector<dtv_property> properties = TuneProperties(ifKHz, symbolRate);
    return Properties(m_calls, m_fd, FE_SET_PROPERTY, properties);
}

int Frontend::WaitForLock(Clock& clock, int timeoutMs, TuneOutcome& outcome) {
    // The deadline is fixed once. Each poll gets only the time left, clamped at zero, so a late
    // poll returns at once.
    const std::int64_t deadline = clock.NowMs() + timeoutMs;
    for (int events = 0; events < kMaxEventsPerTune; ++events) {
        const int left = static_cast<int>(std::max<std::int64_t>(0, deadline - clock.NowMs()));
        const int ready = m_calls.Poll(m_fd, left);
        if (ready < 0) return ready;
        // A poll that times out ends the wait, and the current status decides the outcome.
        if (ready == 0) break;
        dvb_frontend_event event{};
        const int rc = m_calls.Ioctl(m_fd, FE_GET_EVENT, &event);
        // These errors mean events were lost. The loop polls again, and the retry still counts
        // toward kMaxEventsPerTune.
        if (rc == -EWOULDBLOCK || rc == -EOVERFLOW) continue;  // lost events: look again
        if (rc < 0) return rc;
        // Events with neither bit set, such as the empty one each tune queues first, are skipped.
        // When both bits are set, lock wins.
        if ((event.status & (FE_HAS_LOCK | FE_TIMEDOUT)) != 0) {
            outcome = (event.status & FE_HAS_LOCK) != 0 ? TuneOutcome::Locked : TuneOutcome::NoCarrier;
            return 0;
        }
    }
    // No decisive event in time: the status as it stands has the last word.
    std::uint32_t status = 0;
    const int rc = ReadStatus(status);
    if (rc < 0) return rc;
    if ((status & FE_HAS_LOCK) != 0) outcome = TuneOutcome::Locked;
    else outcome = (status & FE_TIMEDOUT) != 0 ? TuneOutcome::NoCarrier : TuneOutcome::NoAnswer;
    return 0;
}

int Frontend::ReadBack(Reading& reading) {
    // The fixed indexes below depend on the order of kReadBackCommands.
    std::vector<dtv_property> properties(kReadBackCommands.size());
    for (std::size_t i = 0; i < properties.size(); ++i) properties[i].cmd = kReadBackCommands[i];
    const int rc = GetProperties(properties);
    if (rc < 0) return rc;
    reading.ifKHz = properties[0].u.data;
    reading.symbolRate = properties[1].u.data;
    reading.system = properties[2].u.data;
    reading.modulation = properties[3].u.data;
    reading.fec = properties[4].u.data;
    return 0;
}

int Frontend::ReadStatus(std::uint32_t& status) {
    fe_status_t raw{};
    const int rc = m_calls.Ioctl(m_fd, FE_READ_STATUS, &raw);
    // status is written even when the call fails; raw starts at zero.
    status = static_cast<std::uint32_t>(raw);
    return rc < 0 ? rc : 0;
}

int Frontend::GetProperties(std::vector<dtv_property>& properties) {
    return Properties(m_calls, m_fd, FE_GET_PROPERTY, properties);
}

}  // namespace veltra::linuxdvb
