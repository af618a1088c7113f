// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

#include "settings/SettingsStore.h"
#include "tuner/linuxdvb/SweepStrategy.h"

namespace veltra::linuxdvb {

// The sweep's constants as the settings file's [LinuxDvb] section overrides them:
//   SymbolRateHints=30000,8000,2000   (kS/s, widest first)
//   MinWindowKHz=4000  ToleranceKHz=600  LockTimeoutMs=1500  LockRetries=1
// A missing, unreadable or out-of-range value keeps its default.
SweepSettings ReadSweepSettings(const std::filesystem::path& configFile);
// The same from settings read already.
SweepSettings ReadSweepSettings(SettingsStore& settings);

}  // namespace veltra::linuxdvb
