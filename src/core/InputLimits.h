// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace veltra {

// What the tool accepts of a file a person hands it (a template, a pass file, a list for the
// simulated dish). A satellites list of every satellite is under 1 MB and three levels deep,
// so these leave room for any real file and refuse the ones that would exhaust memory or the
// stack.
inline constexpr std::uintmax_t kMaxInputFileBytes = 32u * 1024u * 1024u;
inline constexpr int kMaxNestingDepth = 64;

// True when elements in the XML text nest deeper than `limit`. Counted in one pass over the
// bytes, without building anything and without recursion; comments, processing instructions,
// CDATA, declarations and quoted attribute values are skipped, so a '<' in them counts nothing.
bool NestedDeeperThan(std::string_view text, int limit = kMaxNestingDepth);

// Past the markup at `pos` (its '<') that is no element tag: a comment, CDATA, a processing
// instruction, a declaration with its internal subset. `pos` itself for an element tag; npos
// when that markup is never closed.
std::size_t PastOtherMarkup(std::string_view text, std::size_t pos);

// The '>' that closes the tag begun before `pos`, skipping quoted attribute values; npos when
// the text ends first.
std::size_t TagClose(std::string_view text, std::size_t pos);

// The reasons given with a refused file's path.
std::string TooLargeReason(std::uintmax_t limit = kMaxInputFileBytes);
std::string TooDeepReason();

}  // namespace veltra
