// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace veltra {

// Opens `path` for writing with `mode`; the file system as the replace sees it. Tests stand in
// a folder that lets nothing new be created.
using OpenForWriting =
    std::function<void(std::ofstream& out, const std::filesystem::path& path, std::ios::openmode mode)>;

// Writes `target` through a temporary file in the same folder that is synced to the disk and
// then replaces it, so a failure at any step leaves the previous file as it was and no
// half-written file behind; temporary files that a killed earlier run left there go. The
// replacement keeps the old file's owner, group and mode. A link, even one that points to
// nothing yet, is written through: the file it names is replaced and the link stays.
// Where the folder lets no new file be created, or the replacement could not be given the old
// owner, but the target exists and may be written, the content is made whole first and then
// written over the target in place, with the old content kept as a copy until the new one is
// on the disk and put back on any failure. A target that exists but may not be written (no
// write bit for its owner, even for root; a folder; anything but a regular file) is refused.
// `write` returns false to abandon the file; it may be called twice.
bool ReplaceFileWith(const std::filesystem::path& target,
                     const std::function<bool(std::ostream&)>& write);
bool ReplaceFileWith(const std::filesystem::path& target,
                     const std::function<bool(std::ostream&)>& write, const OpenForWriting& open);

// Why the last ReplaceFileWith on this thread failed: the path and the system's reason.
const std::string& LastReplaceFailure();

// Where the in-place write keeps a copy of the old content until the new one is on the disk
// (the user's own folder of the tool); the system's temporary folder until it is set. Files
// written below it are the tool's scratch files and are not synced.
void SetReplaceBackupFolder(const std::filesystem::path& folder);

// The copy of `target`'s old content that a run killed during its write in place left in the
// backup folder (the newest, when several did); nothing when no run that has ended left one.
std::optional<std::filesystem::path> LeftBackupOf(const std::filesystem::path& target);

}  // namespace veltra
