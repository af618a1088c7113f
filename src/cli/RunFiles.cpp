// SPDX-License-Identifier: MIT
#include "cli/RunFiles.h"

#include <filesystem>
#include <system_error>

#include "cli/CliSession.h"
#include "core/FileTarget.h"
#include "core/Utf8Path.h"
#include "export/ExportTexts.h"
#include "export/FileProblem.h"
#include "settings/ProfileFile.h"

namespace veltra::cli {
namespace {

// Holds a reference to the option's optional, so it lives only as long as the options it was made
// from.
struct NamedFile {
    const char* option;
    const std::optional<std::string>& path;
};

// Two outputs in one file would leave only the last one written, or mix them.
std::optional<FileRefusal> SharedFileRefusal(const CliOptions& options) {
    const NamedFile files[] = {
        {"--output", options.output}, {"--map", options.map}, {"--config", options.config}};
    // Each pair is checked once, with i < j, so the message names the earlier option first:
    // "--output and --map".
    for (std::size_t i = 0; i < std::size(files); ++i) {
        for (std::size_t j = i + 1; j < std::size(files); ++j) {
            // An option that was not given shares no file.
            if (!files[i].path || !files[j].path) continue;
            // The paths are compared by SameFile rather than by their text.
            if (!SameFile(PathFromUtf8(*files[i].path), PathFromUtf8(*files[j].path))) continue;
            return FileRefusal{std::string(files[i].option) + " and " + files[j].option +
                                   " name the same file (" + *files[j].path +
                                   "): each needs a file of its own.",
                               FailureKind::Input};
        }
    }
    return std::nullopt;
}

std::optional<FileRefusal> ConfigRefusal(const std::string& config) {
    const auto path = PathFromUtf8(config);
    // Checked before existence: a path that is no profile file is refused whether it exists or
    // not, and is never read or written.
    if (!IsProfileFile(path)) {
        return FileRefusal{config + " is no settings file: it was neither read nor changed.",
                           FailureKind::Input};
    }
    std::error_code ec;
    // An existing file is let through with no write check. When existence cannot be decided, the
    // error lands in ec, and the file is checked as one that would be created.
    if (std::filesystem::exists(path, ec)) return std::nullopt;
    if (const auto problem = FileWriteProblem(path))
        return FileRefusal{"The settings cannot be saved to " + config + ": " + *problem,
                           FailureKind::Input};
    return std::nullopt;
}

std::optional<FileRefusal> WriteRefusal(const std::string& text, const std::string& file) {
    const auto problem = FileWriteProblem(PathFromUtf8(file));
    if (!problem) return std::nullopt;
    // Kind File gives exit code 4, where the settings checks give Input and so 2.
    return FileRefusal{FileErrorText(text.c_str(), PathFromUtf8(file), problem), FailureKind::File};
}

}  // namespace

std::string MapRefusalText(const std::string& map) {
    return "Cannot write the map to \"" + map + "\".";
}

// The checks run in order (shared file, settings, list, map), and only the first refusal is
// returned.
std::optional<FileRefusal> RunFilesRefusal(const CliOptions& options) {
    if (auto refusal = SharedFileRefusal(options)) return refusal;
    if (options.config) {
        if (auto refusal = ConfigRefusal(*options.config)) return refusal;
    }
    if (options.output) {
        if (auto refusal = WriteRefusal(texts::kCreateFileError.text, *options.output)) return refusal;
    }
    if (options.map) {
        if (auto refusal = WriteRefusal(MapRefusalText(*options.map), *options.map)) return refusal;
    }
    return std::nullopt;
}

}  // namespace veltra::cli
