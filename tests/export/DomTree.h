// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace veltra::test {

// A document as the system's DOM reads it back, for the Windows tests: the writer there puts
// its own line ends and space between top-level nodes, so exported files are held to the tree
// they describe rather than to pugixml's bytes.
struct DomNode {
    enum class Kind { Document, Element, Text, Comment, Instruction, Other };
    Kind kind = Kind::Other;
    std::string name;  // element name or instruction target (UTF-8)
    std::string value;  // text, comment or instruction data, line ends as LF
    std::vector<std::pair<std::string, std::string>> attributes;  // in document order
    std::vector<DomNode> children;
};

// The document node of `bytes`; none when they are not a well-formed document.
std::optional<DomNode> ReadDom(const std::string& bytes);

// One line a node, indented by depth, texts quoted with their control characters escaped;
// "not well-formed" for bytes that are no document.
std::string DomTree(const std::string& bytes);

}  // namespace veltra::test
