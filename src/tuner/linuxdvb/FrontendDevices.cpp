// SPDX-License-Identifier: MIT
#include "tuner/linuxdvb/FrontendDevices.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <optional>

#include "tuner/linuxdvb/Frontend.h"

namespace veltra::linuxdvb {
namespace {

// Stands in for the driver's name when the frontend cannot be opened or reports an empty one.
constexpr const char* kUnknownName = "DVB frontend";

// The number after `prefix` in a name such as "adapter12"; none for anything else.
std::optional<int> NumberAfter(const std::string& name, std::string_view prefix) {
    // The name must be longer than the prefix and start with it, so "adapter" alone, or
    // "frontend0" under the adapter prefix, gives none.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return {};
    int number = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, number);
    // The digits must run to the end of the name and the value must not be negative: "adapter12"
    // gives 12, while "adapter1x" and "adapter-1" give none.
    if (error != std::errc() || end != last || number < 0) return {};
    return number;
}

std::vector<std::pair<int, std::filesystem::path>> Numbered(const std::filesystem::path& folder,
                                                           std::string_view prefix) {
    std::vector<std::pair<int, std::filesystem::path>> entries;
    // A folder that cannot be read, or an error partway through the walk, ends it with what was
    // gathered so far, which may be nothing.
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (const auto number = NumberAfter(it->path().filename().string(), prefix)) {
            entries.emplace_back(*number, it->path());
        }
    }
    // The pairs sort by number, then by path, so adapter2 comes before adapter10 whatever order
    // the directory gives.
    std::sort(entries.begin(), entries.end());
    return entries;
}

bool OffersSatellite(Frontend& frontend, const FrontendInfo& info) {
    std::vector<std::uint32_t> systems;
    if (frontend.DeliverySystems(systems) < 0) return info.qpskType;  // an API before 5.5
    return std::any_of(systems.begin(), systems.end(),
                       [](std::uint32_t s) { return s == SYS_DVBS || s == SYS_DVBS2; });
}

std::optional<FrontendDevice> Examine(SystemCalls& calls, const std::filesystem::path& path,
                                      int adapter, int number) {
    FrontendDevice device{path.string(), adapter, number, {}, 0};
    Frontend frontend(calls, device.path);
    // A read-only, non-blocking open is enough to ask the driver for its info and delivery
    // systems.
    const int rc = frontend.Open(O_RDONLY | O_NONBLOCK);
    // A frontend that is busy or not ours to open is still listed, with its error kept and the
    // generic name, since its systems cannot be asked.
    if (rc == -EBUSY || rc == -EACCES || rc == -EPERM) {
        device.openError = rc;
        device.name = FrontendName(kUnknownName, adapter, number);
        return device;
    }
    FrontendInfo info;
    // Any other failure to open or read, or a frontend without DVB-S or DVB-S2, leaves it out of
    // the list.
    if (rc < 0 || frontend.ReadInfo(info) < 0 || !OffersSatellite(frontend, info)) return {};
    device.name = FrontendName(info.name.empty() ? kUnknownName : info.name, adapter, number);
    return device;
}

}  // namespace

std::filesystem::path DvbRoot() {
    const char* root = std::getenv("VELTRA_DVB_ROOT");
    // An empty VELTRA_DVB_ROOT counts as unset.
    return root != nullptr && *root != '\0' ? std::filesystem::path(root) : "/dev/dvb";
}

std::string FrontendName(const std::string& driverName, int adapter, int frontend) {
    return driverName + " (adapter " + std::to_string(adapter) + ", frontend " +
           std::to_string(frontend) + ")";
}

std::vector<FrontendDevice> FindFrontends(SystemCalls& calls, const std::filesystem::path& root) {
    std::vector<FrontendDevice> devices;
    // Devices come out by adapter, then by frontend number, so adapter0/frontend1 comes before
    // adapter1/frontend0.
    for (const auto& [adapter, folder] : Numbered(root, "adapter")) {
        for (const auto& [number, path] : Numbered(folder, "frontend")) {
            if (auto device = Examine(calls, path, adapter, number)) devices.push_back(*device);
        }
    }
    return devices;
}

}  // namespace veltra::linuxdvb
