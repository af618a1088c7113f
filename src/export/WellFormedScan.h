// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace veltra {

// A quick look at a template's bytes that vouches for the plain documents templates almost
// always are: a UTF-8 text with an optional "1.0" declaration, ASCII names, the predefined
// entities and character references, comments, processing instructions and CDATA, no DOCTYPE.
// It never vouches for a document a strict XML parser would refuse; whatever falls outside
// that plain form (or is malformed) is left to the strict parser to judge.
enum class ScanVerdict { WellFormed, Unsure };

ScanVerdict ScanWellFormed(std::string_view text);

}  // namespace veltra
