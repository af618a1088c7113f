// SPDX-License-Identifier: MIT
#include "export/FileProblem.h"

#include <cerrno>
#include <fstream>
#include <system_error>

#include "core/FileTarget.h"
#include "core/Utf8Path.h"

namespace veltra {
namespace {

std::string Reason(std::errc code) { return std::make_error_code(code).message(); }

// What is wrong with an existing target, judged by its kind and mode alone: nothing of it is
// opened, since opening a pipe waits for a reader that may never come.
std::optional<std::string> ExistingFileProblem(const std::filesystem::path& real) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(real, ec);
    if (std::filesystem::is_directory(status)) return Reason(std::errc::is_a_directory);
    if (const auto kind = NotARegularFile(real)) return kind;
    const bool writable = (status.permissions() & std::filesystem::perms::owner_write) !=
                          std::filesystem::perms::none;
    if (std::filesystem::exists(status) && !writable) return "is read-only";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> FileWriteProblem(const std::filesystem::path& target) {
    const auto real = FileBehindLinks(target);
    if (!real) return real.Error();
    std::error_code ec;
    const std::filesystem::path folder = real->has_parent_path() ? real->parent_path() : ".";
    if (!std::filesystem::exists(folder, ec)) return Reason(std::errc::no_such_file_or_directory);
    if (!std::filesystem::is_directory(folder, ec)) return Reason(std::errc::not_a_directory);
    if (const auto problem = ExistingFileProblem(*real)) return problem;
    const bool existed = std::filesystem::exists(*real, ec);
    errno = 0;
    std::ofstream probe(*real, std::ios::binary | std::ios::app);  // app: nothing is cut off
    if (!probe.is_open()) return SystemReason(errno);
    probe.close();
    if (!existed) std::filesystem::remove(*real, ec);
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
