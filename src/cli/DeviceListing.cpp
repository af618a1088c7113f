// SPDX-License-Identifier: MIT
#include "cli/DeviceListing.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <ostream>
#include <string>

#include "cli/CliSession.h"
#include "tuner/DeviceEnumeration.h"
#include "tuner/linuxdvb/FrontendDevices.h"

namespace veltra::cli {
namespace {

// After each simulated device of the list, as the windows show it.
constexpr const char* kSimulatedMark = "  (simulated)";

struct Escape {
    char byte;
    const char* text;
};

constexpr Escape kEscapes[] = {{'\n', "\\n"}, {'\t', "\\t"}, {'\r', "\\r"}, {'\\', "\\\\"}};

// A device's name on one "index TAB name" line: a line break, a tab or a terminal's escape
// in a driver's name would break the line or the terminal, so those are written as C writes
// them ("\n", "\t", "\x1b"), and a backslash as "\\" so the text still reads one way.
std::string EscapedName(const std::string& name) {
    std::string text;
    for (const char c : name) {
        const auto* escape = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                          [c](const Escape& e) { return e.byte == c; });
        if (escape != std::end(kEscapes)) {
            text += escape->text;
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
            text += hex;
        } else {
            text += c;
        }
    }
    return text;
}

}  // namespace

int ListDevices(std::ostream& out, std::ostream& err, TunerContext& tuner) {
    DeviceList list;
    DeviceGetList(tuner, list);
    const bool frontendListed = std::any_of(list.devices.begin(), list.devices.end(), [](const DeviceRecord& d) {
        return d.platform == DevicePlatform::LinuxFrontend;
    });
    if (!frontendListed) {
        err << "No DVB frontend was found under " << linuxdvb::DvbRoot().string()
            << ": the devices below are simulated." << std::endl;
    }
    errno = 0;
    for (int i = 0; i < list.count; ++i) {
        const DeviceRecord& device = list.devices[static_cast<std::size_t>(i)];
        out << i << '\t' << EscapedName(device.name) << (device.simulated ? kSimulatedMark : "") << '\n';
    }
    out.flush();
    const int error = errno;
    if (out || error == EPIPE) return kExitOk;
    err << "The device list cannot be written to standard output: "
        << (error != 0 ? std::strerror(error) : "a write error") << "." << std::endl;
    return kExitExport;
}

}  // namespace veltra::cli
