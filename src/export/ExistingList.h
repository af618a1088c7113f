// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace veltra {

// The most of a satellites list an update reads. The update holds the list about three times
// at once (its bytes, the new bytes, the bytes on their way to the disk), so this keeps it
// under 2 GB of memory, which any machine that runs the tool has; real lists are under 1 MB.
inline constexpr std::uintmax_t kMaxListBytes = 512u * 1024u * 1024u;

// What an xml-standard export finds at the path it is about to write.
enum class ExistingKind {
    Nothing,  // no file, an empty one, or no regular file (the write itself judges those)
    Text,     // a file that is no markup: replaced as any file is
    Xml,      // a well-formed document with another root: replaced as any file is
    List,     // a satellites list: updated
    Refused,  // a file that must be left as it is; `reason` says why
};

struct ExistingFile {
    ExistingKind kind = ExistingKind::Nothing;
    std::string bytes;   // the whole file, for a list
    std::string reason;  // for a refused file, to follow its path
};

// True when the text begins as an XML document or a satellites list does: after a byte-order
// mark and blanks, "<?xml", "<!--", "<!DOCTYPE" or a root tag named "satellites" (with or
// without a prefix). A file that begins so but does not parse is a damaged list, never one
// to replace.
bool BeginsLikeXml(std::string_view text);

ExistingFile ReadExistingFile(const std::filesystem::path& path);

// Before an update reads `path`: when a run killed while writing it in place left a copy of
// its old content and the file is no whole document any more, the copy is put back. What to
// tell the person about it; nothing when there was no such copy.
std::optional<std::string> RestoreCutFile(const std::filesystem::path& path);

}  // namespace veltra
