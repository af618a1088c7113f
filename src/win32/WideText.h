#pragma once

#include <string>
#include <string_view>

namespace veltra::win32 {

// The program keeps text in UTF-8; the window system takes UTF-16. Bytes that are not UTF-8
// become U+FFFD rather than failing, so any text can be shown.
std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);

}  // namespace veltra::win32
