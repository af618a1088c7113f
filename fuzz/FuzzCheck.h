// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace veltra::fuzz {

// An invariant the input broke: reported and turned into a crash, which is what the fuzzer
// keeps and minimises.
[[noreturn]] inline void Broken(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "invariant broken: %s %s\n", what, detail.c_str());
    std::abort();
}

inline void Check(bool holds, const char* what, const std::string& detail = {}) {
    if (!holds) Broken(what, detail);
}

// A folder of this process's own for the files an input is written to; on a memory file
// system where there is one, since every input writes its files anew.
// Removed when the process ends normally.
inline const std::filesystem::path& ScratchDir() {
    struct Dir {
        Dir() {
            std::error_code ec;
            const std::filesystem::path shm = "/dev/shm";
            const auto base = std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
            path = base / ("veltra-fuzz-" + std::to_string(::getpid()));
            std::filesystem::create_directories(path, ec);
        }
        ~Dir() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
        std::filesystem::path path;
    };
    static const Dir dir;
    return dir.path;
}

}  // namespace veltra::fuzz
