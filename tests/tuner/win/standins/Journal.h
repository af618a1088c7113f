#pragma once

#include <string>

namespace veltra::standins {

// Appends one line (UTF-8) to the journal file named by the journal variable; nothing when it
// is unset. Safe from several threads and processes: each line is one append.
void Journal(const std::string& line);

// A text of the system's interfaces as UTF-8, for the journal.
std::string Utf8(const wchar_t* text, std::size_t length);
std::string Utf8(const std::wstring& text);
// `text` in double quotes.
std::string Quoted(const std::string& text);

}  // namespace veltra::standins
