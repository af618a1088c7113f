// SPDX-License-Identifier: MIT
// Loaded with LD_PRELOAD into a program under test: open, ioctl, poll and close of the frontend
// files under $VELTRA_FAKE_DVB_ROOT are answered by the fake frontend, every other descriptor
// goes to the real calls. The program runs its own system-call code unchanged.
//   VELTRA_FAKE_DVB_ROOT        the folder of plain adapterN/frontendM files
//   VELTRA_FAKE_DVB_SATELLITES  a satellites.xml: the dish on input A (universal LNB)
//   VELTRA_FAKE_DVB_POSITION    the satellite's position in tenths of a degree (optional)
//   VELTRA_FAKE_DVB_FAULTS      e.g. "busy", "accessDenied", "lockNeverComes",
//                               "ioErrorAtTune=N", "lockLostAtLock=N", "removedAtTune=N"
//   VELTRA_FAKE_DVB_NAME        the name the frontend gives (optional)
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <optional>
#include <sstream>
#include <string>

#include "tuner/linuxdvb/FakeFrontend.h"

namespace {

using veltra::test::FakeFaults;
using veltra::test::FakeFrontendConfig;
using veltra::test::FakeFrontends;

template <typename Function>
Function Real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

using OpenFunction = int (*)(const char*, int, ...);
using IoctlFunction = int (*)(int, unsigned long, ...);
using PollFunction = int (*)(pollfd*, nfds_t, int);
using CloseFunction = int (*)(int);

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

FakeFaults ParseFaults(const std::string& text) {
    FakeFaults faults;
    std::istringstream words(text);
    std::string word;
    while (std::getline(words, word, ',')) {
        const auto equals = word.find('=');
        const std::string key = word.substr(0, equals);
        const int number = equals == std::string::npos ? 0 : std::atoi(word.c_str() + equals + 1);
        if (key == "busy") faults.busy = true;
        if (key == "accessDenied") faults.accessDenied = true;
        if (key == "lockNeverComes") faults.lockNeverComes = true;
        if (key == "ioErrorAtTune") faults.ioErrorAtTune = number;
        if (key == "lockLostAtLock") faults.lockLostAtLock = number;
        if (key == "removedAtTune") faults.removedAtTune = number;
    }
    return faults;
}

struct Fake {
    FakeFrontends frontends;
    FakeFrontendConfig config;
};

const std::string& Root() {
    static const std::string root = Env("VELTRA_FAKE_DVB_ROOT");
    return root;
}

// Made at the first open of a frontend (reading the satellites opens files itself, which
// must not find a fake half made); until then every call goes to the real ones.
std::atomic<Fake*> g_fake{nullptr};

Fake& TheFake() {
    static Fake* fake = [] {
        auto* f = new Fake;  // lives as long as the process: descriptors may close at exit
        const std::string position = Env("VELTRA_FAKE_DVB_POSITION");
        std::optional<std::int32_t> wanted;
        if (!position.empty()) wanted = std::atoi(position.c_str());
        auto satellite = veltra::sim::LoadSatellitesXml(Env("VELTRA_FAKE_DVB_SATELLITES"), wanted);
        if (satellite) f->config.dish = veltra::test::DishWith(std::move(satellite).Value());
        f->config.faults = ParseFaults(Env("VELTRA_FAKE_DVB_FAULTS"));
        if (const std::string name = Env("VELTRA_FAKE_DVB_NAME"); !name.empty()) f->config.name = name;
        g_fake = f;
        return f;
    }();
    return *fake;
}

// The fake's frontends, or none while no frontend was ever opened.
FakeFrontends* Frontends() {
    Fake* fake = g_fake.load();
    return fake != nullptr ? &fake->frontends : nullptr;
}

bool IsFrontendPath(const char* path) {
    const std::string& root = Root();
    if (path == nullptr || root.empty() || std::strncmp(path, root.c_str(), root.size()) != 0) {
        return false;
    }
    return std::strstr(path + root.size(), "/frontend") != nullptr;
}

int OpenFake(const char* path, int flags) {
    static const auto realOpen = Real<OpenFunction>("open");
    const int fd = realOpen(path, O_RDONLY | O_CLOEXEC);  // a real number for the fake's descriptor
    if (fd < 0) return fd;
    Fake& fake = TheFake();
    fake.frontends.Add(path, fake.config);  // kept as it is when already there
    const int rc = fake.frontends.OpenAs(path, flags, fd);
    if (rc >= 0) return fd;
    static const auto realClose = Real<CloseFunction>("close");
    realClose(fd);
    errno = -rc;
    return -1;
}

int Answer(int rc) {
    if (rc >= 0) return rc;
    errno = -rc;
    return -1;
}

// A frontend goes to the fake; any other path to `real`, with the mode a creating open carries.
int Route(OpenFunction real, const char* path, int flags, va_list arguments) {
    if (IsFrontendPath(path)) return OpenFake(path, flags);
    const int mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(arguments, int) : 0;
    return real(path, flags, mode);
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    static const auto real = Real<OpenFunction>("open");
    va_list arguments;
    va_start(arguments, flags);
    const int fd = Route(real, path, flags, arguments);
    va_end(arguments);
    return fd;
}

// The same call under its large-file name: on a 64-bit system they are one.
int open64(const char* path, int flags, ...) __attribute__((alias("open")));

int __open_2(const char* path, int flags) { return open(path, flags); }
int __open64_2(const char* path, int flags) { return open64(path, flags); }

int ioctl(int fd, unsigned long request, ...) {
    va_list arguments;
    va_start(arguments, request);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    FakeFrontends* fake = Frontends();
    if (fake == nullptr || !fake->Knows(fd)) {
        static const auto real = Real<IoctlFunction>("ioctl");
        return real(fd, request, argument);
    }
    if (request == FE_SET_TONE || request == FE_SET_VOLTAGE) {
        // The value may have come as an int: only its low 32 bits are the caller's.
        const auto value = static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(argument));
        return Answer(fake->IoctlValue(fd, request, value));
    }
    return Answer(fake->Ioctl(fd, request, argument));
}

// The C library declares the descriptors write-only; they are read here as poll reads them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
int poll(pollfd* fds, nfds_t count, int timeoutMs) {
    FakeFrontends* fake = Frontends();
    if (fake == nullptr || count != 1 || !fake->Knows(fds[0].fd)) {
        static const auto real = Real<PollFunction>("poll");
        return real(fds, count, timeoutMs);
    }
    const int rc = fake->Poll(fds[0].fd, timeoutMs);
    fds[0].revents = rc < 0 ? POLLERR : rc > 0 ? POLLPRI : 0;
    return rc != 0 ? 1 : 0;
}
#pragma GCC diagnostic pop

int close(int fd) {
    FakeFrontends* fake = Frontends();
    if (fake != nullptr && fake->Knows(fd)) fake->Close(fd);
    static const auto real = Real<CloseFunction>("close");
    return real(fd);
}

}  // extern "C"
