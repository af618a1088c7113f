// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "tuner/linuxdvb/SystemCalls.h"

namespace veltra::linuxdvb {
namespace {

// Turns a failed call's -1 into minus errno, so errors reach callers as negative numbers.
int Result(int rc) { return rc < 0 ? -errno : rc; }

class PosixSystemCalls final : public SystemCalls {
public:
    int Open(const std::string& path, int flags) override {
        // O_CLOEXEC keeps the descriptor out of programs this process executes.
        return Result(::open(path.c_str(), flags | O_CLOEXEC));
    }
    int Ioctl(int fd, unsigned long request, void* argument) override {
        int rc = 0;
        // The call is retried while a signal interrupts it, so EINTR never reaches the caller.
        do rc = ::ioctl(fd, request, argument);
        while (rc < 0 && errno == EINTR);
        return Result(rc);
    }
    int IoctlValue(int fd, unsigned long request, unsigned long value) override {
        int rc = 0;
        do rc = ::ioctl(fd, request, value);
        while (rc < 0 && errno == EINTR);
        return Result(rc);
    }
    int Poll(int fd, int timeoutMs) override {
        // Waits only for priority data, which is how a frontend signals events.
        pollfd entry{fd, POLLPRI, 0};
        const int rc = ::poll(&entry, 1, timeoutMs);
        if (rc < 0) return errno == EINTR ? 0 : -errno;
        if (rc == 0) return 0;
        if ((entry.revents & POLLNVAL) != 0) return -EBADF;
        // An error or hangup reads as -ENODEV, the code the tuner takes for a frontend that has
        // gone.
        if ((entry.revents & (POLLERR | POLLHUP)) != 0) return -ENODEV;
        return 1;
    }
    int Close(int fd) override { return Result(::close(fd)); }
};

}  // namespace

SystemCalls& RealSystemCalls() {
    // There is one instance, built on first use, and its initialisation is thread-safe.
    static PosixSystemCalls calls;
    return calls;
}

}  // namespace veltra::linuxdvb
