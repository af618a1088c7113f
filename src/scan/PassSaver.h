#pragma once

#include <string>

namespace veltra {

// Saves the pass just ended into the XML pass file, merging the passes of one scan. Called on
// the worker thread between passes; reports nothing.
class PassSaver {
public:
    virtual ~PassSaver() = default;
    virtual void SavePassXml(const std::string& sourceName, const std::string& targetName) = 0;
};

}  // namespace veltra
