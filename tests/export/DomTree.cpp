// SPDX-License-Identifier: MIT
#include "export/DomTree.h"

// clang-format off
#include <windows.h>
#include <objbase.h>
#include <msxml2.h>
// clang-format on

#include "core/win/ComPtr.h"
#include "core/win/ComScope.h"
#include "core/win/WideText.h"

namespace veltra::test {
namespace {

using win::ComPtr;
using win::ComScope;

// "Msxml2.DOMDocument", which mingw's import library does not name.
constexpr CLSID kDomDocumentClass = {
    0x2933BF90, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

// Takes ownership of the BSTR and frees it after converting. The length comes from SysStringLen
// rather than a terminator.
std::string TakeUtf8(BSTR text) {
    std::string bytes = win::Narrow({text, SysStringLen(text)});
    SysFreeString(text);
    return bytes;
}

// Any XML reader turns CR LF into LF; a writer may also keep a CR as a character reference.
std::string UnixLines(std::string text) {
    // A lone CR becomes LF, and a CR followed by LF is dropped so that the LF is kept. For
    // example, "a\r\nb\rc" becomes "a\nb\nc".
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') lines += text[i];
        else if (i + 1 == text.size() || text[i + 1] != '\n') lines += '\n';
    }
    return lines;
}

std::string NameOf(IXMLDOMNode& node) {
    BSTR name = nullptr;
    // If the name cannot be read, the result is an empty name rather than an error.
    return SUCCEEDED(node.get_nodeName(&name)) ? TakeUtf8(name) : std::string();
}

std::string ValueOf(IXMLDOMNode& node) {
    VARIANT value;
    VariantInit(&value);
    std::string text;
    // Only string values are kept. A failure or any other variant type leaves the text empty, and
    // VariantClear frees whatever get_nodeValue stored.
    if (SUCCEEDED(node.get_nodeValue(&value)) && V_VT(&value) == VT_BSTR) {
        text = win::Narrow({V_BSTR(&value), SysStringLen(V_BSTR(&value))});
    }
    VariantClear(&value);
    return UnixLines(text);
}

// CDATA sections map to Text, so the rendered tree shows them the same as plain text.
DomNode::Kind KindOf(DOMNodeType type) {
    switch (type) {
        case NODE_DOCUMENT: return DomNode::Kind::Document;
        case NODE_ELEMENT: return DomNode::Kind::Element;
        case NODE_TEXT:
        case NODE_CDATA_SECTION: return DomNode::Kind::Text;
        case NODE_COMMENT: return DomNode::Kind::Comment;
        case NODE_PROCESSING_INSTRUCTION: return DomNode::Kind::Instruction;
        default: return DomNode::Kind::Other;
    }
}

void ReadAttributes(IXMLDOMNode& node, DomNode& into) {
    ComPtr<IXMLDOMNamedNodeMap> map;
    long count = 0;
    // A node without an attribute map, or whose map or length cannot be read, adds no attributes.
    if (node.get_attributes(map.Put()) != S_OK || !map || FAILED(map->get_length(&count))) return;
    for (long i = 0; i < count; ++i) {
        ComPtr<IXMLDOMNode> attribute;
        // An attribute that cannot be fetched is skipped, and the remaining ones are still read.
        if (map->get_item(i, attribute.Put()) != S_OK) continue;
        into.attributes.emplace_back(NameOf(*attribute.Get()), ValueOf(*attribute.Get()));
    }
}

// Builds the tree depth-first, with children in document order via firstChild and nextSibling.
DomNode ReadNode(IXMLDOMNode& node) {
    DomNode read;
    DOMNodeType type = NODE_INVALID;
    // If the type cannot be read, it stays NODE_INVALID and maps to Other.
    node.get_nodeType(&type);
    read.kind = KindOf(type);
    if (read.kind == DomNode::Kind::Element) {
        read.name = NameOf(node);
        ReadAttributes(node, read);
    } else if (read.kind == DomNode::Kind::Instruction) {
        read.name = NameOf(node);
    }
    // Elements and the document carry no value of their own. Every other kind keeps its nodeValue,
    // with line ends as LF.
    if (read.kind != DomNode::Kind::Element && read.kind != DomNode::Kind::Document) {
        read.value = ValueOf(node);
    }
    ComPtr<IXMLDOMNode> child;
    for (node.get_firstChild(child.Put()); child;) {
        read.children.push_back(ReadNode(*child.Get()));
        ComPtr<IXMLDOMNode> next;
        child->get_nextSibling(next.Put());
        // The loop ends when get_nextSibling leaves next null.
        child = next;
    }
    return read;
}

// Copies the bytes into a memory stream and rewinds it to the start for load. If the stream cannot
// be created, the result is an empty pointer.
ComPtr<IStream> StreamOf(const std::string& bytes) {
    ComPtr<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.Put()))) return {};
    stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
    stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
    return stream;
}

// Escapes a newline as \n and a tab as \t, and puts a backslash before quotes and backslashes. For
// example, a"b is rendered as "a\"b".
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '\n') quoted += "\\n";
        else if (c == '\t') quoted += "\\t";
        else if (c == '"' || c == '\\') quoted.append(1, '\\').append(1, c);
        else quoted += c;
    }
    return quoted.append(1, '"');
}

void Render(const DomNode& node, int depth, std::string& out) {
    // This array is indexed by the Kind value, so its order must match Document, Element, Text,
    // Comment, Instruction, Other.
    static const char* const kKinds[] = {"document", "element", "text", "comment", "pi", "other"};
    // Indents two spaces per level of depth.
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += kKinds[static_cast<int>(node.kind)];
    if (!node.name.empty()) out.append(" ").append(node.name);
    for (const auto& [name, value] : node.attributes) {
        out.append(" ").append(name).append("=").append(Quoted(value));
    }
    if (node.kind != DomNode::Kind::Element && node.kind != DomNode::Kind::Document) {
        out.append(" ").append(Quoted(node.value));
    }
    out += '\n';
    for (const DomNode& child : node.children) Render(child, depth + 1, out);
}

}  // namespace

std::optional<DomNode> ReadDom(const std::string& bytes) {
    // The COM objects below are declared after com, so they are released before it goes out of
    // scope.
    ComScope com;
    ComPtr<IXMLDOMDocument> document;
    if (FAILED(CoCreateInstance(kDomDocumentClass, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IXMLDOMDocument,
                                document.PutVoid()))) {
        return std::nullopt;
    }
    // Loading is synchronous, so load returns with the parse finished. Whitespace nodes are kept,
    // so the writer's indentation shows up as text nodes.
    document->put_async(VARIANT_FALSE);
    document->put_preserveWhiteSpace(VARIANT_TRUE);
    ComPtr<IStream> stream = StreamOf(bytes);
    VARIANT source;
    VariantInit(&source);
    // The variant borrows the stream pointer without AddRef and is never cleared, so stream alone
    // owns it.
    V_VT(&source) = VT_UNKNOWN;
    V_UNKNOWN(&source) = stream.Get();
    VARIANT_BOOL loaded = VARIANT_FALSE;
    // No stream, a result other than S_OK, or a load that reports failure all give no document.
    if (!stream || document->load(source, &loaded) != S_OK || loaded != VARIANT_TRUE) {
        return std::nullopt;
    }
    return ReadNode(*document.Get());
}

std::string DomTree(const std::string& bytes) {
    const std::optional<DomNode> document = ReadDom(bytes);
    // Bytes that do not parse give this fixed text instead of a tree.
    if (!document) return "not well-formed";
    std::string out;
    Render(*document, 0, out);
    return out;
}

}  // namespace veltra::test
