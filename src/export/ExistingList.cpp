// SPDX-License-Identifier: MIT
#include "export/ExistingList.h"

#include <cerrno>
#include <fstream>
#include <new>
#include <system_error>

#include "core/FileTarget.h"
#include "core/Utf8Path.h"
#include "export/FileReplace.h"
#include "export/TemplateText.h"
#include "export/XmlCheck.h"

namespace veltra {
namespace fs = std::filesystem;
namespace {

// Only this much of the file is read first to decide whether it looks like markup, so a large file
// that does not is judged Text without being read whole or meeting the size limit.
constexpr std::size_t kHeadBytes = 4096;
constexpr std::string_view kListRoot = "satellites";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The name of the tag that begins `text` (past its '<').
std::string_view TagName(std::string_view text) {
    // Starts at 1 to skip the '<'; the name ends at a blank, '>' or '/', so "<sat:satellites
    // xmlns=...>" gives "sat:satellites" and a lone "<" gives an empty name.
    std::size_t end = 1;
    while (end < text.size() && !IsBlank(text[end]) && text[end] != '>' && text[end] != '/') ++end;
    return text.substr(1, end - 1);
}

// Unprefixed, only the bare name "satellites" matches; prefixed, only a name whose part after the
// last colon is "satellites" matches, such as "x:satellites". A name with a colon never counts as
// unprefixed.
bool IsListRoot(std::string_view name, bool prefixed) {
    const std::size_t colon = name.rfind(':');
    if (colon == std::string_view::npos) return !prefixed && name == kListRoot;
    return prefixed && name.substr(colon + 1) == kListRoot;
}

// Every refusal ends with the same tail, so the person always learns that the file was not
// touched; the bytes stay empty.
ExistingFile Refuse(std::string reason) {
    return {ExistingKind::Refused, {}, reason + "; the file was left as it is"};
}

// The parser's reason with the line it names; a system parser that names none (wine's) gives
// no line rather than a "line 0".
std::string NotParsedReason(const XmlVerdict& verdict) {
    const std::string line = verdict.line > 0 ? "line " + std::to_string(verdict.line) + ": " : "";
    return "it does not parse as XML (" + line + verdict.reason + ")";
}

// The strict parser's verdict, and the root's name it found.
ExistingFile Judge(std::string bytes) {
    const XmlVerdict verdict = CheckXmlDocument(bytes);
    // A limit the parser reports is checked before well-formedness, and its text is used as the
    // whole reason.
    if (!verdict.limit.empty()) return Refuse(verdict.limit);
    if (!verdict.wellFormed) return Refuse(NotParsedReason(verdict));
    const std::string& root = verdict.rootName;
    // Only a bare satellites root keeps the bytes, moved in for the update; any other well-formed
    // root is Xml, whose bytes are dropped since it is replaced whole.
    if (IsListRoot(root, false)) return {ExistingKind::List, std::move(bytes), {}};
    if (IsListRoot(root, true))
        return Refuse("its root element is <" + root + ">, which receivers do not read as a satellites list");
    return {ExistingKind::Xml, {}, {}};
}

ExistingFile ReadAndJudge(const fs::path& path) {
    // The buffer is sized for a full head, then cut to what was actually read, so a 300-byte file
    // gives a 300-byte head.
    std::string head(kHeadBytes, '\0');
    {
        // errno is cleared so that SystemReason reports this open's failure; the stream closes at
        // the brace, before the whole file is read again.
        errno = 0;
        std::ifstream in(path, std::ios::binary);
        if (!in.is_open()) return Refuse("it cannot be read (" + SystemReason(errno) + ")");
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        head.resize(static_cast<std::size_t>(in.gcount()));
    }
    if (head.empty()) return {};
    if (!BeginsLikeXml(head)) return {ExistingKind::Text, {}, {}};
    std::string bytes;
    std::string reason;
    errno = 0;
    // When ReadFileBytes gives no reason of its own, errno supplies the system's; a reason it does
    // give is followed by the words about the most the tool updates.
    if (!ReadFileBytes(path, bytes, kMaxListBytes, &reason)) {
        return Refuse(reason.empty() ? "it cannot be read (" + SystemReason(errno) + ")"
                                     : reason + ", the most the tool updates");
    }
    return Judge(std::move(bytes));
}

}  // namespace

bool BeginsLikeXml(std::string_view text) {
    // After FF FE the next two bytes must be '<' and a zero byte; after FE FF they may be a zero
    // byte and '<', or '<' and a zero byte. Blanks are not skipped, and the root name is not
    // checked.
    if (text.starts_with("\xFF\xFE<") || text.starts_with("\xFE\xFF")) {  // UTF-16
        return text.substr(2).starts_with(std::string_view("<\0", 2)) ||
               text.substr(2).starts_with(std::string_view("\0<", 2));
    }
    // "\xEF\xBB\xBF  <?xml" counts: the UTF-8 mark is dropped, then the leading blanks.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    for (std::string_view start : {"<?xml", "<!--", "<!DOCTYPE"}) {
        if (text.starts_with(start)) return true;
    }
    if (!text.starts_with('<')) return false;
    const std::string_view name = TagName(text);
    // "<satellites>" and "<x:satellites>" begin like a list; "<channels>" does not, so such a file
    // is judged Text.
    return IsListRoot(name, false) || IsListRoot(name, true);
}

ExistingFile ReadExistingFile(const fs::path& path) {
    std::error_code ec;
    // A missing path, a folder, or a status that cannot be read all give Nothing, since the error
    // code is only used to keep the check from throwing.
    if (!fs::is_regular_file(path, ec)) return {};
    // A whole read of up to kMaxListBytes may run out of memory, which then becomes a refusal
    // rather than an escaping exception.
    try {
        return ReadAndJudge(path);
    } catch (const std::bad_alloc&) {
        return Refuse("there is not enough memory to read it");
    }
}

std::optional<std::string> RestoreCutFile(const fs::path& path) {
    const auto backup = LeftBackupOf(path);
    std::error_code ec;
    if (!backup || !fs::is_regular_file(path, ec)) return std::nullopt;
    // A target that parses whole (List or Xml) makes the copy stale, so it is removed without a
    // word. Text, Refused or Nothing, an emptied file among them, is restored.
    const ExistingKind now = ReadExistingFile(path).kind;
    if (now == ExistingKind::List || now == ExistingKind::Xml) {  // the killed run's write was whole
        fs::remove(*backup, ec);
        return std::nullopt;
    }
    const std::string named = Utf8FromPath(path) + " was cut short by a run that was stopped while writing it";
    std::string old;
    std::string reason;
    if (!ReadFileBytes(*backup, old, kMaxListBytes, &reason))
        return named + "; its previous content is in " + Utf8FromPath(*backup) + ", which cannot be read";
    const bool restored = ReplaceFileWith(path, [&old](std::ostream& out) {
        return bool(out.write(old.data(), static_cast<std::streamsize>(old.size())));
    });
    if (!restored) {
        return named + "; its previous content is in " + Utf8FromPath(*backup) +
               ", and putting it back failed: " + LastReplaceFailure();
    }
    // The copy is removed only once the old content is back, so a failure at any earlier step
    // leaves it for a later run.
    fs::remove(*backup, ec);
    return named + "; its previous content was put back from " + Utf8FromPath(*backup) + ".";
}

}  // namespace veltra
