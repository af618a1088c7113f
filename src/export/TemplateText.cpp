// SPDX-License-Identifier: MIT
#include "export/TemplateText.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/InputLimits.h"
#include "core/Utf8Path.h"
#include "export/ExportTexts.h"
#include "export/XmlText.h"

namespace veltra {
namespace {

// The cast to unsigned char keeps std::toupper defined for bytes above 0x7F.
std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Where the encoding name of the declaration at the start of the text stands; nothing found
// gives an empty span.
Span DeclaredEncoding(std::string_view text) {
    // A declaration counts only at the very first byte and only when "<?xml" is followed by white
    // space, so "<?xml-stylesheet" is not taken, and neither is a file whose text starts with a
    // byte-order mark.
    if (text.size() < 6 || text.substr(0, 5) != "<?xml" ||
        std::isspace(static_cast<unsigned char>(text[5])) == 0) {
        return {};
    }
    // Without "?>" the search gives npos, and the declaration runs to the end of the text.
    const std::string_view declaration = text.substr(0, text.find("?>"));
    const std::size_t key = declaration.find("encoding");
    if (key == std::string_view::npos) return {};
    const std::size_t open = declaration.find_first_of("\"'", key);
    if (open == std::string_view::npos) return {};
    // The closing quote must be the same character as the opening one: encoding='cp1252' gives the
    // span of cp1252.
    const std::size_t close = declaration.find(declaration[open], open + 1);
    if (close == std::string_view::npos) return {};
    return {open + 1, close};
}

// Always returns false, so callers can return its result straight away.
bool Refuse(const std::filesystem::path& path, const std::string& reason, std::string* refusal) {
    if (refusal) *refusal = texts::RefusedFileText(Utf8FromPath(path), reason);
    return false;
}

}  // namespace

// One read of the size the file has; whatever a file that grew meanwhile (or one that has no
// size, such as a pipe) holds beyond that is read after it, up to the limit.
bool ReadFileBytes(const std::filesystem::path& path, std::string& bytes, std::uintmax_t limit,
                   std::string* refusal) {
    const auto tooLarge = [&] {
        if (refusal) *refusal = TooLargeReason(limit);
        return false;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return false;
    std::error_code ec;
    // A file that is not regular counts as size 0 and is read entirely by the chunk loop; a failed
    // size leaves `ec` set and skips both the size check and the sized read.
    const std::uintmax_t size =
        std::filesystem::is_regular_file(path, ec) ? std::filesystem::file_size(path, ec) : 0;
    bytes.clear();
    if (!ec && size > limit) return tooLarge();
    if (!ec && size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        in.read(bytes.data(), static_cast<std::streamsize>(size));
        // Shrinks to what was actually read when the file got shorter after its size was taken.
        bytes.resize(static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) return false;
    // Clears the eof and fail bits of the sized read so that the chunk loop can read again.
    in.clear();
    std::string more(64 * 1024, '\0');
    // The last, partial chunk fails the read but still has a gcount, so it is appended; the limit
    // is checked after each chunk.
    while (in.read(more.data(), static_cast<std::streamsize>(more.size())) || in.gcount() > 0) {
        bytes.append(more.data(), static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > limit) return tooLarge();
    }
    return !in.bad();
}

bool ReadTemplateBytes(const std::filesystem::path& path, std::string& bytes,
                       std::string* refusal) {
    std::string reason;
    if (ReadFileBytes(path, bytes, kMaxInputFileBytes, &reason)) return true;
    // An empty reason means an open or read failure rather than a refusal, and `refusal` is then
    // left untouched.
    if (!reason.empty()) Refuse(path, reason, refusal);
    return false;
}

bool ReadTemplateText(const std::filesystem::path& path, std::string& bytes, std::string& refusal) {
    if (!ReadTemplateBytes(path, bytes, &refusal)) return false;
    // The depth is checked on the raw bytes before any DOM builds them.
    if (NestedDeeperThan(bytes)) return Refuse(path, TooDeepReason(), &refusal);
    return true;
}

bool IsUtf8Name(std::string_view name) {
    const std::string upper = Upper(name);
    return upper == "UTF-8" || upper == "UTF8";
}

void DecodeWindows1252Template(std::string& bytes) {
    const Span name = DeclaredEncoding(bytes);
    // Without a declaration the span is empty, its upper-case text is empty, and the bytes are
    // left as they are.
    const std::string upper = Upper(std::string_view(bytes).substr(name.begin, name.end - name.begin));
    if (upper != "WINDOWS-1252" && upper != "CP1252") return;
    // Only the bytes after the encoding name are converted; everything before it is the
    // declaration's ASCII and is kept as it is.
    bytes = bytes.substr(0, name.begin) + "UTF-8" + Utf8FromWindows1252(bytes.substr(name.end));
}

}  // namespace veltra
