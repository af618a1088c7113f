// SPDX-License-Identifier: MIT
#include "win32/ErrorReport.h"

#include <exception>
#include <string>

#include "core/win/WideText.h"

namespace veltra::win32 {
namespace {

// Sends the same text to the debugger's output and to a modal error box over `owner`, so the
// failure shows with or without a debugger.
void Tell(HWND owner, const std::string& what) {
    const std::wstring text = L"Unexpected error: " + win::Widen(what);
    OutputDebugStringW(text.c_str());
    MessageBoxW(owner, text.c_str(), L"error", MB_OK | MB_ICONERROR);
}

}  // namespace

void RunReported(HWND owner, const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        Tell(owner, error.what());
    } catch (...) {
        // Anything not derived from std::exception has no what(), so a fixed text is shown
        // instead.
        Tell(owner, "unknown failure");
    }
}

}  // namespace veltra::win32
