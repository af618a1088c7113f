// SPDX-License-Identifier: MIT
// Reads exported documents back for the tests, with the Windows build's system DOM.
#include "export/DomTree.h"
#include "export/ExportRig.h"

namespace veltra::test {
namespace fs = std::filesystem;
namespace {

// Collects only direct children, never deeper descendants, in document order; the pointers refer
// into parent's tree and last only as long as it does.
std::vector<const DomNode*> ElementsNamed(const DomNode& parent, const std::string& name) {
    std::vector<const DomNode*> found;
    for (const DomNode& child : parent.children) {
        if (child.kind == DomNode::Kind::Element && child.name == name) found.push_back(&child);
    }
    return found;
}

// Returns the first matching attribute's value, or an empty string when there is none, so a
// transponder with no frequency but polarization V still gives "/V".
std::string AttributeOf(const DomNode& element, const std::string& name) {
    for (const auto& [key, value] : element.attributes) {
        if (key == name) return value;
    }
    return {};
}

}  // namespace

std::vector<std::vector<std::string>> TranspondersBySat(const fs::path& file) {
    std::vector<std::vector<std::string>> sats;
    const std::optional<DomNode> document = ReadDom(ReadFile(file));
    // An unreadable or malformed file gives an empty result instead of failing inside this helper.
    if (!document) return sats;
    for (const DomNode* root : ElementsNamed(*document, "satellites")) {
        for (const DomNode* sat : ElementsNamed(*root, "sat")) {
            // Every sat gets a list, even one with no transponder, so the i-th list belongs to the
            // i-th sat.
            auto& list = sats.emplace_back();
            for (const DomNode* t : ElementsNamed(*sat, "transponder")) {
                list.push_back(AttributeOf(*t, "frequency") + "/" + AttributeOf(*t, "polarization"));
            }
        }
    }
    return sats;
}

}  // namespace veltra::test
