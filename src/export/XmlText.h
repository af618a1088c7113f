// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "core/Utf8.h"

namespace veltra {

// What texts from outside (typed, read from a settings file, given on the command line) need
// before they go into an XML document.

// Each byte read as the Windows-1252 character it stands for, written as UTF-8. The five bytes
// that code page leaves undefined become the C1 controls of the same value, as Windows reads
// them.
std::string Utf8FromWindows1252(std::string_view bytes);
// The character one byte of Windows-1252 stands for, by the same rule.
char32_t Windows1252CodePoint(unsigned char byte);

// UTF-8 stays as it is; anything else is taken for Windows-1252, the code page that settings
// files written on Windows come in, so a "°" typed there survives.
std::string Utf8FromUserText(std::string_view bytes);

// True when XML 1.0 can hold every character of the UTF-8 text: no control characters other
// than tab, line feed and carriage return, no U+FFFE or U+FFFF.
bool IsXmlText(std::string_view utf8);

}  // namespace veltra
