// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Utf8Path.h"

namespace veltra {

// A node of a loaded document: a handle that the document owns. It stays valid while the
// document lives; callers never free it. An empty handle means "none".
class XMLNode {
public:
    XMLNode() = default;
    explicit XMLNode(void* impl) : m_impl(impl) {}
    explicit operator bool() const { return m_impl != nullptr; }
    void* Impl() const { return m_impl; }

private:
    void* m_impl = nullptr;
};

// The few document operations the exporters need, over whichever XML library the platform
// offers. One instance holds one document, lives for one export and stays on one thread.
// Failures are results; nothing throws.
class XMLParse {
public:
    virtual ~XMLParse() = default;

    // Loads the whole file; false when it is missing, unreadable or not well-formed. The
    // declaration, comments and whitespace text survive until Save.
    virtual bool Load(const std::filesystem::path& path) = 0;
    // The first child element of `parent` (the document when empty) with that name; none when
    // there is none or nothing is loaded.
    virtual XMLNode Find(XMLNode parent, const std::string& name) = 0;
    // The last child element of `parent` with that name; none as for Find.
    virtual XMLNode FindLast(XMLNode parent, const std::string& name) = 0;
    // The next sibling element of `node` with that name; none when there is none.
    virtual XMLNode FindNext(XMLNode node, const std::string& name) = 0;
    // An attribute's value (UTF-8); nothing when the element has no such attribute.
    virtual std::optional<std::string> GetAttribute(XMLNode element, const std::string& name) = 0;
    // Removes every child node of `node` (elements, text, comments); its attributes stay.
    virtual void RemoveChildren(XMLNode node) = 0;
    // A new element appended as the last child of `parent` (the document when empty); none when
    // nothing is loaded or the parent takes no such child.
    virtual XMLNode CreateElement(XMLNode parent, const std::string& name) = 0;
    // Sets an attribute; an existing one keeps its place, a new one goes last.
    virtual bool SetAttribute(XMLNode element, const std::string& name,
                              const std::string& value) = 0;
    // Appends a text node holding exactly `text` (UTF-8).
    virtual void AppendText(XMLNode node, const std::string& text) = 0;
    // Writes the whole document; the previous file at `path` survives a failure untouched.
    virtual bool Save(const std::filesystem::path& path) = 0;
    // True when, after a successful Save, this document is exactly what loading the saved file
    // would give: the next step may then go on with it instead of reading the file back.
    virtual bool MatchesSavedFile() const { return false; }
    // Why the last Load refused the file for its size or depth, with its path; empty when it
    // was not refused so.
    const std::string& Refusal() const { return m_refusal; }

protected:
    std::string m_refusal;
};

using XmlParseFactory = std::function<std::unique_ptr<XMLParse>()>;

// What a failed Load of `file` tells: its refusal, or that it could not be loaded.
inline std::string LoadFailureText(const XMLParse* xml, const std::filesystem::path& file) {
    if (xml && !xml->Refusal().empty()) return xml->Refusal();
    return "cannot load " + Utf8FromPath(file);
}

}  // namespace veltra
