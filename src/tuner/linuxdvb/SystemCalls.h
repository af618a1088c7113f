// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace veltra::linuxdvb {

// The four system calls the platform makes on a frontend, so that tests can answer them. Every
// result below 0 is minus the error number (-EBUSY, -ENODEV, ...).
class SystemCalls {
public:
    virtual ~SystemCalls() = default;

    // A descriptor, or minus the error number.
    virtual int Open(const std::string& path, int flags) = 0;
    // An ioctl whose argument points to a structure.
    virtual int Ioctl(int fd, unsigned long request, void* argument) = 0;
    // An ioctl whose argument is the value itself (FE_SET_TONE, FE_SET_VOLTAGE).
    virtual int IoctlValue(int fd, unsigned long request, unsigned long value) = 0;
    // Waits up to `timeoutMs` for a frontend event: 1 when one is pending, 0 when none came.
    virtual int Poll(int fd, int timeoutMs) = 0;
    virtual int Close(int fd) = 0;
};

// The calls of the running system.
SystemCalls& RealSystemCalls();

}  // namespace veltra::linuxdvb
