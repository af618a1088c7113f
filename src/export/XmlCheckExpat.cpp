// SPDX-License-Identifier: MIT
#include <expat.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "export/XmlCheck.h"
#include "export/XmlText.h"

namespace veltra {
namespace {

// Expat takes its input in pieces of an int's length; a piece this size keeps that far off.
constexpr std::size_t kPiece = 4u * 1024u * 1024u;

struct Watch {
    XML_Parser parser = nullptr;
    std::string root;
    bool versionOne = true;  // expat lets any version number pass; XML 1.0 wants "1." digits
};

bool IsVersionOne(std::string_view version) {
    if (version.size() < 3 || version.substr(0, 2) != "1.") return false;
    return std::all_of(version.begin() + 2, version.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// Only the root's name is wanted: the handler goes once it has it.
void OnStart(void* data, const XML_Char* name, const XML_Char**) {
    auto* watch = static_cast<Watch*>(data);
    watch->root = name;
    XML_SetStartElementHandler(watch->parser, nullptr);
}

void OnDeclaration(void* data, const XML_Char* version, const XML_Char*, int) {
    if (version != nullptr && !IsVersionOne(version)) static_cast<Watch*>(data)->versionOne = false;
}

bool IsWindows1252Name(std::string name) {
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name == "WINDOWS-1252" || name == "CP1252";
}

// Lists edited on Windows often declare its code page, which expat does not know by itself;
// every byte of it stands for one character.
int OnUnknownEncoding(void*, const XML_Char* name, XML_Encoding* info) {
    if (name == nullptr || !IsWindows1252Name(name)) return XML_STATUS_ERROR;
    for (int byte = 0; byte < 256; ++byte)
        info->map[byte] = static_cast<int>(Windows1252CodePoint(static_cast<unsigned char>(byte)));
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

bool ParseInPieces(XML_Parser parser, std::string_view bytes) {
    std::size_t at = 0;
    do {
        const std::size_t size = std::min(kPiece, bytes.size() - at);
        const bool last = at + size == bytes.size();
        if (XML_Parse(parser, bytes.data() + at, static_cast<int>(size), last ? 1 : 0) != XML_STATUS_OK)
            return false;
        at += size;
    } while (at < bytes.size());
    return true;
}

}  // namespace

XmlVerdict CheckXmlDocument(std::string_view bytes) {
    XmlVerdict verdict;
    Watch watch;
    watch.parser = XML_ParserCreate(nullptr);
    if (watch.parser == nullptr) {
        verdict.limit = "there is not enough memory to read it";
        return verdict;
    }
    XML_SetUserData(watch.parser, &watch);
    XML_SetStartElementHandler(watch.parser, OnStart);
    XML_SetXmlDeclHandler(watch.parser, OnDeclaration);
    XML_SetUnknownEncodingHandler(watch.parser, OnUnknownEncoding, nullptr);
    const bool parsed = ParseInPieces(watch.parser, bytes);
    verdict.rootName = watch.root;
    if (!parsed) {
        verdict.line = static_cast<std::size_t>(XML_GetCurrentLineNumber(watch.parser));
        verdict.reason = XML_ErrorString(XML_GetErrorCode(watch.parser));
    } else if (!watch.versionOne) {
        verdict.line = 1;
        verdict.reason = "XML version other than 1.x";
    }
    verdict.wellFormed = parsed && watch.versionOne;
    XML_ParserFree(watch.parser);
    return verdict;
}

}  // namespace veltra
