// SPDX-License-Identifier: MIT
// Arbitrary bytes through the quick well-formedness scan of templates.
// Invariant: whatever the scan vouches for, a strict parser (expat, as the template loader uses
// it) accepts too; the scan never stands in for the strict verdict on a malformed document.
#include <expat.h>

#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "export/WellFormedScan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltra;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (ScanWellFormed(text) != ScanVerdict::WellFormed) return 0;
    XML_Parser parser = XML_ParserCreate(nullptr);
    const bool parsed = XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    fuzz::Check(parsed, "what the scan vouches for is well-formed", std::string(text.substr(0, 200)));
    return 0;
}
