// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace veltra {

// Where the tool's files live, resolved once at start-up and passed to whoever needs them, so
// tests point everything at a temporary folder.
struct AppPaths {
    std::filesystem::path programDir;     // folder of the executable
    std::filesystem::path configFile;     // config.ini
    std::filesystem::path logFile;        // zuredoz.log
    std::filesystem::path templateFile;   // satellites.xml, only ever read
    std::filesystem::path tempDir;        // Temp/, holds the XML pass file 1.xml
};

// An environment variable's value; nothing when it is unset.
using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;

// What the resolution looks at; every part can be replaced so tests need no real environment.
struct PathSources {
    std::filesystem::path executable;      // full path of the running program
    EnvLookup getEnv;                      // the process environment by default
    std::filesystem::path installDataDir;  // <prefix>/share/veltra-blindscan, set at build time
    std::filesystem::path sourceDataDir;   // resources/ of the source tree, for build folders
    std::function<bool(const std::filesystem::path&)> canWriteIn;  // may we create files there?
    bool windows = false;                  // Windows keeps every file beside the program
};

// The defaults of this build: the real environment, the configured folders, a write probe.
PathSources DefaultPathSources(const std::filesystem::path& executable);

// On Windows, and in a portable folder (one whose Profile/satellites.xml sits beside the
// program and that we may write), everything lives beside the program. Otherwise the template
// comes from the installed data folder (or the source tree when running from a build folder),
// Temp/ from the per-user cache folder, config.ini from the per-user config folder and the log
// from the per-user state folder, each in a folder of the tool's own.
AppPaths ResolveAppPaths(const PathSources& sources);
inline AppPaths ResolveAppPaths(const std::filesystem::path& executable) {
    return ResolveAppPaths(DefaultPathSources(executable));
}

EnvLookup SystemEnvironment();
// True when a file can be created in `folder` (tried, then removed).
bool CanWriteIn(const std::filesystem::path& folder);

}  // namespace veltra
