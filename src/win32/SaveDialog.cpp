// SPDX-License-Identifier: MIT
#include "win32/SaveDialog.h"

#include <cderr.h>
#include <commdlg.h>

#include <algorithm>

#include "core/win/WideText.h"

namespace veltra::win32 {
namespace {

constexpr std::size_t kPathChars = 32768;  // room for long paths

std::optional<std::string> RunDialog(HWND owner, const SaveDialogRequest& request,
                                     const std::wstring& initialName) {
    const std::wstring filter = FilterForWindows(request.filter);
    const std::wstring extension = win::Widen(request.defaultExtension);
    // The dialog reads the initial name from this buffer and writes the chosen path into it; the
    // name is cut so at least one zero stays at the end.
    std::wstring file(kPathChars, L'\0');
    std::copy_n(initialName.begin(), std::min(initialName.size(), kPathChars - 1), file.begin());
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(kPathChars);
    // The dialog appends this extension when the typed name has none; no default extension when
    // empty.
    dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    dialog.Flags = SaveDialogFlags(request);
    // Fails both on cancel and on error; the caller tells them apart by CommDlgExtendedError.
    if (!GetSaveFileNameW(&dialog)) return std::nullopt;
    // The path ends at the first zero in the buffer.
    const auto end = file.find(L'\0');
    if (end != std::wstring::npos) file.resize(end);
    return win::Narrow(file);
}

}  // namespace

std::wstring FilterForWindows(const std::string& filter) {
    if (filter.empty()) return {};
    std::wstring wide = win::Widen(filter);
    // A closing bar is added when missing, so "a|b" ends like "a|b|" and becomes "a\0b\0\0".
    if (wide.back() != L'|') wide.push_back(L'|');
    std::replace(wide.begin(), wide.end(), L'|', L'\0');
    wide.push_back(L'\0');
    return wide;
}

DWORD SaveDialogFlags(const SaveDialogRequest& request) {
    DWORD flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
    if (request.promptOverwrite) flags |= OFN_OVERWRITEPROMPT;
    if (request.hideReadOnly) flags |= OFN_HIDEREADONLY;
    return flags;
}

std::optional<std::string> ShowSaveDialog(HWND owner, const SaveDialogRequest& request) {
    const std::wstring initialName = win::Widen(request.initialName);
    auto chosen = RunDialog(owner, request, initialName);
    // Only a refused initial name is retried, once, with an empty name; a cancel gives no extended
    // error and is returned as nothing.
    if (!chosen && !initialName.empty() && CommDlgExtendedError() == FNERR_INVALIDFILENAME) {
        chosen = RunDialog(owner, request, L"");
    }
    return chosen;
}

}  // namespace veltra::win32
