// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tuner/linuxdvb/SystemCalls.h"

namespace veltra::linuxdvb {

// A frontend that offers DVB-S or DVB-S2, or one that could not be asked (busy, or not ours
// to open), which is listed all the same so that Start can say why it cannot be used.
struct FrontendDevice {
    std::string path;
    int adapter = 0;
    int frontend = 0;
    std::string name;     // the driver's name and "(adapter N, frontend M)"
    int openError = 0;    // minus the error number of the listing's open; 0 when it opened
};

// The folder of the frontends: VELTRA_DVB_ROOT, or /dev/dvb.
std::filesystem::path DvbRoot();

// Every adapterN/frontendM under `root`, whatever its file type, by adapter and frontend
// number, that is a satellite frontend or could not be opened to tell.
std::vector<FrontendDevice> FindFrontends(SystemCalls& calls, const std::filesystem::path& root);

// The name listed for a frontend: "<driver's name> (adapter N, frontend M)".
std::string FrontendName(const std::string& driverName, int adapter, int frontend);

}  // namespace veltra::linuxdvb
