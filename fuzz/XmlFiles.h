// SPDX-License-Identifier: MIT
#pragma once

#include <libxml/tree.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// What the XML targets need to write their inputs and judge their outputs with libxml2.
namespace veltra::fuzz {

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string Attribute(xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    std::string text = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

// The child elements of that name, without a namespace.
inline std::vector<xmlNode*> Elements(xmlNode* parent, const char* name) {
    std::vector<xmlNode*> found;
    for (xmlNode* n = parent ? parent->children : nullptr; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && !n->ns &&
            xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(name)) == 0)
            found.push_back(n);
    }
    return found;
}

}  // namespace veltra::fuzz
