// SPDX-License-Identifier: MIT
#include "export/FileProblem.h"

#include <cerrno>
#include <fstream>
#include <system_error>

#include "core/Utf8Path.h"

namespace veltra {
namespace {

std::string Reason(std::errc code) { return std::make_error_code(code).message(); }

// The system's reason for the open that just failed.
std::string LastReason() {
    const int code = errno;
    return code != 0 ? std::generic_category().message(code) : Reason(std::errc::io_error);
}

}  // namespace

std::optional<std::string> FileWriteProblem(const std::filesystem::path& target) {
    std::error_code ec;
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    if (!std::filesystem::exists(folder, ec)) return Reason(std::errc::no_such_file_or_directory);
    if (!std::filesystem::is_directory(folder, ec)) return Reason(std::errc::not_a_directory);
    if (std::filesystem::is_directory(target, ec)) return Reason(std::errc::is_a_directory);
    const bool existed = std::filesystem::exists(target, ec);
    errno = 0;
    std::ofstream probe(target, std::ios::binary | std::ios::app);  // app: nothing is cut off
    if (!probe.is_open()) return LastReason();
    probe.close();
    if (!existed) std::filesystem::remove(target, ec);
    return std::nullopt;
}

std::string FileErrorText(const char* text, const std::filesystem::path& target,
                          const std::optional<std::string>& reason) {
    return std::string(text) + "\n" + Utf8FromPath(target) + ": " +
           reason.value_or(Reason(std::errc::io_error));
}

std::string FailedWriteText(const char* text, const std::filesystem::path& target) {
    const int failed = errno;  // before anything else sets it
    auto reason = FileWriteProblem(target);
    if (!reason && failed != 0) reason = std::generic_category().message(failed);
    return FileErrorText(text, target, reason);
}

}  // namespace veltra
