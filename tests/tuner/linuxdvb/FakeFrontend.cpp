// SPDX-License-Identifier: MIT
#include "tuner/linuxdvb/FakeFrontend.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tuner/sim/MeasurementNoise.h"

namespace veltra::test {
namespace {

constexpr std::uint32_t kMinKHz = 950000;
constexpr std::uint32_t kMaxKHz = 2150000;
constexpr std::uint32_t kMinRate = 1000000;
constexpr std::uint32_t kMaxRate = 45000000;
// The status a locked tune reports; a tune that finds nothing reports FE_TIMEDOUT instead.
constexpr std::uint32_t kLockBits = FE_HAS_SIGNAL | FE_HAS_CARRIER | FE_HAS_VITERBI | FE_HAS_SYNC | FE_HAS_LOCK;

struct Named {
    std::uint32_t value;
    const char* name;
};

constexpr Named kCommandNames[] = {
    {DTV_CLEAR, "CLEAR"},         {DTV_TUNE, "TUNE"},           {DTV_DELIVERY_SYSTEM, "SYSTEM"},
    {DTV_FREQUENCY, "FREQUENCY"}, {DTV_SYMBOL_RATE, "RATE"},    {DTV_INNER_FEC, "FEC"},
    {DTV_INVERSION, "INVERSION"}, {DTV_MODULATION, "MODULATION"}, {DTV_ROLLOFF, "ROLLOFF"},
    {DTV_PILOT, "PILOT"},
};

// Names a property command for the journal; a command not in kCommandNames shows as "?".
const char* NameOf(std::uint32_t command) {
    for (const Named& n : kCommandNames) {
        if (n.value == command) return n.name;
    }
    return "?";
}

// The kernel's codes of what the satellite sends, by our model's enumerations' order.
constexpr std::uint32_t kModulations[] = {QPSK, QPSK, PSK_8, QAM_16, APSK_16, APSK_32};
// (1/4 and 1/3 have no code in this kernel API: they read back as automatic.)
constexpr std::uint32_t kCodeRates[] = {FEC_AUTO, FEC_AUTO, FEC_AUTO, FEC_2_5, FEC_1_2,
                                        FEC_3_5,  FEC_2_3, FEC_3_4, FEC_4_5, FEC_5_6,
                                        FEC_6_7,  FEC_7_8, FEC_8_9, FEC_9_10, FEC_NONE};

bool Horizontal(sim::Polarization p) {
    // Circular-left counts as horizontal, so it is reached at 18 V like horizontal.
    return p == sim::Polarization::Horizontal || p == sim::Polarization::CircularLeft;
}

// Upper-case byte pairs separated by single spaces, with no leading space: {0xE0, 0x10} gives "E0
// 10"; part holds a space, two digits and the terminator.
std::string Hex(const std::uint8_t* bytes, int length) {
    std::string text;
    char part[4];
    for (int i = 0; i < length; ++i) {
        std::snprintf(part, sizeof part, i == 0 ? "%02X" : " %02X", bytes[i]);
        text += part;
    }
    return text;
}

dvb_frontend_info InfoOf(const FakeFrontendConfig& config) {
    dvb_frontend_info info{};
    std::snprintf(info.name, sizeof info.name, "%s", config.name.c_str());
    const auto& systems = config.deliverySystems;
    // Reports FE_QPSK when SYS_DVBS2 is among the configured systems and FE_OFDM otherwise;
    // snprintf cuts a name too long for info.name.
    info.type = std::count(systems.begin(), systems.end(), SYS_DVBS2) != 0 ? FE_QPSK : FE_OFDM;
    info.frequency_min = kMinKHz;
    info.frequency_max = kMaxKHz;
    info.symbol_rate_min = kMinRate;
    info.symbol_rate_max = kMaxRate;
    return info;
}

}  // namespace

struct FakeFrontends::State {
    std::string path;
    FakeFrontendConfig config;
    bool writerOpen = false;
    bool removed = false;
    int tunes = 0;
    int locks = 0;
    std::uint32_t system = SYS_DVBS2;
    std::uint32_t frequencyKHz = 0;
    std::uint32_t symbolRate = 0;
    fe_sec_voltage voltage = SEC_VOLTAGE_OFF;
    fe_sec_tone_mode tone = SEC_TONE_OFF;
    int input = 0;
    std::deque<Event> events;
    std::uint32_t status = 0;
    std::int64_t statusDueMs = 0;
    // Points at a carrier inside config.dish; it stays valid because the State sits behind a
    // unique_ptr and its config is not replaced after Add.
    const sim::Carrier* locked = nullptr;
    std::uint32_t lockedIfKHz = 0;
    // Set when this lock is the scripted lockLostAtLock one; the next FE_GET_PROPERTY drops the
    // lock before reading.
    bool lostBeforeReadBack = false;
};

sim::Dish DishWith(sim::Satellite satellite) {
    sim::Dish dish;
    dish.lnb = sim::Lnb::Universal();
    dish.inputs[0] = std::move(satellite);
    return dish;
}

FakeFrontends::FakeFrontends() = default;
FakeFrontends::~FakeFrontends() = default;

void FakeFrontends::Add(const std::string& path, FakeFrontendConfig config) {
    const std::lock_guard lock(m_mutex);
    // A second Add for the same path is ignored and keeps the first configuration and state.
    if (m_frontends.count(path) != 0) return;
    auto state = std::make_unique<State>();
    state->path = path;
    state->config = std::move(config);
    m_frontends[path] = std::move(state);
}

int FakeFrontends::Open(const std::string& path, int flags) {
    int fd = 0;
    {
        const std::lock_guard lock(m_mutex);
        // The number is taken under the lock and used even if the open then fails, so descriptor
        // numbers are never reused.
        fd = m_nextFd++;
    }
    return OpenAs(path, flags, fd);
}

int FakeFrontends::OpenAs(const std::string& path, int flags, int fd) {
    const std::lock_guard lock(m_mutex);
    const auto it = m_frontends.find(path);
    if (it == m_frontends.end()) return -ENOENT;
    State& s = *it->second;
    const bool writable = (flags & O_ACCMODE) == O_RDWR;
    // Journalled before any check, so refused opens appear in the journal too.
    m_journal.push_back("open " + path + (writable ? " rw" : " ro"));
    // Checks run in this order: a removed frontend gives ENODEV even when access is denied or it
    // is busy.
    if (s.removed) return -ENODEV;
    if (s.config.faults.accessDenied) return -EACCES;
    // Only one read-write descriptor at a time; read-only opens are never limited.
    if (writable && (s.writerOpen || s.config.faults.busy)) return -EBUSY;
    if (writable) s.writerOpen = true;
    m_descriptors[fd] = {&s, writable};
    return fd;
}

bool FakeFrontends::Knows(int fd) const {
    const std::lock_guard lock(m_mutex);
    return m_descriptors.count(fd) != 0;
}

int FakeFrontends::Close(int fd) {
    const std::lock_guard lock(m_mutex);
    const auto it = m_descriptors.find(fd);
    if (it == m_descriptors.end()) return -EBADF;
    // Closing the writer frees the slot for the next read-write open.
    if (it->second.writable) it->second.state->writerOpen = false;
    m_journal.push_back("close " + it->second.state->path);
    m_descriptors.erase(it);
    return 0;
}

// The caller must already hold m_mutex.
FakeFrontends::Descriptor* FakeFrontends::Find(int fd) {
    const auto it = m_descriptors.find(fd);
    return it == m_descriptors.end() ? nullptr : &it->second;
}

std::int64_t FakeFrontends::Now(const State& s) const {
    // Without a clock the time is always 0, so every due time is 0 or less and counts as already
    // reached: the frontend answers at once.
    return s.config.timing.clock != nullptr ? s.config.timing.clock->NowMs() : 0;
}

void FakeFrontends::Note(std::string line) { m_journal.push_back(std::move(line)); }

int FakeFrontends::Ioctl(int fd, unsigned long request, void* argument) {
    const std::lock_guard lock(m_mutex);
    Descriptor* d = Find(fd);
    if (d == nullptr) return -EBADF;
    State& s = *d->state;
    // Checked after the descriptor lookup, so an unknown descriptor still gets EBADF after
    // removal.
    if (s.removed) return -ENODEV;
    switch (request) {
        case FE_GET_INFO: {
            const dvb_frontend_info info = InfoOf(s.config);
            std::memcpy(argument, &info, sizeof info);
            return 0;
        }
        case FE_READ_STATUS: {
            // The status stays 0 until its due time, as a lock or timeout takes that long.
            const auto status = static_cast<fe_status_t>(Now(s) >= s.statusDueMs ? s.status : 0);
            std::memcpy(argument, &status, sizeof status);
            return 0;
        }
        case FE_GET_EVENT: {
            if (s.events.empty() || s.events.front().dueMs > Now(s)) return -EWOULDBLOCK;
            dvb_frontend_event event{};
            event.status = static_cast<fe_status_t>(s.events.front().status);
            s.events.pop_front();
            std::memcpy(argument, &event, sizeof event);
            return 0;
        }
        case FE_GET_PROPERTY:
            return GetProperties(s, *static_cast<dtv_properties*>(argument));
        case FE_SET_PROPERTY:
            if (!d->writable) return -EPERM;
            return SetProperties(s, *static_cast<dtv_properties*>(argument));
        case FE_DISEQC_SEND_MASTER_CMD: {
            if (!d->writable) return -EPERM;
            const auto& cmd = *static_cast<const dvb_diseqc_master_cmd*>(argument);
            // Messages of 3 to 6 bytes are accepted; any other length is rejected before it is
            // journalled.
            if (cmd.msg_len < 3 || cmd.msg_len > 6) return -EINVAL;
            Note("FE_DISEQC_SEND_MASTER_CMD " + Hex(cmd.msg, cmd.msg_len));
            // Bits 2 and 3 of the fourth byte pick the input: a fourth byte of 0xF4 gives (0xF4 >>
            // 2) & 3 = 1.
            if (cmd.msg_len >= 4 && cmd.msg[2] == 0x38) s.input = (cmd.msg[3] >> 2) & 3;
            DropLock(s);
            return 0;
        }
        default:
            return -ENOTTY;
    }
}

int FakeFrontends::IoctlValue(int fd, unsigned long request, unsigned long value) {
    const std::lock_guard lock(m_mutex);
    Descriptor* d = Find(fd);
    if (d == nullptr) return -EBADF;
    State& s = *d->state;
    if (s.removed) return -ENODEV;
    if (!d->writable) return -EPERM;
    // Relies on the kernel's enum order (tone on 0, off 1; voltage 13 V 0, 18 V 1, off 2), which
    // also lets names[value] index by value.
    if (request == FE_SET_TONE && value <= SEC_TONE_OFF) {
        s.tone = static_cast<fe_sec_tone_mode>(value);
        Note(std::string("FE_SET_TONE ") + (s.tone == SEC_TONE_ON ? "on" : "off"));
    } else if (request == FE_SET_VOLTAGE && value <= SEC_VOLTAGE_OFF) {
        s.voltage = static_cast<fe_sec_voltage>(value);
        const char* names[] = {"13", "18", "off"};
        Note(std::string("FE_SET_VOLTAGE ") + names[value]);
    } else {
        // An out-of-range value of a known request gives EINVAL; any other request gives ENOTTY.
        return request == FE_SET_TONE || request == FE_SET_VOLTAGE ? -EINVAL : -ENOTTY;
    }
    // Any accepted change drops the lock, even one that sets the same value again.
    DropLock(s);
    return 0;
}

// statusDueMs is left as it is, but with status 0 a read reports nothing.
void FakeFrontends::DropLock(State& s) {
    s.events.clear();
    s.status = 0;
    s.locked = nullptr;
}

int FakeFrontends::SetProperties(State& s, dtv_properties& list) {
    // The list is journalled in full before any entry is applied, so a list rejected part-way
    // still shows; entries applied before a failing one keep their effect.
    if (list.num == 0 || list.num > DTV_IOCTL_MAX_MSGS) return -EINVAL;
    std::string line = "FE_SET_PROPERTY";
    for (std::uint32_t i = 0; i < list.num; ++i) {
        const dtv_property& p = list.props[i];
        line += std::string(" ") + NameOf(p.cmd);
        if (p.cmd != DTV_CLEAR && p.cmd != DTV_TUNE) line += "=" + std::to_string(p.u.data);
    }
    Note(line);
    for (std::uint32_t i = 0; i < list.num; ++i) {
        const dtv_property& p = list.props[i];
        switch (p.cmd) {
            // Clears frequency and rate but keeps the delivery system.
            case DTV_CLEAR: s.frequencyKHz = 0; s.symbolRate = 0; break;
            case DTV_DELIVERY_SYSTEM: {
                const auto& known = s.config.deliverySystems;
                if (std::find(known.begin(), known.end(), p.u.data) == known.end()) return -EINVAL;
                s.system = p.u.data;
                break;
            }
            case DTV_FREQUENCY: s.frequencyKHz = p.u.data; break;
            case DTV_SYMBOL_RATE: s.symbolRate = p.u.data; break;
            case DTV_TUNE: {
                const int rc = TuneNow(s);
                if (rc < 0) return rc;
                break;
            }
            // Other commands such as FEC or inversion are accepted and ignored.
            default: break;
        }
    }
    return 0;
}

int FakeFrontends::TuneNow(State& s) {
    const FakeFaults& faults = s.config.faults;
    // Counted before the fault checks, so removedAtTune and ioErrorAtTune count every tune,
    // including ones that fail.
    ++s.tunes;
    // From that tune on, removed stays set and every later call gets ENODEV.
    if (faults.removedAtTune != 0 && s.tunes >= faults.removedAtTune) {
        s.removed = true;
        return -ENODEV;
    }
    if (faults.ioErrorAtTune == s.tunes) return -EIO;
    // The range is checked only after the tune is counted, so a rejected tune still uses up a
    // count.
    if (s.frequencyKHz < kMinKHz || s.frequencyKHz > kMaxKHz) return -EINVAL;
    if (s.symbolRate < kMinRate || s.symbolRate > kMaxRate) return -EINVAL;
    DropLock(s);
    const std::int64_t now = Now(s);
    s.events.push_back({0, now});  // the kernel's own, at every tune
    // Without a lock result only the empty event is queued and the status stays 0.
    if (faults.lockNeverComes) return 0;
    FindLock(s);
    const FakeTiming& t = s.config.timing;
    s.status = s.locked != nullptr ? kLockBits : std::uint32_t{FE_TIMEDOUT};
    // With a clock, locked results arrive after lockMs and timeouts after timeoutMs; without one,
    // both are due at 0.
    s.statusDueMs = now + (s.locked != nullptr ? t.lockMs : t.timeoutMs);
    s.events.push_back({s.status, s.statusDueMs});
    if (s.locked != nullptr) {
        ++s.locks;
        s.lostBeforeReadBack = faults.lockLostAtLock == s.locks;
    }
    return 0;
}

// The nearest carrier the dish passes on within the search window of the tuned hint.
void FakeFrontends::FindLock(State& s) {
    const auto& satellite = s.config.dish.inputs[static_cast<std::size_t>(s.input)];
    if (!satellite || s.voltage == SEC_VOLTAGE_OFF) return;
    // A hint of 27,500,000 sym/s gives a 27,500 kHz window, while 2,000,000 sym/s gives 2,000 and
    // is raised to 4,000.
    const std::int64_t window = std::max<std::int64_t>(s.symbolRate / 1000, 4000);
    const std::int64_t lof = (s.tone == SEC_TONE_ON ? s.config.dish.lnb.highLofMHz
                                                    : s.config.dish.lnb.lowLofMHz) * 1000LL;
    // Starts just past the window, so only a carrier inside it can replace it.
    std::int64_t best = window + 1;
    for (const sim::Carrier& c : satellite->carriers) {
        // Voltage 18 V passes horizontal carriers, and any other voltage that reaches here passes
        // vertical ones.
        if (Horizontal(c.polarization) != (s.voltage == SEC_VOLTAGE_18)) continue;
        if (c.symbolRate * 2 < s.symbolRate || c.symbolRate > s.symbolRate * 2ull) continue;
        // The LOF is in MHz and scaled to kHz; abs covers carriers on either side of it:
        // 11,000,000 kHz with a LOF of 9,750 MHz gives an IF of 1,250,000 kHz.
        const std::int64_t ifKHz = std::abs(c.frequencyKHz - lof);
        const std::int64_t distance = std::abs(ifKHz - std::int64_t{s.frequencyKHz});
        // The strict comparison keeps the first carrier found when two are equally near.
        if (distance <= window && distance < best) {
            best = distance;
            s.locked = &c;
            s.lockedIfKHz = static_cast<std::uint32_t>(ifKHz);
        }
    }
}

int FakeFrontends::GetProperties(State& s, dtv_properties& list) {
    if (list.num == 0 || list.num > DTV_IOCTL_MAX_MSGS) return -EINVAL;
    // The scripted loss takes effect once, before the first read after that lock, so the read
    // reports the tuned values.
    if (s.lostBeforeReadBack) {
        s.lostBeforeReadBack = false;
        DropLock(s);
    }
    for (std::uint32_t i = 0; i < list.num; ++i) {
        const int rc = ReadBack(s, list.props[i]);
        if (rc < 0) return rc;
    }
    return 0;
}

int FakeFrontends::ReadBack(State& s, dtv_property& p) {
    if (p.cmd == DTV_ENUM_DELSYS) {
        const auto& systems = s.config.deliverySystems;
        // At most 32 systems are copied into the reply.
        p.u.buffer.len = static_cast<std::uint32_t>(std::min<std::size_t>(systems.size(), 32));
        std::copy_n(systems.begin(), p.u.buffer.len, p.u.buffer.data);
        return 0;
    }
    // Without a lock the demodulator has nothing to report but what it was told.
    const sim::Carrier* c = s.locked;
    // Unlocked, the read-back is the tuned frequency and rate.
    sim::Measurement measured{s.frequencyKHz, s.symbolRate};
    if (c != nullptr) {
        const sim::MeasurementError error{s.config.maxFrequencyErrorKHz, c->symbolRate / 1000, 1};
        measured = sim::Measure(error, static_cast<std::uint64_t>(s.tunes), *c, s.lockedIfKHz);
    }
    switch (p.cmd) {
        case DTV_FREQUENCY: p.u.data = measured.ifKHz; return 0;
        case DTV_SYMBOL_RATE: p.u.data = measured.symbolRateSps; return 0;
        case DTV_DELIVERY_SYSTEM:
            p.u.data = c == nullptr                              ? s.system
                       : c->system == sim::DeliverySystem::DvbS ? std::uint32_t{SYS_DVBS}
                                                                : std::uint32_t{SYS_DVBS2};
            return 0;
        case DTV_MODULATION:
            // The carrier's enumeration value indexes the table, so its order must match the
            // model's enumerations.
            p.u.data = c == nullptr ? std::uint32_t{QPSK} : kModulations[static_cast<int>(c->modulation)];
            return 0;
        case DTV_INNER_FEC:
            p.u.data = c == nullptr ? std::uint32_t{FEC_AUTO} : kCodeRates[static_cast<int>(c->fec)];
            return 0;
        default:
            // An unsupported command fails the whole list in GetProperties, though earlier entries
            // were already filled in.
            return -EINVAL;
    }
}

int FakeFrontends::Poll(int fd, int timeoutMs) {
    Clock* clock = nullptr;
    std::int64_t waitMs = 0;
    {
        const std::lock_guard lock(m_mutex);
        Descriptor* d = Find(fd);
        if (d == nullptr) return -EBADF;
        State& s = *d->state;
        if (s.removed) return -ENODEV;
        clock = s.config.timing.clock;
        // With no event queued, Poll waits the full timeout; otherwise it waits until the first
        // event is due, never longer than the timeout: event at 1,200 ms, now 1,000, timeout 2,000
        // gives 200 ms.
        const std::int64_t due = s.events.empty() ? Now(s) + timeoutMs : s.events.front().dueMs;
        waitMs = std::clamp<std::int64_t>(due - Now(s), 0, timeoutMs);
    }
    // Sleeps without the lock, so other calls can run meanwhile; the descriptor is looked up again
    // afterwards, as it may have been closed.
    if (clock != nullptr && waitMs > 0) clock->SleepMs(waitMs);
    const std::lock_guard lock(m_mutex);
    Descriptor* d = Find(fd);
    if (d == nullptr) return -EBADF;
    const State& s = *d->state;
    // Returns 1 only when the first queued event is due; the event stays queued for FE_GET_EVENT.
    return !s.events.empty() && s.events.front().dueMs <= Now(s) ? 1 : 0;
}

std::vector<std::string> FakeFrontends::Journal() const {
    const std::lock_guard lock(m_mutex);
    // A copy, so callers can read it while the frontends keep journalling.
    return m_journal;
}

int FakeFrontends::Tunes() const {
    const std::lock_guard lock(m_mutex);
    int tunes = 0;
    // Sums the tunes of every frontend, failed tunes included.
    for (const auto& [path, state] : m_frontends) tunes += state->tunes;
    return tunes;
}

int FakeFrontends::OpenDescriptors() const {
    const std::lock_guard lock(m_mutex);
    return static_cast<int>(m_descriptors.size());
}

}  // namespace veltra::test
