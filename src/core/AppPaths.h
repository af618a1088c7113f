#pragma once

#include <filesystem>

namespace veltra {

// Where the tool's files live, resolved once at start-up and passed to whoever needs them, so
// tests point everything at a temporary folder.
struct AppPaths {
    std::filesystem::path programDir;     // folder of the executable
    std::filesystem::path configFile;     // config.ini
    std::filesystem::path logFile;        // zuredoz.log
    std::filesystem::path templateFile;   // Profile/satellites.xml, only ever read
    std::filesystem::path tempDir;        // Temp/, holds the XML pass file 1.xml
};

}  // namespace veltra
