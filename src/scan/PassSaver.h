// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace veltra {

// The XML pass file that gathers the passes of one scan, in the temporary folder.
inline constexpr const char* kPassFileName = "1.xml";

// Saves the pass just ended into the XML pass file, merging the passes of one scan. Called on
// the worker thread between passes; reports nothing.
class PassSaver {
public:
    virtual ~PassSaver() = default;
    virtual void SavePassXml(const std::string& sourceName, const std::string& targetName) = 0;
    // A new scan begins: a pass file left by an earlier scan must not be taken for this one's.
    virtual void DiscardPassFile() {}
};

}  // namespace veltra
