// SPDX-License-Identifier: MIT
#include "RemoteWindows.h"

#include <commctrl.h>

#include <fstream>
#include <iterator>
#include <thread>

#include "core/win/WideText.h"
#include "support/TempDir.h"

namespace veltra::guitest {
namespace {

// Bounds WM_GETTEXT so a hung program cannot stall the driver; on timeout the text stays empty.
constexpr UINT kMessageTimeoutMs = 5000;
// Characters per list-view cell read; longer texts are cut to 259 characters plus the terminator.
constexpr int kCellChars = 260;

struct FindData {
    DWORD processId;
    const std::function<bool(const std::wstring&)>* match;
    HWND found;
};

// Skips windows of other processes and hidden ones; FALSE at the first caption that matches stops
// EnumWindows.
BOOL CALLBACK FindTop(HWND window, LPARAM param) {
    auto* data = reinterpret_cast<FindData*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != data->processId || !IsWindowVisible(window)) return TRUE;
    if (!(*data->match)(Caption(window))) return TRUE;
    data->found = window;
    return FALSE;
}

constexpr int kSaveNameCombo = 0x47c;  // file name box of the explorer-style save dialog
constexpr int kSaveNameEdit = 0x480;   // and of the older style

// Tries the explorer-style box first, falling back to the older one; null when the window has
// neither.
HWND SaveNameBox(HWND dialog) {
    const HWND combo = GetDlgItem(dialog, kSaveNameCombo);
    return combo != nullptr ? combo : GetDlgItem(dialog, kSaveNameEdit);
}

// Memory inside the other process for one list-view item and its text.
struct RemoteCell {
    // The item and its text buffer share one allocation, so pszText can point at memory inside the
    // list's process.
    LVITEMW item;
    wchar_t text[kCellChars];
};

}  // namespace

std::filesystem::path ArgumentPath(std::string path) {
    // A Unix path is prefixed with Z:, the drive wine maps to the root, so "/tmp/w" becomes
    // "Z:/tmp/w" and then "Z:\tmp\w".
    if (!path.empty() && path[0] == '/') path = "Z:" + path;
    return std::filesystem::path(path).make_preferred();
}

bool RemoteProcess::Start(const std::wstring& exe, const std::wstring& arguments,
                          const std::wstring& folder) {
    // The executable is quoted in case its path has spaces; CreateProcessW may write into the
    // command line, hence a mutable buffer.
    std::wstring commandLine = L"\"" + exe + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // No handles are inherited and the program runs in `folder`; m_info keeps the handles the
    // other members use.
    return CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          folder.c_str(), &startup, &m_info) != 0;
}

RemoteProcess::~RemoteProcess() {
    // Nothing was started, so there are no handles to close.
    if (m_info.hProcess == nullptr) return;
    Kill();
    CloseHandle(m_info.hThread);
    CloseHandle(m_info.hProcess);
}

std::optional<DWORD> RemoteProcess::WaitForExit(std::chrono::milliseconds limit) {
    // A timeout or failed wait yields no value; only a real exit reports the code.
    if (WaitForSingleObject(m_info.hProcess, static_cast<DWORD>(limit.count())) != WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(m_info.hProcess, &code);
    return code;
}

void RemoteProcess::Kill() {
    DWORD code = 0;
    // Terminates only a process that is still running, with exit code 99, and waits up to 5 s for
    // it to go.
    if (GetExitCodeProcess(m_info.hProcess, &code) && code == STILL_ACTIVE) {
        TerminateProcess(m_info.hProcess, 99);
        WaitForSingleObject(m_info.hProcess, 5000);
    }
}

HWND RemoteProcess::FindTopWindow(const std::function<bool(const std::wstring&)>& match) const {
    FindData data{m_info.dwProcessId, &match, nullptr};
    EnumWindows(FindTop, reinterpret_cast<LPARAM>(&data));
    return data.found;
}

HWND RemoteProcess::WaitForTopWindow(const std::function<bool(const std::wstring&)>& match,
                                     std::chrono::milliseconds limit) const {
    HWND found = nullptr;
    // The condition stores each search result, so the last window found is returned, or null after
    // the limit.
    WaitFor([&] { return (found = FindTopWindow(match)) != nullptr; }, limit);
    return found;
}

HWND RemoteProcess::WaitForCaption(const std::wstring& caption, std::chrono::milliseconds limit) const {
    return WaitForTopWindow([&](const std::wstring& c) { return c == caption; }, limit);
}

std::optional<std::string> RemoteProcess::AnswerMessageBox(const std::wstring& caption,
                                                          std::chrono::milliseconds limit) const {
    constexpr int kMessageBoxText = 0xFFFF;  // the static text of a system message box
    const HWND box = WaitForCaption(caption, limit);
    if (box == nullptr) return std::nullopt;
    const std::string text = ControlText(box, kMessageBoxText);
    // Posted rather than sent so the driver never blocks on the program; the text is returned even
    // if the box does not close within 10 s.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    WaitFor([box] { return !IsWindow(box); }, std::chrono::seconds(10));
    return text;
}

std::vector<std::vector<std::string>> RemoteProcess::ListViewRows(HWND list, int columns) const {
    std::vector<std::vector<std::string>> rows;
    // LVM_GETITEMTEXTW takes a pointer the list dereferences in its own process, so the buffer is
    // allocated there.
    auto* remote = static_cast<RemoteCell*>(VirtualAllocEx(m_info.hProcess, nullptr, sizeof(RemoteCell),
                                                           MEM_COMMIT, PAGE_READWRITE));
    if (remote == nullptr) return rows;
    const auto count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        auto& cells = rows.emplace_back();
        for (int column = 0; column < columns; ++column) {
            // The whole item is rewritten for each cell, since the list may change pszText and
            // other fields in the remote copy.
            RemoteCell local{};
            local.item.iSubItem = column;
            local.item.pszText = remote->text;
            local.item.cchTextMax = kCellChars;
            WriteProcessMemory(m_info.hProcess, remote, &local, sizeof local, nullptr);
            // wParam selects the row, iSubItem the column.
            SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&remote->item));
            ReadProcessMemory(m_info.hProcess, remote, &local, sizeof local, nullptr);
            // Forced terminator in case the remote text filled the buffer.
            local.text[kCellChars - 1] = L'\0';
            cells.push_back(win::Narrow(local.text));
        }
    }
    // If the allocation fails, rows come back empty.
    VirtualFreeEx(m_info.hProcess, remote, 0, MEM_RELEASE);
    return rows;
}

bool PreparePortableFolder(const std::filesystem::path& exe, const std::filesystem::path& work) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The previous run's program may have ended only a moment ago and still hold the folder.
    if (!test::RemoveTree(work)) return false;
    // Errors are collected in ec rather than thrown; a missing Profile folder makes the copy below
    // fail.
    fs::create_directories(work / "Profile", ec);
    bool copied = fs::copy_file(exe, work / exe.filename(), ec);
    // Copies satellites.xml from the Profile folder next to the executable into the work folder's
    // Profile.
    copied = copied && fs::copy_file(exe.parent_path() / "Profile" / "satellites.xml",
                                     work / "Profile" / "satellites.xml", ec);
    return copied;
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string WindowText(HWND window) {
    wchar_t text[1024] = {};
    DWORD_PTR copied = 0;
    // 1024 characters including the terminator; a failed or timed-out send leaves the zeroed
    // buffer and so an empty result.
    SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                        kMessageTimeoutMs, &copied);
    return win::Narrow(text);
}

std::wstring Caption(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

HWND Control(HWND dialog, int id) { return GetDlgItem(dialog, id); }

std::string ControlText(HWND dialog, int id) {
    const HWND control = Control(dialog, id);
    // A missing control yields "<no control>" so text checks fail with a readable value instead of
    // an empty string.
    return control != nullptr ? WindowText(control) : std::string("<no control>");
}

bool IsControlEnabled(HWND dialog, int id) {
    const HWND control = Control(dialog, id);
    return control != nullptr && IsWindowEnabled(control);
}

void PostClick(HWND dialog, int id) {
    // Posted with the control's handle as lParam, as a real button notification carries it.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(Control(dialog, id)));
}

void ChooseComboItem(HWND dialog, int id, int index) {
    const HWND combo = Control(dialog, id);
    // CB_SETCURSEL does not notify the parent, so the selection-change notification is posted by
    // hand.
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

std::vector<std::string> ListBoxItems(HWND dialog, int id) {
    const HWND list = Control(dialog, id);
    std::vector<std::string> items;
    const auto count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[512] = {};
        // Item texts longer than 511 characters do not fit this buffer.
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        items.push_back(win::Narrow(text));
    }
    return items;
}

int ListBoxSelection(HWND dialog, int id) {
    // LB_ERR (-1) when nothing is selected.
    return static_cast<int>(SendMessageW(Control(dialog, id), LB_GETCURSEL, 0, 0));
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        // The condition is tested before the deadline, so a condition already true succeeds even
        // with a zero limit; polls every 50 ms.
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

std::optional<std::string> SaveThroughDialog(const RemoteProcess& process, HWND owner,
                                             const std::filesystem::path& target,
                                             const std::function<void()>& shown) {
    using namespace std::chrono_literals;
    HWND dialog = nullptr;
    const std::wstring ownerCaption = Caption(owner);
    WaitFor([&] {
        // Any visible window of the process with a non-empty caption other than the owner's is a
        // candidate; it is accepted only once it has a file name box.
        dialog = process.FindTopWindow([&](const std::wstring& caption) {
            return caption != ownerCaption && !caption.empty();
        });
        return dialog != nullptr && SaveNameBox(dialog) != nullptr;
    }, 20s);
    if (dialog == nullptr || SaveNameBox(dialog) == nullptr) return std::nullopt;
    // Read before `shown` runs and before the target is typed, so it is the name the program
    // proposed.
    const std::string proposed = WindowText(SaveNameBox(dialog));
    if (shown) shown();
    // The temporary wide string lives until the end of this statement, which outlasts the
    // synchronous send.
    SendMessageW(SaveNameBox(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(target.wstring().c_str()));
    PostClick(dialog, IDOK);
    // The proposed name is returned even if the dialog does not close within 20 s.
    WaitFor([&] { return !IsWindow(dialog); }, 20s);
    return proposed;
}

}  // namespace veltra::guitest
