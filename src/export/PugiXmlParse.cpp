// SPDX-License-Identifier: MIT
#include "export/PugiXmlParse.h"

#include <expat.h>

#include <algorithm>
#include <cctype>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "export/FileReplace.h"
#include "export/TemplateText.h"

namespace veltra {
namespace {

// Everything the template holds is kept: declaration, comments, processing instructions,
// whitespace-only text and the line ends as written.
constexpr unsigned kParseFlags =
    (pugi::parse_full | pugi::parse_ws_pcdata) & ~static_cast<unsigned>(pugi::parse_eol);
// Nothing re-indented, no declaration added to a template that had none.
constexpr unsigned kSaveFlags = pugi::format_raw | pugi::format_no_declaration;

pugi::xml_node NodeOf(XMLNode handle) {
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(handle.Impl()));
}

XMLNode HandleOf(pugi::xml_node node) { return XMLNode(node.internal_object()); }

class PugiXmlParse final : public XMLParse {
public:
    bool Load(const std::filesystem::path& path) override;
    XMLNode Find(XMLNode parent, const std::string& name) override;
    XMLNode FindLast(XMLNode parent, const std::string& name) override;
    XMLNode FindNext(XMLNode node, const std::string& name) override;
    std::optional<std::string> GetAttribute(XMLNode element, const std::string& name) override;
    void RemoveChildren(XMLNode node) override;
    XMLNode CreateElement(XMLNode parent, const std::string& name) override;
    bool SetAttribute(XMLNode element, const std::string& name,
                      const std::string& value) override;
    void AppendText(XMLNode node, const std::string& text) override;
    bool Save(const std::filesystem::path& path) override;
    bool MatchesSavedFile() const override { return m_loaded; }

private:
    pugi::xml_node Base(XMLNode parent) { return parent ? NodeOf(parent) : m_document; }
    std::string Render() const;

    pugi::xml_document m_document;
    bool m_loaded = false;
    std::string m_lineEnd = "\r\n";  // between top-level nodes, as the template had it
};

// The parser drops whitespace outside the root element; the template's line-end style
// is kept so that the declaration and root still stand on lines of their own.
std::string LineEndOf(const std::string& text) {
    if (text.find("\r\n") != std::string::npos) return "\r\n";
    return text.find('\n') != std::string::npos ? "\n" : "\r\n";
}

// The DOM that this stands in for refuses what XML does not allow; pugixml is lenient (bytes
// that are no UTF-8, repeated attributes, undefined entities) and would write such a template
// back into a document that no XML reader accepts. A strict parser judges every template
// first, at the price of a second parse; templates are small.
bool IsVersionOne(std::string_view version) {
    if (version.size() < 3 || version.substr(0, 2) != "1.") return false;
    return std::all_of(version.begin() + 2, version.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

bool IsWellFormed(const std::string& text) {
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (parser == nullptr) return false;
    bool versionOne = true;  // expat lets any version number pass; XML 1.0 wants "1." digits
    XML_SetUserData(parser, &versionOne);
    XML_SetXmlDeclHandler(parser, [](void* data, const XML_Char* version, const XML_Char*, int) {
        if (version != nullptr && !IsVersionOne(version)) *static_cast<bool*>(data) = false;
    });
    const bool parsed =
        XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return parsed && versionOne;
}

// The file is written in UTF-8 whatever the template was read from; its declaration must
// then say so.
void DeclareUtf8(pugi::xml_document& document) {
    for (pugi::xml_node node : document.children()) {
        if (node.type() != pugi::node_declaration) continue;
        pugi::xml_attribute encoding = node.attribute("encoding");
        if (encoding && !IsUtf8Name(encoding.value())) encoding.set_value("UTF-8");
    }
}

bool PugiXmlParse::Load(const std::filesystem::path& path) {
    m_document.reset();
    m_loaded = false;
    m_refusal.clear();
    std::string text;
    if (!ReadTemplateText(path, text, m_refusal)) return false;
    DecodeWindows1252Template(text);
    if (!IsWellFormed(text)) return false;
    const auto result = m_document.load_buffer(text.data(), text.size(), kParseFlags);
    m_loaded = result && m_document.document_element();
    if (!m_loaded) {
        m_document.reset();
        return false;
    }
    m_lineEnd = LineEndOf(text);
    DeclareUtf8(m_document);
    return true;
}

XMLNode PugiXmlParse::Find(XMLNode parent, const std::string& name) {
    if (!m_loaded) return {};
    for (pugi::xml_node child : Base(parent).children()) {
        if (child.type() == pugi::node_element && name == child.name()) return HandleOf(child);
    }
    return {};
}

XMLNode PugiXmlParse::FindLast(XMLNode parent, const std::string& name) {
    if (!m_loaded) return {};
    pugi::xml_node child = Base(parent).last_child();
    while (child && (child.type() != pugi::node_element || name != child.name())) {
        child = child.previous_sibling();
    }
    return child ? HandleOf(child) : XMLNode{};
}

XMLNode PugiXmlParse::FindNext(XMLNode node, const std::string& name) {
    if (!m_loaded || !node) return {};
    for (pugi::xml_node next = NodeOf(node).next_sibling(); next; next = next.next_sibling()) {
        if (next.type() == pugi::node_element && name == next.name()) return HandleOf(next);
    }
    return {};
}

std::optional<std::string> PugiXmlParse::GetAttribute(XMLNode element, const std::string& name) {
    if (!m_loaded || !element) return std::nullopt;
    const pugi::xml_attribute attribute = NodeOf(element).attribute(name.c_str());
    if (!attribute) return std::nullopt;
    return std::string(attribute.value());
}

// pugixml frees a removed subtree by recursing once per level; leaves are removed one by one
// from the bottom instead, so no depth of a file reaches the stack.
void PugiXmlParse::RemoveChildren(XMLNode node) {
    if (!m_loaded || !node) return;
    const pugi::xml_node top = NodeOf(node);
    pugi::xml_node at = top;
    while (pugi::xml_node child = at.first_child()) {
        while (child.first_child()) child = child.first_child();
        at = child.parent();
        at.remove_child(child);
        if (!at.first_child() && at != top) at = at.parent();
    }
}

XMLNode PugiXmlParse::CreateElement(XMLNode parent, const std::string& name) {
    if (!m_loaded) return {};
    if (!parent && m_document.document_element()) return {};  // a document has one root
    return HandleOf(Base(parent).append_child(name.c_str()));
}

bool PugiXmlParse::SetAttribute(XMLNode element, const std::string& name,
                                const std::string& value) {
    pugi::xml_node node = NodeOf(element);
    if (node.type() != pugi::node_element) return false;
    pugi::xml_attribute attribute = node.attribute(name.c_str());
    if (!attribute) attribute = node.append_attribute(name.c_str());
    return attribute && attribute.set_value(value.c_str());
}

void PugiXmlParse::AppendText(XMLNode node, const std::string& text) {
    if (!node) return;
    if (pugi::xml_node textNode = NodeOf(node).append_child(pugi::node_pcdata)) {
        textNode.set_value(text.c_str());
    }
}

class StringWriter final : public pugi::xml_writer {
public:
    explicit StringWriter(std::string& text) : m_text(text) {}
    void write(const void* data, std::size_t size) override {
        m_text.append(static_cast<const char*>(data), size);
    }

private:
    std::string& m_text;
};

std::string PugiXmlParse::Render() const {
    std::string text;
    StringWriter writer(text);
    for (pugi::xml_node node : m_document.children()) {
        node.print(writer, "", kSaveFlags, pugi::encoding_utf8);
        text += m_lineEnd;
    }
    return text;
}

// The document is rendered whole first and written in one go.
bool PugiXmlParse::Save(const std::filesystem::path& path) {
    if (!m_loaded) return false;
    const std::string text = Render();
    const bool saved = ReplaceFileWith(path, [&text](std::ostream& out) {
        return bool(out.write(text.data(), static_cast<std::streamsize>(text.size())));
    });
    // Loading the file would take the line-end style from what was written.
    if (saved) m_lineEnd = LineEndOf(text);
    return saved;
}

}  // namespace

std::unique_ptr<XMLParse> MakePugiXmlParse() { return std::make_unique<PugiXmlParse>(); }

}  // namespace veltra
