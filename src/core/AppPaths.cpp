// SPDX-License-Identifier: MIT
#include "core/AppPaths.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#ifndef VELTRA_INSTALL_DATADIR
#define VELTRA_INSTALL_DATADIR ""
#endif
#ifndef VELTRA_SOURCE_DATADIR
#define VELTRA_SOURCE_DATADIR ""
#endif

namespace veltra {
namespace fs = std::filesystem;
namespace {

constexpr const char* kToolFolder = "veltra-blindscan";
constexpr const char* kConfigName = "config.ini";
constexpr const char* kLogName = "zuredoz.log";
constexpr const char* kWindowsLog = "c:\\zuredoz.log";

fs::path ProfileTemplate(const fs::path& base) { return base / "Profile" / "satellites.xml"; }

bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// An XDG base folder: the variable when it holds an absolute path (relative ones are to be
// ignored), else the usual folder below the home folder; nothing without either.
std::optional<fs::path> XdgBase(const PathSources& s, const char* variable, const char* below) {
    const auto value = s.getEnv(variable);
    if (value && !value->empty() && fs::path(*value).is_absolute()) return fs::path(*value);
    const auto home = s.getEnv("HOME");
    if (home && !home->empty()) return fs::path(*home) / below;
    return std::nullopt;
}

fs::path ToolFolder(const PathSources& s, const char* variable, const char* below) {
    const auto base = XdgBase(s, variable, below);
    return base ? *base / kToolFolder : s.executable.parent_path();
}

// The package keeps the template straight in its data folder, as Debian keeps data files; only
// the program's own folder and the source tree have it in Profile/.
fs::path InstalledTemplate(const PathSources& s) {
    const fs::path installed = s.installDataDir / "satellites.xml";
    if (!s.installDataDir.empty() && IsFile(installed)) return installed;
    if (!s.sourceDataDir.empty() && IsFile(ProfileTemplate(s.sourceDataDir))) {
        return ProfileTemplate(s.sourceDataDir);
    }
    return installed;  // missing: loading it fails and the user is told
}

}  // namespace

EnvLookup SystemEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
}

bool CanWriteIn(const fs::path& folder) {
    static std::atomic<unsigned> serial{0};
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return false;
    const fs::path probe = folder / (".veltra-probe-" + std::to_string(serial++));
    bool created = false;
    {
        std::ofstream out(probe, std::ios::binary | std::ios::app);
        created = out.is_open();
    }
    if (created) fs::remove(probe, ec);
    return created;
}

PathSources DefaultPathSources(const fs::path& executable) {
    PathSources sources;
    sources.executable = executable;
    sources.getEnv = SystemEnvironment();
    sources.installDataDir = VELTRA_INSTALL_DATADIR;
    sources.sourceDataDir = VELTRA_SOURCE_DATADIR;
    sources.canWriteIn = CanWriteIn;
    sources.windows = VELTRA_WINDOWS_LAYOUT != 0;
    return sources;
}

AppPaths ResolveAppPaths(const PathSources& s) {
    AppPaths paths;
    paths.programDir = s.executable.parent_path();
    const fs::path& dir = paths.programDir;
    if (s.windows) {
        paths.configFile = dir / kConfigName;
        paths.logFile = kWindowsLog;
        paths.templateFile = ProfileTemplate(dir);
        paths.tempDir = dir / "Temp";
        return paths;
    }
    const bool hasProfile = IsFile(ProfileTemplate(dir));
    const bool hasConfig = IsFile(dir / kConfigName);
    // Trying the folder means creating and removing a file there: only a folder that may keep
    // the tool's files is tried, not every program folder at every start.
    const bool writable = (hasProfile || hasConfig) && s.canWriteIn(dir);
    const bool portable = hasProfile && writable;
    const bool configBeside = portable || (writable && hasConfig);
    paths.templateFile = hasProfile ? ProfileTemplate(dir) : InstalledTemplate(s);
    paths.tempDir = portable ? dir / "Temp" : ToolFolder(s, "XDG_CACHE_HOME", ".cache") / "Temp";
    paths.configFile = configBeside ? dir / kConfigName
                                    : ToolFolder(s, "XDG_CONFIG_HOME", ".config") / kConfigName;
    paths.logFile = ToolFolder(s, "XDG_STATE_HOME", ".local/state") / kLogName;
    return paths;
}

}  // namespace veltra
