// SPDX-License-Identifier: MIT
#include "export/MsXmlParse.h"

// clang-format off
#include <windows.h>
#include <objbase.h>
#include <msxml2.h>
// clang-format on

#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/win/ComPtr.h"
#include "core/win/ComScope.h"
#include "core/win/WideText.h"
#include "export/FileReplace.h"
#include "core/InputLimits.h"
#include "export/TemplateText.h"
#include "export/XmlCheck.h"

namespace veltra {
namespace {

using win::ComPtr;

// The version-independent DOM document class ("Msxml2.DOMDocument"); mingw's import library
// has no symbol for it.
constexpr CLSID kDomDocumentClass = {
    0x2933BF90, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

// A BSTR owned for one call. The program's narrow text is UTF-8; the DOM's is UTF-16.
class Bstr {
public:
    Bstr() = default;
    // Bytes that are no UTF-8 become U+FFFD rather than losing the whole text.
    explicit Bstr(std::string_view utf8) : Bstr(std::wstring_view(win::Widen(utf8))) {}
    explicit Bstr(std::wstring_view wide)
        : m_b(SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()))) {}
    ~Bstr() { SysFreeString(m_b); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;

    BSTR Get() const { return m_b; }
    BSTR* Put() {
        SysFreeString(std::exchange(m_b, nullptr));
        return &m_b;
    }
    std::wstring_view View() const { return {m_b ? m_b : L"", SysStringLen(m_b)}; }

private:
    BSTR m_b = nullptr;
};

VARIANT UnknownVariant(IUnknown* unknown) {  // borrowed: the caller keeps the reference
    VARIANT variant;
    VariantInit(&variant);
    V_VT(&variant) = VT_UNKNOWN;
    V_UNKNOWN(&variant) = unknown;
    return variant;
}

VARIANT StringVariant(const Bstr& text) {  // borrowed: `text` frees the string
    VARIANT variant;
    VariantInit(&variant);
    V_VT(&variant) = VT_BSTR;
    V_BSTR(&variant) = text.Get();
    return variant;
}

// The file is read here and handed to the DOM as a stream: given a path, the DOM would take
// it for a URL, where '#' and '%' mean something else.
ComPtr<IStream> StreamOf(const std::string& bytes) {
    ComPtr<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.Put()))) return {};
    ULONG written = 0;
    const auto size = static_cast<ULONG>(bytes.size());
    if (bytes.size() > ULONG_MAX || FAILED(stream->Write(bytes.data(), size, &written)) ||
        written != size) {
        return {};
    }
    LARGE_INTEGER start{};
    if (FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr))) return {};
    return stream;
}

bool ReadBack(IStream& stream, std::string& bytes) {
    STATSTG stat{};
    LARGE_INTEGER start{};
    if (FAILED(stream.Stat(&stat, STATFLAG_NONAME)) || stat.cbSize.QuadPart > ULONG_MAX ||
        FAILED(stream.Seek(start, STREAM_SEEK_SET, nullptr))) {
        return false;
    }
    bytes.resize(static_cast<std::size_t>(stat.cbSize.QuadPart));
    ULONG read = 0;
    const auto size = static_cast<ULONG>(bytes.size());
    return size == 0 || (SUCCEEDED(stream.Read(bytes.data(), size, &read)) && read == size);
}

ComPtr<IXMLDOMDocument> NewDocument() {
    ComPtr<IXMLDOMDocument> document;
    if (FAILED(CoCreateInstance(kDomDocumentClass, nullptr,
                                CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER,
                                IID_IXMLDOMDocument, document.PutVoid()))) {
        return {};
    }
    if (FAILED(document->put_async(VARIANT_FALSE))) return {};
    // Templates keep their layout where the DOM allows; they are only parsed, never
    // validated against a DTD, and never fetch anything.
    document->put_preserveWhiteSpace(VARIANT_TRUE);
    document->put_validateOnParse(VARIANT_FALSE);
    document->put_resolveExternals(VARIANT_FALSE);
    return document;
}

// The declaration's text with its encoding named UTF-8; empty when it already is (or names
// none, which means UTF-8 too).
std::wstring Utf8Declaration(std::wstring_view data) {
    const std::size_t key = data.find(L"encoding");
    if (key == std::wstring_view::npos) return {};
    const std::size_t open = data.find_first_of(L"\"'", key);
    if (open == std::wstring_view::npos) return {};
    const std::size_t close = data.find(data[open], open + 1);
    if (close == std::wstring_view::npos) return {};
    if (IsUtf8Name(win::Narrow(data.substr(open + 1, close - open - 1)))) return {};
    std::wstring text(data.substr(0, open + 1));
    return text.append(L"UTF-8").append(data.substr(close));
}

// The file is always written in UTF-8, so a declaration naming another encoding is replaced
// by one that says so (the DOM would otherwise write that encoding, or lie about it).
bool DeclareUtf8(IXMLDOMDocument& document) {
    ComPtr<IXMLDOMNode> first;
    DOMNodeType type = NODE_INVALID;
    Bstr target;
    if (document.get_firstChild(first.Put()) != S_OK || FAILED(first->get_nodeType(&type)) ||
        type != NODE_PROCESSING_INSTRUCTION || FAILED(first->get_nodeName(target.Put())) ||
        target.View() != L"xml") {
        return true;  // no declaration
    }
    Bstr data;
    if (FAILED(first->get_text(data.Put()))) return false;
    const std::wstring replacement = Utf8Declaration(data.View());
    if (replacement.empty()) return true;
    ComPtr<IXMLDOMProcessingInstruction> declaration;
    ComPtr<IXMLDOMNode> old;
    return document.createProcessingInstruction(Bstr(std::wstring_view(L"xml")).Get(),
                                                Bstr(std::wstring_view(replacement)).Get(),
                                                declaration.Put()) == S_OK &&
           document.replaceChild(declaration.Get(), first.Get(), old.Put()) == S_OK;
}

bool IsElementNamed(IXMLDOMNode& node, std::wstring_view name) {
    DOMNodeType type = NODE_INVALID;
    Bstr nodeName;
    return SUCCEEDED(node.get_nodeType(&type)) && type == NODE_ELEMENT &&
           SUCCEEDED(node.get_nodeName(nodeName.Put())) && nodeName.View() == name;
}

IXMLDOMNode* NodeOf(XMLNode handle) { return static_cast<IXMLDOMNode*>(handle.Impl()); }

class MsXmlParse final : public XMLParse {
public:
    ~MsXmlParse() override { Unload(); }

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

private:
    IXMLDOMNode* Base(XMLNode parent) const { return parent ? NodeOf(parent) : m_document.Get(); }
    XMLNode Keep(ComPtr<IXMLDOMNode> node);
    XMLNode Walk(XMLNode parent, const std::string& name, bool forward);
    XMLNode FirstNamedFrom(ComPtr<IXMLDOMNode> node, std::wstring_view name);
    bool HasRoot() const;
    bool Serialise(std::string& bytes) const;
    void Unload();

    win::ComScope m_apartment;  // first in, last out: every reference is released inside it
    ComPtr<IXMLDOMDocument> m_document;
    // The references behind the handles given out, which stay valid as long as the document.
    std::vector<ComPtr<IXMLDOMNode>> m_nodes;
};

void MsXmlParse::Unload() {
    m_nodes.clear();
    m_document.Reset();
}

XMLNode MsXmlParse::Keep(ComPtr<IXMLDOMNode> node) {
    if (!node) return {};
    IXMLDOMNode* raw = node.Get();
    m_nodes.push_back(std::move(node));
    return XMLNode(raw);
}

bool MsXmlParse::HasRoot() const {
    ComPtr<IXMLDOMElement> root;
    return m_document->get_documentElement(root.Put()) == S_OK && root;
}

bool MsXmlParse::Load(const std::filesystem::path& path) {
    Unload();
    m_refusal.clear();
    std::string bytes;
    if (!ReadTemplateText(path, bytes, m_refusal)) return false;
    DecodeWindows1252Template(bytes);
    ComPtr<IXMLDOMDocument> document = NewDocument();
    ComPtr<IStream> stream = StreamOf(bytes);
    if (!document || !stream) return false;
    VARIANT_BOOL loaded = VARIANT_FALSE;
    if (document->load(UnknownVariant(stream.Get()), &loaded) != S_OK || loaded != VARIANT_TRUE) {
        return false;
    }
    m_document = std::move(document);
    if (HasRoot() && DeclareUtf8(*m_document.Get())) return true;
    Unload();
    return false;
}

XMLNode MsXmlParse::Find(XMLNode parent, const std::string& name) {
    return Walk(parent, name, true);
}

XMLNode MsXmlParse::FindLast(XMLNode parent, const std::string& name) {
    return Walk(parent, name, false);
}

// The children from the first on, or from the last back, up to the first element of the name.
XMLNode MsXmlParse::Walk(XMLNode parent, const std::string& name, bool forward) {
    if (!m_document) return {};
    const Bstr wanted(name);
    ComPtr<IXMLDOMNode> child;
    IXMLDOMNode* base = Base(parent);
    if ((forward ? base->get_firstChild(child.Put()) : base->get_lastChild(child.Put())) != S_OK) {
        return {};
    }
    while (child) {
        if (IsElementNamed(*child.Get(), wanted.View())) return Keep(std::move(child));
        ComPtr<IXMLDOMNode> next;
        const HRESULT hr = forward ? child->get_nextSibling(next.Put())
                                   : child->get_previousSibling(next.Put());
        if (hr != S_OK) return {};
        child = std::move(next);
    }
    return {};
}

// `node` or the first of its following siblings that is an element of that name.
XMLNode MsXmlParse::FirstNamedFrom(ComPtr<IXMLDOMNode> node, std::wstring_view name) {
    while (node) {
        if (IsElementNamed(*node.Get(), name)) return Keep(std::move(node));
        ComPtr<IXMLDOMNode> next;
        if (node->get_nextSibling(next.Put()) != S_OK) return {};
        node = std::move(next);
    }
    return {};
}

XMLNode MsXmlParse::FindNext(XMLNode node, const std::string& name) {
    if (!m_document || !node) return {};
    ComPtr<IXMLDOMNode> next;
    if (NodeOf(node)->get_nextSibling(next.Put()) != S_OK) return {};
    return FirstNamedFrom(std::move(next), Bstr(name).View());
}

std::optional<std::string> MsXmlParse::GetAttribute(XMLNode element, const std::string& name) {
    if (!m_document || !element) return std::nullopt;
    ComPtr<IXMLDOMElement> target;
    if (FAILED(NodeOf(element)->QueryInterface(IID_IXMLDOMElement, target.PutVoid()))) {
        return std::nullopt;
    }
    VARIANT value;
    VariantInit(&value);
    if (target->getAttribute(Bstr(name).Get(), &value) != S_OK || V_VT(&value) != VT_BSTR) {
        VariantClear(&value);
        return std::nullopt;
    }
    std::string text = win::Narrow(std::wstring_view(V_BSTR(&value), SysStringLen(V_BSTR(&value))));
    VariantClear(&value);
    return text;
}

void MsXmlParse::RemoveChildren(XMLNode node) {
    if (!m_document || !node) return;
    for (;;) {
        ComPtr<IXMLDOMNode> child;
        ComPtr<IXMLDOMNode> removed;
        if (NodeOf(node)->get_firstChild(child.Put()) != S_OK || !child ||
            NodeOf(node)->removeChild(child.Get(), removed.Put()) != S_OK) {
            return;
        }
    }
}

XMLNode MsXmlParse::CreateElement(XMLNode parent, const std::string& name) {
    if (!m_document) return {};
    if (!parent && HasRoot()) return {};  // a document takes one root
    ComPtr<IXMLDOMElement> element;
    if (m_document->createElement(Bstr(name).Get(), element.Put()) != S_OK) return {};
    ComPtr<IXMLDOMNode> appended;
    if (Base(parent)->appendChild(element.Get(), appended.Put()) != S_OK) return {};
    return Keep(std::move(appended));
}

bool MsXmlParse::SetAttribute(XMLNode element, const std::string& name,
                              const std::string& value) {
    if (!m_document || !element) return false;
    ComPtr<IXMLDOMElement> target;
    if (FAILED(NodeOf(element)->QueryInterface(IID_IXMLDOMElement, target.PutVoid()))) return false;
    const Bstr text(value);
    return target->setAttribute(Bstr(name).Get(), StringVariant(text)) == S_OK;
}

void MsXmlParse::AppendText(XMLNode node, const std::string& text) {
    if (!m_document || !node) return;
    ComPtr<IXMLDOMText> textNode;
    if (m_document->createTextNode(Bstr(text).Get(), textNode.Put()) != S_OK) return;
    ComPtr<IXMLDOMNode> appended;
    NodeOf(node)->appendChild(textNode.Get(), appended.Put());
}

// The DOM writes into memory; the bytes then go to the file through a temporary sibling, so
// that a failure on the way leaves the previous file whole.
bool MsXmlParse::Serialise(std::string& bytes) const {
    ComPtr<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.Put()))) return false;
    return m_document->save(UnknownVariant(stream.Get())) == S_OK && ReadBack(*stream.Get(), bytes);
}

bool MsXmlParse::Save(const std::filesystem::path& path) {
    std::string bytes;
    if (!m_document || !Serialise(bytes)) return false;
    return ReplaceFileWith(path, [&bytes](std::ostream& out) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return out.good();
    });
}

// The parser's reason as one line: the DOM ends it with a line break.
std::string OneLine(std::wstring_view reason) {
    std::string text = win::Narrow(reason);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text.empty() ? "the system's XML reader refused it" : text;
}

void JudgeLoaded(IXMLDOMDocument& document, XmlVerdict& verdict) {
    ComPtr<IXMLDOMElement> root;
    Bstr name;
    if (document.get_documentElement(root.Put()) == S_OK && root && SUCCEEDED(root->get_tagName(name.Put())))
        verdict.rootName = win::Narrow(name.View());
    verdict.wellFormed = true;
}

void JudgeRefused(IXMLDOMDocument& document, XmlVerdict& verdict) {
    ComPtr<IXMLDOMParseError> error;
    long line = 0;
    Bstr reason;
    if (SUCCEEDED(document.get_parseError(error.Put())) && error) {
        error->get_line(&line);
        error->get_reason(reason.Put());
    }
    verdict.line = line > 0 ? static_cast<std::size_t>(line) : 0;
    verdict.reason = OneLine(reason.View());
}

}  // namespace

// The system's DOM is the strict parser here; it builds the whole tree, so the limits on a
// template hold for what it judges too.
XmlVerdict CheckXmlDocument(std::string_view text) {
    XmlVerdict verdict;
    if (text.size() > kMaxInputFileBytes) verdict.limit = TooLargeReason();
    else if (NestedDeeperThan(text)) verdict.limit = TooDeepReason();
    if (!verdict.limit.empty()) return verdict;
    const win::ComScope apartment;
    std::string bytes(text);
    DecodeWindows1252Template(bytes);
    ComPtr<IXMLDOMDocument> document = NewDocument();
    ComPtr<IStream> stream = StreamOf(bytes);
    if (!document || !stream) {
        verdict.limit = "the system's XML reader cannot be started";
        return verdict;
    }
    VARIANT_BOOL loaded = VARIANT_FALSE;
    if (document->load(UnknownVariant(stream.Get()), &loaded) == S_OK && loaded == VARIANT_TRUE)
        JudgeLoaded(*document.Get(), verdict);
    else
        JudgeRefused(*document.Get(), verdict);
    return verdict;
}

std::unique_ptr<XMLParse> MakeMsXmlParse() { return std::make_unique<MsXmlParse>(); }

}  // namespace veltra
