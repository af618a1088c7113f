// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <utility>

namespace veltra {

// What went wrong, as a front end acts on it; None for a message that only informs.
enum class FailureKind { None, Input, Device, Driver, File, Stopped };

// One of the tool's texts as a message box says it, defined once with the kind of failure it
// reports. Front ends go by the kind (and by which entry it is), never by the words.
struct MessageText {
    FailureKind kind;
    const char* text;
};

// A message on its way to the person: an entry's text, or one made from it (a number filled
// in, a path and a reason added), with that entry's kind. `source` is the entry; entries live
// for the whole program.
struct Message {
    Message(const MessageText& entry)  // NOLINT(google-explicit-constructor): an entry says itself
        : kind(entry.kind), text(entry.text), source(&entry) {}
    Message(const MessageText& entry, std::string said)
        : kind(entry.kind), text(std::move(said)), source(&entry) {}

    FailureKind kind;
    std::string text;
    const MessageText* source;
};

}  // namespace veltra
